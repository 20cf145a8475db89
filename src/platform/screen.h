// The window and everything that comes with it: the OpenGL state and the fixed
// world view (x -10..10, y -7.5..7.5), the texture table, the mouse pointer,
// the keyboard, the joysticks and the game clock. The game object owns the one
// screen; every other part of the game asks it instead of the devices. The
// screen feeds the window system's (or the script's) reports to its parts that
// need no window: the keys' bookkeeping, the joystick numbers and the textures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framepacer.h"
#include "platform/joysticknumbers.h"
#include "platform/joystickstate.h"
#include "platform/keyboard.h"
#include "platform/keycodes.h"
#include "platform/texturetable.h"

struct GLFWwindow;
class cDeviceScript;

// A screen in a window, or headless: no window system, no window and no
// drawing at all, only the installed script's clock and devices. The
// simulation plays whole games on a headless screen.
enum class eScreenMode { Window, Headless };

class cScreen {
public:
    // Opens the titled window; shows a message and throws eInterface when the
    // window system or the window cannot be had. A headless screen opens
    // nothing and needs a script installed (useScript) before it is built.
    // A side given as 0 is made from the other at 4:3 (640 x 480 when both
    // are 0); a window wider or higher than kLargestWindowSide is refused for
    // 640 x 480 with a warning.
    cScreen(int width, int height, bool fullscreen, eScreenMode screenMode = eScreenMode::Window);
    ~cScreen();

    // The largest side any graphics driver here is known to show; beyond it
    // the window system may kill the program instead of refusing the window.
    static constexpr int kLargestWindowSide = 16384;
    cScreen(const cScreen&) = delete;
    cScreen& operator=(const cScreen&) = delete;

    // Viewport, projection and line width for a window of this many pixels.
    void onWindowResize(int width, int height);
    void clear();
    // For a frame whose first layer paints every pixel of the unshifted view
    // (a menu's background, the battle's sky and ground): the colour is left
    // to that layer unless the view is shifted, and only the depth is cleared.
    void clearUnderOpaqueLayer();
    // Draws the pointer, shows the frame, then reads the devices for the next one.
    void endFrame();
    // Names the window in its title bar; a headless screen has none.
    void setTitle(const std::string& title);
    // Shows nothing new: waits at most this long for the window system's
    // next event, then reads the keys and the mouse as endFrame does.
    void waitForInput(double seconds);
    // Resizes a window in place, or rebuilds it (and reloads every picture)
    // when full screen is involved; throws eInterface when that fails.
    void changeMode(int width, int height, bool fullscreen);
    // On, each swap waits for the display's refresh; off, frames are shown
    // as fast as they are drawn. Kept for windows opened later.
    void setVSync(bool on);
    // Frames a second at most, 0 for no limit: after a frame is shown the
    // screen sleeps for what is left of that frame's share of a second (a
    // scripted screen only tells its script how long it would have slept).
    // A headless screen never waits.
    void setMaxFps(int framesPerSecond) { pacer.setMaxFps(framesPerSecond); }
    int maxFps() const { return pacer.maxFps(); }
    // The refresh rate the display reports, in frames a second; 0 when it
    // reports none (as a virtual display does) or there is no display.
    int refreshRate() const;
    void allocateTextures(int count);
    // Loads a picture into a slot; shows a message and returns false on failure.
    bool loadTexture(const char* path, int slot);
    void drawPointer();
    // Shifts the visible part of the world; (0, 0) puts it back.
    void setViewOffset(float dx, float dy);
    // Limits drawing to the rows of the view between two heights of the world,
    // widened to whole pixels, until endScissor.
    void scissorToHeights(float bottom, float top);
    void endScissor();
    SeenRows textureSeenRows(int slot) const { return textures.seenRows(slot); }
    float joystickAxis(int joystick, int axis) const;
    bool joystickButton(int joystick, int button) const;
    // Whether the window system maps the pad with this number as a gamepad,
    // and that pad by its standard positions (nothing held on any other).
    bool isGamepad(int joystick) const;
    float gamepadAxis(int joystick, int axis) const;
    bool gamepadButton(int joystick, int button) const;
    // Hands gamepad mappings (lines of gamecontrollerdb.txt, already checked)
    // to the window system, on top of those it carries, telling any complaint
    // it makes; a headless screen has no window system to hand them to.
    void addGamepadMappings(const std::string& mappings);
    // Whether the pad with this number is plugged in now. A pad keeps its
    // number for the whole run: pulled out it reads as centred with nothing
    // held, plugged in again it gets the same number back.
    bool isJoystickConnected(int joystick) const;

    // The devices, as read at the end of the last frame. A key or button that
    // was pressed and let go within one frame still reads as held for it.
    bool isKeyDown(int keyCode) const;
    // The window system's name for a scancode key (UTF-8), empty for none and
    // for every other code.
    const std::string& keyName(int keyCode) const;
    bool isLeftButtonDown() const;
    bool isWindowOpen() const;
    // Whether the window system's own pointer is hidden over the window.
    bool isSystemPointerHidden() const;
    // The game clock in seconds, and its reset to 0.
    double readClock() const;
    void resetClock();
    // Seconds the clock has run since the screen opened, its resets included:
    // what a sound that plays on through a reset is timed by.
    double runningTime() const { return timeBeforeResets + readClock(); }
    // A seed for a game that starts now: the time of day's milliseconds, so
    // that every game in the window is another; a scripted screen gives its
    // script's.
    std::uint32_t newGameSeed() const;
    // True for a screen that opens nothing and draws nothing.
    bool isHeadless() const { return headless; }
    // How many times a window has been opened; a rebuild counts one more.
    int windowGeneration() const { return openedWindows; }

    // Installs the stand-in for the devices (nullptr removes it). Takes effect
    // for screens opened afterwards.
    static void useScript(cDeviceScript* script);

    bool fullscreen = false;
    bool vsync = true;  // swaps wait for the display's refresh
    int width = 0;
    int height = 0;
    bool pointerVisible = false;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    std::array<JoystickState, kMaxJoysticks> joysticks{};
    int controllerCount = 2;  // the keyboards and every joystick number given out so far

private:
    bool openWindow(int width, int height, bool fullscreen);
    void setWindowState();
    void setStandardGlState();
    void readKeyboardLayout();
    void onFramebufferResize(int framebufferWidth, int framebufferHeight);
    float pixelRatio() const;
    void findJoysticks();
    void updateJoystickConnections();
    PadsPresent padsPresent() const;
    JoystickState readPad(int pad) const;
    static void readGamepad(int pad, JoystickState& state);
    void pollDevices();
    void pollJoysticks();
    void trackPointer();
    void mousePosition(double& px, double& py) const;
    void waitForNextFrame(double swapStart);

    static void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
    static void windowSizeCallback(GLFWwindow* window, int width, int height);
    static void framebufferSizeCallback(GLFWwindow* window, int width, int height);
    static void windowFocusCallback(GLFWwindow* window, int focused);

    void openHeadless(int width, int height);

    GLFWwindow* window = nullptr;
    cDeviceScript* script = nullptr;
    bool headless = false;
    bool viewShifted = false;
    float viewShiftY = 0.0f;
    double timeBeforeResets = 0.0;  // the clock's readings at its resets, summed
    int openedWindows = 0;
    // Which pad (the window system's joystick id, or the script's) each
    // joystick number reads.
    cJoystickNumbers joystickNumbers;
    cKeyboard keyboard;
    bool leftButtonDown = false;
    bool leftButtonPressed = false;
    bool leftButtonHeld = false;
    cTextureTable textures;
    cFramePacer pacer;

public:
    // The OpenGL texture name of each picture slot, for the drawers. A name
    // stays the same when the window is rebuilt.
    const std::vector<unsigned int>& textureIds = textures.names();
};

// The screen opened last; the window-size handler reports to it.
extern cScreen* activeScreen;

// The world point under a mouse position given in window coordinates (origin
// top left). Framebuffer pixels never come into it, so on a scaled screen the
// pointer stays under the mouse.
struct WorldPoint {
    float x = 0.0f;
    float y = 0.0f;
};
WorldPoint worldPointAt(double windowX, double windowY, int windowWidth, int windowHeight);

// Line width in framebuffer pixels for a window this wide, so that lines look
// about as thick whatever the window's size and the screen's scale (the
// framebuffer pixels per window pixel).
float lineWidthFor(int windowWidth, float pixelRatio);

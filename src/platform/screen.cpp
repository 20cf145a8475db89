#include "platform/screen.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "platform/assetslots.h"
#include "platform/devicescript.h"
#include "platform/failures.h"
#include "platform/inputlayouts.h"
#include "platform/messages.h"
#include "platform/view.h"
#include "platform/wallclock.h"

cScreen* activeScreen = nullptr;

namespace {

// The window system's own words on why it failed, for the debugger output.
void reportWindowSystemError() {
    const char* description = nullptr;
    if (glfwGetError(&description) != GLFW_NO_ERROR && description != nullptr) {
        debugMessage("Window system: %s", description);
    }
}

// An X server that is still letting go of a client that just left may turn
// the next connection away once ("Resource temporarily unavailable"); asking
// again gets through. A display that is not there fails every time.
bool startWindowSystem() {
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (glfwInit()) {
            return true;
        }
    }
    return false;
}

constexpr double kNearPlane = 0.0;
constexpr double kFarPlane = 1000.0;
constexpr float kPointerDepth = -8.0f;
constexpr float kPointerShadowOffset = 0.06f;
constexpr float kPointerShadowAlpha = 0.4f;
constexpr const char* kWindowTitle = "Tallowmere";

cDeviceScript* installedScript = nullptr;

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

// The window system of old filled in a missing size from the other one at 4:3,
// or used 640 x 480; a size read as 0 from the settings still opens a window.
// The sides are worked out in 64 bits so that no size overflows on the way.
// A negative side is left for the window opening to refuse.
void completeWindowSize(int& width, int& height) {
    long long wide = width;
    long long high = height;
    if (wide == 0 && high == 0) {
        wide = kDefaultWidth;
        high = kDefaultHeight;
    } else if (wide == 0) {
        wide = high * 4 / 3;
    } else if (high == 0) {
        high = wide * 3 / 4;
    }
    if (wide > cScreen::kLargestWindowSide || high > cScreen::kLargestWindowSide) {
        debugMessage(
            "WARNING: A window of %lld x %lld pixels is larger than the graphics driver "
            "can show (%d x %d); using %d x %d",
            wide, high, cScreen::kLargestWindowSide, cScreen::kLargestWindowSide, kDefaultWidth,
            kDefaultHeight);
        wide = kDefaultWidth;
        high = kDefaultHeight;
    }
    width = static_cast<int>(wide);
    height = static_cast<int>(high);
}

void setProjection(float dx, float dy) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(dx - kViewHalfWidth, dx + kViewHalfWidth, dy - kViewHalfHeight, dy + kViewHalfHeight,
            kNearPlane, kFarPlane);
    glMatrixMode(GL_MODELVIEW);
}

cScreen* screenOf(GLFWwindow* window) {
    return static_cast<cScreen*>(glfwGetWindowUserPointer(window));
}

static_assert(GLFW_JOYSTICK_LAST + 1 == kPadIds && kScriptedPads == kPadIds,
              "the joystick numbers follow every pad the window system or a script can have");

// A key of the layout, as the window system describes it now; no scancode
// means the window system has no such key.
LayoutKey describeKey(int glfwKey) {
    LayoutKey key;
    key.glfwKey = glfwKey;
    key.scancode = glfwGetKeyScancode(glfwKey);
    if (key.scancode >= 0) {
        const char* printed = glfwGetKeyName(glfwKey, key.scancode);
        key.printed = printed != nullptr ? printed : "";
    }
    return key;
}

}  // namespace

WorldPoint worldPointAt(double windowX, double windowY, int windowWidth, int windowHeight) {
    return {static_cast<float>(windowX / windowWidth * 20.0 - 10.0),
            static_cast<float>(7.5 - windowY / windowHeight * 15.0)};
}

float lineWidthFor(int windowWidth, float pixelRatio) {
    float width = 2.0f;
    if (windowWidth < 700) {
        width = 1.0f;
    } else if (windowWidth >= 1100) {
        width = 3.0f;
    }
    return width * pixelRatio;
}

void cScreen::useScript(cDeviceScript* script) {
    installedScript = script;
}

cScreen::cScreen(int width, int height, bool fullscreen, eScreenMode screenMode)
    : fullscreen(fullscreen), headless(screenMode == eScreenMode::Headless) {
    activeScreen = this;
    script = installedScript;
    if (headless) {
        openHeadless(width, height);
        return;
    }
    if (!startWindowSystem()) {
        reportWindowSystemError();
        showError("ERROR: Could not initialise graphics");
        throw eInterface{};
    }
    completeWindowSize(width, height);
    if (!openWindow(width, height, fullscreen)) {
        reportWindowSystemError();
        glfwTerminate();
        showError("ERROR: Could not create window");
        throw eInterface{};
    }
    setWindowState();
    onWindowResize(width, height);
    this->width = width;
    this->height = height;
    setStandardGlState();
    findJoysticks();
    pointerVisible = false;
    pollDevices();
}

// The size is kept for the pointer's arithmetic; the devices are the script's,
// read once as a window's would be.
void cScreen::openHeadless(int width, int height) {
    assert(script != nullptr && "a headless screen reads its clock and devices from a script");
    completeWindowSize(width, height);
    this->width = width;
    this->height = height;
    findJoysticks();
    pointerVisible = false;
    pollDevices();
}

cScreen::~cScreen() {
    // After a failed rebuild there is no context left to delete textures in.
    if (textures.count() > 0 && window != nullptr) {
        textures.deleteTextures();
    }
    // Ending the window system also closes the window.
    if (!headless) {
        glfwTerminate();
    }
    if (activeScreen == this) {
        activeScreen = nullptr;
    }
}

bool cScreen::openWindow(int width, int height, bool fullscreen) {
    if (width < 0 || height < 0) {
        return false;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWmonitor* monitor = fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    window = glfwCreateWindow(width, height, kWindowTitle, monitor, nullptr);
    if (window == nullptr) {
        return false;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(vsync ? 1 : 0);
    ++openedWindows;
    return true;
}

// Title, handlers and the input settings of a freshly opened window.
void cScreen::setWindowState() {
    glfwSetWindowTitle(window, kWindowTitle);
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetWindowSizeCallback(window, windowSizeCallback);
    glfwSetFramebufferSizeCallback(window, framebufferSizeCallback);
    glfwSetWindowFocusCallback(window, windowFocusCallback);
    // Menus draw the game's own pointer and rounds none, so the window
    // system's stays hidden over the window.
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    keyboard.releaseAll();
    leftButtonDown = false;
    readKeyboardLayout();
}

// Built when a window opens and whenever the window gets the keyboard back,
// as the layout may have been changed meanwhile.
void cScreen::readKeyboardLayout() {
    std::vector<LayoutKey> keys;
    for (int glfwKey = GLFW_KEY_SPACE; glfwKey <= GLFW_KEY_LAST; ++glfwKey) {
        if (followsLayout(glfwKey)) {
            LayoutKey key = describeKey(glfwKey);
            if (key.scancode >= 0) {
                keys.push_back(std::move(key));
            }
        }
    }
    keyboard.useLayout(layoutCodesFor(keys));
}

void cScreen::setStandardGlState() {
    glDisable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
}

void cScreen::onWindowResize(int width, int height) {
    int framebufferWidth = width;
    int framebufferHeight = height;
    if (window != nullptr) {
        glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    }
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    setProjection(0.0f, 0.0f);
    viewShifted = false;
    viewShiftY = 0.0f;
    glLoadIdentity();
    glLineWidth(lineWidthFor(width, pixelRatio()));
    if (activeScreen != nullptr) {
        activeScreen->width = width;
        activeScreen->height = height;
    }
}

// On a scaled screen the window system reports the drawing area apart from
// the window's size, and may report it later.
void cScreen::onFramebufferResize(int framebufferWidth, int framebufferHeight) {
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glLineWidth(lineWidthFor(width, pixelRatio()));
}

float cScreen::pixelRatio() const {
    if (window == nullptr) {
        return 1.0f;
    }
    int windowWidth = 0;
    int windowHeight = 0;
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window, &framebufferWidth, &framebufferHeight);
    if (windowWidth <= 0 || framebufferWidth <= 0) {
        return 1.0f;  // a minimised window has no size
    }
    return static_cast<float>(framebufferWidth) / static_cast<float>(windowWidth);
}

void cScreen::setViewOffset(float dx, float dy) {
    if (!headless) {
        setProjection(dx, dy);
        viewShifted = dx != 0.0f || dy != 0.0f;
        viewShiftY = dy;
    }
}

void cScreen::scissorToHeights(float bottom, float top) {
    if (headless) {
        return;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float pixelsPerUnit = static_cast<float>(viewport[3]) / (2.0f * kViewHalfHeight);
    const float viewBottom = viewShiftY - kViewHalfHeight;
    const int low = static_cast<int>(std::floor((bottom - viewBottom) * pixelsPerUnit)) - 1;
    const int high = static_cast<int>(std::ceil((top - viewBottom) * pixelsPerUnit)) + 1;
    const int first = std::clamp(low, 0, viewport[3]);
    const int end = std::clamp(high, first, viewport[3]);
    glScissor(viewport[0], viewport[1] + first, viewport[2], end - first);
    glEnable(GL_SCISSOR_TEST);
}

void cScreen::endScissor() {
    if (!headless) {
        glDisable(GL_SCISSOR_TEST);
    }
}

void cScreen::clear() {
    if (!headless) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void cScreen::clearUnderOpaqueLayer() {
    if (headless) {
        return;
    }
    glClear(viewShifted ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
}

void cScreen::endFrame() {
    if (!headless) {
        if (pointerVisible) {
            drawPointer();
        }
        const double swapStart = runningTime();
        glfwSwapBuffers(window);
        // Waiting before the events are read keeps the devices' state fresh
        // for the next frame.
        waitForNextFrame(swapStart);
        glfwPollEvents();
    }
    pollDevices();
    pollJoysticks();
    if (pointerVisible) {
        trackPointer();
    }
}

void cScreen::setTitle(const std::string& title) {
    if (window != nullptr) {
        glfwSetWindowTitle(window, title.c_str());
    }
}

void cScreen::waitForInput(double seconds) {
    if (!headless) {
        glfwWaitEventsTimeout(std::max(seconds, 0.0));
    }
    pollDevices();
}

void cScreen::waitForNextFrame(double swapStart) {
    const double wait = pacer.waitAfterFrame(swapStart, runningTime());
    if (script != nullptr) {
        script->sleepAsked = wait;
    } else if (wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

int cScreen::refreshRate() const {
    if (headless) {
        return 0;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    return mode != nullptr ? std::max(mode->refreshRate, 0) : 0;
}

// Fixes what this frame's queries answer: held now, or pressed at any moment
// since the last frame, so that a short tap is never lost between two frames.
void cScreen::pollDevices() {
    if (script != nullptr) {
        keyboard.readScript(script->keys);
        leftButtonHeld = script->leftButton;
        return;
    }
    keyboard.endFrame();
    leftButtonHeld = leftButtonDown || leftButtonPressed;
    leftButtonPressed = false;
}

// GLFW 3.3.8 answers true even when it turned a line away with an error, so
// its error is asked for after every update; one left from before is cleared
// first, so that only this update's is told.
void cScreen::addGamepadMappings(const std::string& mappings) {
    if (headless || mappings.empty()) {
        return;
    }
    glfwGetError(nullptr);
    glfwUpdateGamepadMappings(mappings.c_str());
    reportWindowSystemError();
}

void cScreen::mousePosition(double& px, double& py) const {
    if (script != nullptr) {
        px = script->mouseX;
        py = script->mouseY;
        return;
    }
    glfwGetCursorPos(window, &px, &py);
}

void cScreen::trackPointer() {
    double px = 0.0;
    double py = 0.0;
    mousePosition(px, py);
    const double clampedX = std::clamp(px, 0.0, static_cast<double>(width - 1));
    const double clampedY = std::clamp(py, 0.0, static_cast<double>(height - 1));
    // In full screen the mouse is held on the screen; a window lets it leave
    // while the pointer waits at the edge.
    if (fullscreen && (clampedX != px || clampedY != py)) {
        if (script != nullptr) {
            script->moveMouse(clampedX, clampedY);
        } else {
            glfwSetCursorPos(window, clampedX, clampedY);
        }
    }
    const WorldPoint point = worldPointAt(clampedX, clampedY, width, height);
    pointerX = point.x;
    pointerY = point.y;
}

void cScreen::drawPointer() {
    double px = 0.0;
    double py = 0.0;
    mousePosition(px, py);
    const WorldPoint point = worldPointAt(px, py, width, height);
    const float x = point.x;
    const float y = point.y;

    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    if (kTextureArrow < textures.count()) {
        glBindTexture(GL_TEXTURE_2D, textureIds[kTextureArrow]);
    }
    auto pointerQuad = [] {
        // Only the left two thirds of the picture hold the arrow; the quad hangs
        // down and to the right of the hot spot.
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(0.0f, -0.6f);
        glTexCoord2f(0.6666f, 0.0f);
        glVertex2f(0.4f, -0.6f);
        glTexCoord2f(0.6666f, 1.0f);
        glVertex2f(0.4f, 0.0f);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(0.0f, 0.0f);
        glEnd();
    };
    glLoadIdentity();
    glTranslatef(x - kPointerShadowOffset, y - kPointerShadowOffset, kPointerDepth);
    glColor4f(0.0f, 0.0f, 0.0f, kPointerShadowAlpha);
    pointerQuad();
    glLoadIdentity();
    glTranslatef(x, y, kPointerDepth);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    pointerQuad();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void cScreen::allocateTextures(int count) {
    textures.allocate(count);
}

bool cScreen::loadTexture(const char* path, int slot) {
    return textures.load(path, slot);
}

void cScreen::setVSync(bool on) {
    vsync = on;
    if (window != nullptr) {
        glfwSwapInterval(vsync ? 1 : 0);
    }
}

void cScreen::changeMode(int width, int height, bool fullscreen) {
    if (!this->fullscreen && !fullscreen) {
        // The size handler also runs when the window system confirms the size.
        glfwSetWindowSize(window, width, height);
        onWindowResize(width, height);
    } else if (width != this->width || height != this->height || fullscreen != this->fullscreen) {
        textures.deleteTextures();
        glfwDestroyWindow(window);
        window = nullptr;
        if (!openWindow(width, height, fullscreen)) {
            reportWindowSystemError();
            glfwTerminate();
            showError("Error: Could not change window");
            throw eInterface{};
        }
        setWindowState();
        setStandardGlState();
        // The new context starts empty: every picture goes back into the
        // texture name it had.
        textures.reload();
        onWindowResize(width, height);
    }
    this->width = width;
    this->height = height;
    this->fullscreen = fullscreen;
}

bool cScreen::isKeyDown(int keyCode) const {
    return keyboard.isKeyDown(keyCode);
}

const std::string& cScreen::keyName(int keyCode) const {
    return keyboard.keyName(keyCode);
}

bool cScreen::isLeftButtonDown() const {
    return leftButtonHeld;
}

bool cScreen::isSystemPointerHidden() const {
    return window != nullptr && glfwGetInputMode(window, GLFW_CURSOR) == GLFW_CURSOR_HIDDEN;
}

bool cScreen::isWindowOpen() const {
    return window != nullptr && !glfwWindowShouldClose(window);
}

double cScreen::readClock() const {
    return script != nullptr ? script->clock : glfwGetTime();
}

std::uint32_t cScreen::newGameSeed() const {
    return script != nullptr ? script->gameSeed : seedFromWallClock();
}

void cScreen::resetClock() {
    timeBeforeResets += readClock();
    if (script != nullptr) {
        script->clock = 0.0;
    } else {
        glfwSetTime(0.0);
    }
}

void cScreen::keyCallback(GLFWwindow* window, int key, int scancode, int action, int) {
    cScreen* screen = screenOf(window);
    if (screen == nullptr) {
        return;
    }
    if (action == GLFW_PRESS) {
        screen->keyboard.keyWentDown(key, scancode);
    } else if (action == GLFW_RELEASE) {
        screen->keyboard.keyWentUp(key, scancode);
    }
}

void cScreen::mouseButtonCallback(GLFWwindow* window, int button, int action, int) {
    cScreen* screen = screenOf(window);
    if (screen == nullptr || button != GLFW_MOUSE_BUTTON_LEFT) {
        return;
    }
    screen->leftButtonDown = action == GLFW_PRESS;
    if (action == GLFW_PRESS) {
        screen->leftButtonPressed = true;
    }
}

void cScreen::windowSizeCallback(GLFWwindow*, int width, int height) {
    if (activeScreen != nullptr) {
        activeScreen->onWindowResize(width, height);
    }
}

void cScreen::framebufferSizeCallback(GLFWwindow* window, int width, int height) {
    cScreen* screen = screenOf(window);
    if (screen != nullptr) {
        screen->onFramebufferResize(width, height);
    }
}

void cScreen::windowFocusCallback(GLFWwindow* window, int focused) {
    cScreen* screen = screenOf(window);
    if (screen != nullptr && focused == GLFW_TRUE) {
        screen->readKeyboardLayout();
    }
}

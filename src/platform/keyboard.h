// The keys as the game reads them. The screen passes on its window's key
// events (the window system's key token and scancode) and the keyboard layout
// whenever it may have changed; this turns them into the game's key codes
// (keycodes.h) and fixes, once a frame, which keys that frame reads as held.
#pragma once

#include <array>
#include <string>

#include "platform/keycodes.h"

class cKeyboard {
public:
    // Printable keys are known by what this layout prints on them from now
    // on; a key already down still goes up as the code it went down as.
    void useLayout(const LayoutCodes& codes);
    // Forgets every key that is down, as a window that has just opened does.
    void releaseAll();
    void keyWentDown(int glfwKey, int scancode);
    void keyWentUp(int glfwKey, int scancode);
    // What the next frame reads: the keys down now, and those pressed at any
    // moment since the last frame, so that a short tap is never lost.
    void endFrame();
    // What the next frame reads when a script stands in for the keyboard.
    void readScript(const std::array<bool, kKeyCodeCount>& keys);

    // Whether the frame reads the key as held; false for codes of no key.
    bool isKeyDown(int keyCode) const;
    // The window system's name of a scancode key (UTF-8); empty for none and
    // for every other code.
    const std::string& keyName(int keyCode) const;

private:
    int eventCode(int glfwKey, int scancode) const;

    LayoutCodes layoutCodes;                                 // the keyboard layout in use
    std::array<unsigned char, kKeyCodeCount> keysDown{};     // how many keys of each code are down
    std::array<int, kScancodeCount> codeDownAt = noCodes();  // the code each key went down as
    std::array<bool, kKeyCodeCount> keysPressed{};           // went down since the last frame
    std::array<bool, kKeyCodeCount> keysHeld{};              // what this frame reads

    static std::array<int, kScancodeCount> noCodes();
};

#include "platform/keyboard.h"

#include <climits>

std::array<int, kScancodeCount> cKeyboard::noCodes() {
    std::array<int, kScancodeCount> codes{};
    codes.fill(-1);
    return codes;
}

void cKeyboard::useLayout(const LayoutCodes& codes) {
    layoutCodes = codes;
}

// The window system lets go of every key when the window loses the keyboard,
// so no key is down across a new window either.
void cKeyboard::releaseAll() {
    keysDown.fill(0);
    codeDownAt.fill(-1);
}

// Printable keys by what the layout prints on them, the rest by their token.
int cKeyboard::eventCode(int glfwKey, int scancode) const {
    if (followsLayout(glfwKey) && scancode >= 0 && scancode < kScancodeCount) {
        return layoutCodes.codeOf(scancode);
    }
    return keyCodeFromGlfw(glfwKey);
}

// A key goes up with the code it went down as, even if the layout was read
// again in between; two keys that print the same character are counted.
void cKeyboard::keyWentDown(int glfwKey, int scancode) {
    const int code = eventCode(glfwKey, scancode);
    if (code < 0) {
        return;
    }
    const bool tracked = scancode >= 0 && scancode < kScancodeCount;
    if (tracked && codeDownAt[scancode] >= 0) {
        return;  // already down
    }
    if (tracked) {
        codeDownAt[scancode] = code;
    }
    if (keysDown[code] < UCHAR_MAX) {
        ++keysDown[code];
    }
    keysPressed[code] = true;
}

void cKeyboard::keyWentUp(int glfwKey, int scancode) {
    int code = eventCode(glfwKey, scancode);
    if (scancode >= 0 && scancode < kScancodeCount) {
        code = codeDownAt[scancode];
        codeDownAt[scancode] = -1;
    }
    if (code >= 0 && keysDown[code] > 0) {
        --keysDown[code];
    }
}

void cKeyboard::endFrame() {
    for (int code = 0; code < kKeyCodeCount; ++code) {
        keysHeld[code] = keysDown[code] > 0 || keysPressed[code];
    }
    keysPressed.fill(false);
}

void cKeyboard::readScript(const std::array<bool, kKeyCodeCount>& keys) {
    keysHeld = keys;
}

bool cKeyboard::isKeyDown(int keyCode) const {
    return isKeyCode(keyCode) && keysHeld[keyCode];
}

const std::string& cKeyboard::keyName(int keyCode) const {
    return layoutCodes.nameOf(keyCode);
}

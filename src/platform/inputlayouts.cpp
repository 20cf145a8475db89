#include "platform/inputlayouts.h"

#include "platform/joystickstate.h"
#include "platform/keycodes.h"
#include "platform/screen.h"

const std::array<const char*, kControlCount> controlFileKeys = {
    "Fire",      "WeaponUp", "WeaponDown", "JumpJets", "Shield", "TankLeft",
    "TankRight", "GunLeft",  "GunRight",   "GunUp",    "GunDown"};

const std::array<const char*, kControlCount> controlLabels = {
    "Fire Weapon",      "Change Weapon Up",   "Change Weapon Down", "Use Jump Jets",
    "Use Shield",       "Move Tank Left",     "Move Tank Right",    "Rotate Gun Left",
    "Rotate Gun Right", "Increase Gun Power", "Decrease Gun Power"};

const std::array<const char*, kLayoutCount> layoutSectionNames = {
    "Keyboard1",  "Keyboard2",  "JoyLayout1", "JoyLayout2", "JoyLayout3",
    "JoyLayout4", "JoyLayout5", "JoyLayout6", "JoyLayout7", "JoyLayout8"};

namespace {

constexpr int kKeyboard1Layout = 0;
constexpr int kKeyboard2Layout = 1;

using Codes = std::array<int, kControlCount>;

// Space fires, W A S D aim, O U I K J L for the rest: one hand on each side.
constexpr Codes kKeyboard1Defaults = {kKeySpace, 'O', 'U', 'I', 'K', 'J', 'L', 'A', 'D', 'W', 'S'};
// The keypad and the arrow keys, for the player on the right of the keyboard.
constexpr Codes kKeyboard2Defaults = {kKeyKeypad0,     kKeyKeypad0 + 9, kKeyKeypad0 + 7,
                                      kKeyKeypad0 + 8, kKeyKeypad0 + 5, kKeyKeypad0 + 4,
                                      kKeyKeypad0 + 6, kKeyLeft,        kKeyRight,
                                      kKeyUp,          kKeyDown};
// The first buttons (codes count from 0) for the actions, the first stick for the gun.
constexpr int kStickRight = kFirstAxisCode;
constexpr int kStickLeft = kFirstAxisCode + 1;
constexpr int kStickUp = kFirstAxisCode + 2;
constexpr int kStickDown = kFirstAxisCode + 3;
constexpr Codes kJoystickDefaults = {0, 2,          1,           3,        4,         6,
                                     7, kStickLeft, kStickRight, kStickUp, kStickDown};

bool isValidIndex(int index, int count) {
    return index >= 0 && index < count;
}

const Codes& defaultCodesOf(int layout) {
    if (layout == kKeyboard1Layout) {
        return kKeyboard1Defaults;
    }
    return layout == kKeyboard2Layout ? kKeyboard2Defaults : kJoystickDefaults;
}

}  // namespace

cInputLayouts::cInputLayouts(cScreen* screen) : screen(screen) {
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        layouts[layout].kind = layout < kFirstJoystickLayout ? kKeyboardLayout : kJoystickLayout;
        resetLayout(layout);
    }
    for (int controller = 0; controller < kControllerCount; ++controller) {
        // The keyboards own the first two layouts for good.
        layoutOf[controller] =
            controller < kFirstJoystickController ? controller : kFirstJoystickLayout;
    }
}

void cInputLayouts::resetLayout(int layout) {
    if (isValidIndex(layout, kLayoutCount)) {
        layouts[layout].codes = defaultCodesOf(layout);
    }
}

bool cInputLayouts::isPressed(int controller, int control) const {
    if (!isValidIndex(controller, kControllerCount) || !isValidIndex(control, kControlCount)) {
        return false;
    }
    const int layout = layoutOf[controller];
    if (!isValidIndex(layout, kLayoutCount)) {
        return false;
    }
    const int code = layouts[layout].codes[control];
    if (layouts[layout].kind == kKeyboardLayout) {
        return isKeyHeld(code);
    }
    return isJoystickInputHeld(controller - kFirstJoystickController, code);
}

bool cInputLayouts::isControllerPresent(int controller) const {
    if (!isValidIndex(controller, kControllerCount)) {
        return false;
    }
    if (controller < kFirstJoystickController) {
        return true;
    }
    return screen != nullptr && screen->isJoystickConnected(controller - kFirstJoystickController);
}

bool cInputLayouts::isKeyHeld(int code) const {
    return screen != nullptr && screen->isKeyDown(code);
}

// Codes that no button or axis of a joystick has (a hand-edited file can hold
// any number) are never held rather than asked of the screen.
bool cInputLayouts::isJoystickInputHeld(int joystick, int code) const {
    if (screen == nullptr || !isValidIndex(joystick, kMaxJoysticks)) {
        return false;
    }
    if (isValidIndex(code, kJoystickButtons)) {
        return screen->joystickButton(joystick, code);
    }
    if (code < kFirstAxisCode || code > kLastAxisCode) {
        return false;
    }
    const int direction = code - kFirstAxisCode;
    const float value = screen->joystickAxis(joystick, direction / 2);
    return direction % 2 == 0 ? value >= kAxisThreshold : value <= -kAxisThreshold;
}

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
// On a pad the window system does not map, the first buttons (codes count
// from 0) for the actions and the first stick for the gun.
constexpr int kStickRight = kFirstAxisCode;
constexpr int kStickLeft = kFirstAxisCode + 1;
constexpr int kStickUp = kFirstAxisCode + 2;
constexpr int kStickDown = kFirstAxisCode + 3;
constexpr Codes kRawJoystickDefaults = {0, 2,          1,           3,        4,         6,
                                        7, kStickLeft, kStickRight, kStickUp, kStickDown};
// On a mapped pad, where a newcomer's thumbs look for them: fire on the south
// face button, jump jets on the west, the weapons on the shoulders, the
// shield on the left trigger, the tank on the left stick, the gun on the right.
constexpr Codes kJoystickDefaults = {gamepadButtonCode(kPadA),
                                     gamepadButtonCode(kPadRightBumper),
                                     gamepadButtonCode(kPadLeftBumper),
                                     gamepadButtonCode(kPadX),
                                     kLeftTriggerCode,
                                     gamepadStickCode(kPadLeftX, false),
                                     gamepadStickCode(kPadLeftX, true),
                                     gamepadStickCode(kPadRightX, false),
                                     gamepadStickCode(kPadRightX, true),
                                     gamepadStickCode(kPadRightY, true),
                                     gamepadStickCode(kPadRightY, false)};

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

void cInputLayouts::renewOldJoystickDefaults() {
    for (int layout = kFirstJoystickLayout; layout < kLayoutCount; ++layout) {
        if (layouts[layout].codes == kRawJoystickDefaults) {
            layouts[layout].codes = kJoystickDefaults;
        }
    }
}

int cInputLayouts::codeOnPad(int control, int code, bool padMapped) {
    if (isGamepadCode(code) && !padMapped && isValidIndex(control, kControlCount)) {
        return kRawJoystickDefaults[control];
    }
    return code;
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
    const int joystick = controller - kFirstJoystickController;
    if (screen == nullptr || !isValidIndex(joystick, kMaxJoysticks)) {
        return false;
    }
    return isJoystickInputHeld(joystick, codeOnPad(control, code, screen->isGamepad(joystick)));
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
    if (isGamepadCode(code)) {
        return isGamepadInputHeld(joystick, code);
    }
    if (code < kFirstAxisCode || code > kLastAxisCode) {
        return false;
    }
    const int direction = code - kFirstAxisCode;
    const float value = screen->joystickAxis(joystick, direction / 2);
    return direction % 2 == 0 ? value >= kAxisThreshold : value <= -kAxisThreshold;
}

// Only asked of a pad the window system maps: on any other a gamepad code
// has already become a raw one.
bool cInputLayouts::isGamepadInputHeld(int joystick, int code) const {
    if (code <= kLastGamepadButtonCode) {
        return screen->gamepadButton(joystick, code - kFirstGamepadButtonCode);
    }
    if (code == kLeftTriggerCode || code == kRightTriggerCode) {
        const int trigger = code == kLeftTriggerCode ? kPadLeftTrigger : kPadRightTrigger;
        return screen->gamepadAxis(joystick, trigger) >= kAxisThreshold;
    }
    const int direction = code - kFirstGamepadStickCode;
    const float value = screen->gamepadAxis(joystick, direction / 2);
    return direction % 2 == 0 ? value >= kAxisThreshold : value <= -kAxisThreshold;
}

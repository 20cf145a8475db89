// The eleven controls of a human player's tank, mapped to keys or joystick
// inputs through ten layouts, and the layout each of the ten controllers uses.
// Human players and the menus ask isPressed; the controller assignment screen
// and the layout editor change layoutOf and the codes directly.
#pragma once

#include <array>

#include "platform/joystickstate.h"

class cScreen;

inline constexpr int kControlCount = 11;     // controls 0..10
inline constexpr int kLayoutCount = 10;      // layouts 0..9
inline constexpr int kControllerCount = 10;  // controllers 0..9

// Controller 0 is keyboard 1, controller 1 keyboard 2, controllers 2..9 are
// joysticks 1..8; layouts 0 and 1 belong to the keyboards, 2..9 are
// JoyLayout1..JoyLayout8.
enum Control : int {
    kFire,
    kWeaponUp,
    kWeaponDown,
    kJumpJets,
    kShield,
    kTankLeft,
    kTankRight,
    kGunLeft,
    kGunRight,
    kGunUp,
    kGunDown
};

// The keyboards are the first controllers and own the first layouts; the
// joysticks and their layouts follow.
inline constexpr int kFirstJoystickController = 2;  // joystick 1
inline constexpr int kFirstJoystickLayout = 2;      // JoyLayout1

inline constexpr int kKeyboardLayout = 0;  // InputLayout::kind values
inline constexpr int kJoystickLayout = 1;

// Joystick codes: kNoInput, a button 0..9, or an axis direction from
// kFirstAxisCode on (axis (code - 100) / 2, positive for even code - 100).
inline constexpr int kNoInput = -1;  // a joystick control with nothing assigned
inline constexpr int kFirstAxisCode = 100;
inline constexpr int kLastAxisCode = kFirstAxisCode + 2 * kJoystickAxes - 1;
// A stick counts as pushed from half way on, so that a resting stick that
// drifts a little never moves a tank. A trigger counts as pulled from the same
// value, three quarters of its travel: a pad without the trigger reads 0.
inline constexpr float kAxisThreshold = 0.5f;

// Codes of the standard positions of a pad the window system maps as a
// gamepad: its buttons from kFirstGamepadButtonCode on (in GamepadButton
// order), its sticks' directions from kFirstGamepadStickCode on (axis
// (code - 300) / 2 of the sticks, positive for even code - 300) and the two
// triggers. They lie apart from the raw codes, so the controls file tells the
// two kinds apart by the number alone. On a pad the window system does not
// map, a control with such a code answers to its raw default instead.
inline constexpr int kFirstGamepadButtonCode = 200;
inline constexpr int kLastGamepadButtonCode = kFirstGamepadButtonCode + kGamepadButtons - 1;
inline constexpr int kFirstGamepadStickCode = 300;
inline constexpr int kLastGamepadStickCode = kFirstGamepadStickCode + 2 * kGamepadSticksAxes - 1;
inline constexpr int kLeftTriggerCode = kLastGamepadStickCode + 1;
inline constexpr int kRightTriggerCode = kLeftTriggerCode + 1;

constexpr int gamepadButtonCode(int button) {
    return kFirstGamepadButtonCode + button;
}
constexpr int gamepadStickCode(int axis, bool positive) {
    return kFirstGamepadStickCode + 2 * axis + (positive ? 0 : 1);
}
constexpr bool isGamepadCode(int code) {
    return (code >= kFirstGamepadButtonCode && code <= kLastGamepadButtonCode) ||
           (code >= kFirstGamepadStickCode && code <= kRightTriggerCode);
}
// A raw axis direction, a gamepad stick direction or a d-pad direction: the
// inputs that come in opposite pairs.
constexpr bool isDirectionCode(int code) {
    return (code >= kFirstAxisCode && code <= kLastAxisCode) ||
           (code >= kFirstGamepadStickCode && code <= kLastGamepadStickCode) ||
           (code >= gamepadButtonCode(kPadDpadUp) && code <= gamepadButtonCode(kPadDpadLeft));
}

// The keys of the controls in the controls file, the captions the layout
// editor shows for them, and the file's section name of each layout.
extern const std::array<const char*, kControlCount> controlFileKeys;
extern const std::array<const char*, kControlCount> controlLabels;
extern const std::array<const char*, kLayoutCount> layoutSectionNames;

struct InputLayout {
    int kind = kKeyboardLayout;              // never changes after construction
    std::array<int, kControlCount> codes{};  // one input code per control
};

class cInputLayouts {
public:
    // Every layout holds its defaults and every joystick uses JoyLayout1.
    explicit cInputLayouts(cScreen* screen);

    // Whether the control is held now: keys as the screen reads them this
    // frame, joysticks as it polled them at the end of the previous frame.
    // A controller, control or code that names nothing is never held.
    bool isPressed(int controller, int control) const;
    // Whether someone can work the controller now: the keyboards always, a
    // joystick while its pad is plugged in. Numbers of no controller are never present.
    bool isControllerPresent(int controller) const;
    // Puts the layout's eleven codes back to the defaults of its kind
    // (Keyboard1's, Keyboard2's or the joystick layouts'); kind stays.
    void resetLayout(int layout);
    // A joystick layout holding exactly the raw codes that were every joystick
    // layout's defaults before pads were read by their standard positions
    // takes today's defaults: a player who saved the old defaults never chose them.
    void renewOldJoystickDefaults();
    // The code a control of a joystick layout answers to on a pad: its own,
    // except that a gamepad code on a pad the window system does not map
    // stands for the control's raw default.
    static int codeOnPad(int control, int code, bool padMapped);

    cScreen* screen = nullptr;  // borrowed
    std::array<int, kControllerCount> layoutOf{};
    std::array<InputLayout, kLayoutCount> layouts{};

private:
    bool isKeyHeld(int code) const;
    bool isJoystickInputHeld(int joystick, int code) const;
    bool isGamepadInputHeld(int joystick, int code) const;
};

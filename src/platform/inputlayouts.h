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
// drifts a little never moves a tank.
inline constexpr float kAxisThreshold = 0.5f;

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

    cScreen* screen = nullptr;  // borrowed
    std::array<int, kControllerCount> layoutOf{};
    std::array<InputLayout, kLayoutCount> layouts{};

private:
    bool isKeyHeld(int code) const;
    bool isJoystickInputHeld(int joystick, int code) const;
};

// What one joystick reported at the last poll: the first four axes (-1..1,
// the second axis positive upwards) and the first ten buttons (1 held), and,
// for a pad the window system maps as a gamepad, the same pad by the standard
// positions of an Xbox-style pad.
#pragma once

#include <array>

inline constexpr int kMaxJoysticks = 8;
inline constexpr int kJoystickAxes = 4;
inline constexpr int kJoystickButtons = 10;

// The standard pad's buttons, in the window system's order.
enum GamepadButton : int {
    kPadA,  // the south face button
    kPadB,  // east
    kPadX,  // west
    kPadY,  // north
    kPadLeftBumper,
    kPadRightBumper,
    kPadBack,
    kPadStart,
    kPadGuide,
    kPadLeftThumb,  // the left stick pressed in
    kPadRightThumb,
    kPadDpadUp,
    kPadDpadRight,
    kPadDpadDown,
    kPadDpadLeft
};
inline constexpr int kGamepadButtons = 15;

enum GamepadAxis : int {
    kPadLeftX,
    kPadLeftY,
    kPadRightX,
    kPadRightY,
    kPadLeftTrigger,
    kPadRightTrigger
};
inline constexpr int kGamepadSticksAxes = 4;  // the two sticks' x and y
inline constexpr int kGamepadAxes = 6;

// The sticks read -1..1 with y positive upwards, as the joystick axes do; a
// trigger reads -1 let go to 1 pressed all the way, and 0 on a pad that has
// no such trigger.
struct GamepadState {
    std::array<float, kGamepadAxes> axes{};
    std::array<unsigned char, kGamepadButtons> buttons{};
};

struct JoystickState {
    std::array<float, kJoystickAxes> axes{};
    std::array<unsigned char, kJoystickButtons> buttons{};
    // Whether the window system knows the pad as a gamepad; only then does
    // gamepad hold anything.
    bool mapped = false;
    GamepadState gamepad{};
};

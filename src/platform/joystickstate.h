// What one joystick reported at the last poll: the first four axes (-1..1,
// the second axis positive upwards) and the first ten buttons (1 held).
#pragma once

#include <array>

inline constexpr int kMaxJoysticks = 8;
inline constexpr int kJoystickAxes = 4;
inline constexpr int kJoystickButtons = 10;

struct JoystickState {
    std::array<float, kJoystickAxes> axes{};
    std::array<unsigned char, kJoystickButtons> buttons{};
};

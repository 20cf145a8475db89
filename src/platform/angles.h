// The game's one rule for angles: degrees, 0 pointing straight up, positive
// turning counter-clockwise, turned into radians with the game's own pi. The
// tank's tilt and gun, the computer player's aim and the winner rings use it.
#pragma once

inline constexpr float kPi = 3.141592654f;

constexpr float radians(float degrees) {
    return degrees * (1.0f / 180.0f) * kPi;
}

constexpr float degrees(float radians) {
    return radians * 180.0f / kPi;
}

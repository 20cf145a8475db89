// The flight every unpowered projectile follows: gravity pulls it down and
// nothing slows it, so its point at any moment comes from its launch alone
// and the path is the same at any frame rate.
#pragma once

inline constexpr float kProjectileGravity = 10.0f;  // world units per second squared

struct FlightPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Where a projectile launched from (startX, startY) with (vx, vy) is t seconds later.
constexpr FlightPoint pointOfFlight(float startX, float startY, float vx, float vy, float t) {
    return {startX + vx * t, startY + t * (vy - kProjectileGravity / 2.0f * t)};
}

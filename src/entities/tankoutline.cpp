// The tank's shape as the rest of the round sees it: the middle of its body,
// the muzzle, and whether a path crosses its outline. Weapons, projectiles,
// the explosion and the computer player ask these; movement lives in tank.cpp.
#include <cmath>

#include "entities/tank.h"
#include "platform/angles.h"

namespace {

constexpr float kHitRadiusPerSize = 0.75f;
constexpr float kGunLengthPerSize = 1.2f;

}  // namespace

float cTank::bodyCentre(float& cx, float& cy) const {
    const float theta = radians(tilt);
    cx = x - size / 2.0f * std::sin(theta);
    cy = y + size / 2.0f * std::cos(theta);
    return kHitRadiusPerSize * size;
}

void cTank::gunTip(float& px, float& py) const {
    const float theta = radians(tilt);
    const float a = radians(gunAngle);
    px = x - size / 2.0f * std::sin(theta) - kGunLengthPerSize * size * std::sin(a);
    py = y + size / 2.0f * std::cos(theta) + kGunLengthPerSize * size * std::cos(a);
}

namespace {

// A path in the tank's own frame, written along the axis it runs along most:
// lx = d + c ly for a steep path, ly = d + c lx for a flat one.
struct FramePath {
    float ax = 0.0f;
    float ay = 0.0f;
    float bx = 0.0f;
    float by = 0.0f;
    bool steep = false;
    float c = 0.0f;
    float d = 0.0f;

    FramePath(float ax, float ay, float bx, float by)
        : ax(ax), ay(ay), bx(bx), by(by), steep(std::fabs(by - ay) >= std::fabs(bx - ax)) {
        c = steep ? (bx - ax) / (by - ay) : (by - ay) / (bx - ax);
        d = steep ? ax - c * ay : ay - c * ax;
    }

    bool crossesLevel(float level) const {
        return (ay < level && by > level) || (ay > level && by < level);
    }
    // Where the path meets the level line; only asked when it crosses it.
    float xAtLevel(float level) const { return steep ? d + c * level : (level - d) / c; }
    // Where the path meets the line ly = k lx + m, if it is not parallel to it
    // and the meeting point lies on the path.
    bool meetsLine(float k, float m, float& meetX) const {
        if (steep) {
            const float denominator = 1.0f - k * c;
            if (denominator == 0.0f) {
                return false;
            }
            meetX = (d + c * m) / denominator;
            return within(k * meetX + m, ay, by);
        }
        if (c == k) {
            return false;
        }
        meetX = (m - d) / (c - k);
        return within(meetX, ax, bx);
    }
    static bool within(float value, float one, float other) {
        return std::fmin(one, other) <= value && value <= std::fmax(one, other);
    }
};

}  // namespace

bool cTank::hitBySegment(float x1, float y1, float x2, float y2) const {
    // A path of no length crosses nothing (a shell's first update has one).
    if (x1 == x2 && y1 == y2) {
        return false;
    }
    const float g = 1.12f * size;  // a square that holds the outline at any tilt
    if ((x1 < x - g && x2 < x - g) || (x1 > x + g && x2 > x + g) || (y1 < y - g && y2 < y - g) ||
        (y1 > y + g && y2 > y + g)) {
        return false;
    }
    const float phi = -radians(tilt);
    const float cp = std::cos(phi);
    const float sp = std::sin(phi);
    const FramePath path((x1 - x) * cp - (y1 - y) * sp, (x1 - x) * sp + (y1 - y) * cp,
                         (x2 - x) * cp - (y2 - y) * sp, (x2 - x) * sp + (y2 - y) * cp);
    const float s = size;
    if (path.crossesLevel(0.0f)) {
        const float lx = path.xAtLevel(0.0f);
        if (-s < lx && lx < s) {
            return true;
        }
    }
    if (path.crossesLevel(s)) {
        const float lx = path.xAtLevel(s);
        if (-s / 2.0f < lx && lx < s / 2.0f) {
            return true;
        }
    }
    float lx = 0.0f;
    // The slanted sides: ly = 2 (lx + S) on the left, ly = 2 (S - lx) on the right.
    if (path.meetsLine(2.0f, 2.0f * s, lx) && -s < lx && lx < -s / 2.0f) {
        return true;
    }
    return path.meetsLine(-2.0f, 2.0f * s, lx) && s / 2.0f < lx && lx < s;
}

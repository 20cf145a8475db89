/*
 * Paints a tank from three overlapping shapes, gun, turret and hull, placed by offsets that all
 * grow with one scale; y runs downwards, so heights are subtracted.
 */
#include "tank.h"

#include "shapes.h"

namespace assetgen {

namespace {

// Sizes at scale 1, in pixels.
constexpr float kHalfBase = 15.0f;
constexpr float kHeight = 9.0f;
constexpr float kBorder = 1.4f;
constexpr float kTurretRadius = 5.5f;
constexpr float kGunRadius = 2.4f;
constexpr float kGunReach = 18.0f;
constexpr float kGunRise = 5.0f;

}  // namespace

void drawTank(Canvas& canvas, Point base, float scale, bool facingRight, Colour colour) {
    const Colour dark = {0.1f, 0.08f, 0.06f, 1.0f};
    const float direction = facingRight ? 1.0f : -1.0f;
    const Point turret = {base.x, base.y - kHeight * scale};
    // Reach counts from the tank's middle: at scale 1 the muzzle lies 18 across, 3 beyond the
    // hull's corner.
    const Point muzzle = {base.x + direction * kGunReach * scale, turret.y - kGunRise * scale};
    auto hull = [&](float inset) {
        const float halfBase = kHalfBase * scale;
        const float height = kHeight * scale;
        return polygon({{base.x - halfBase + inset * 2.0f, base.y - inset},
                        {base.x - halfBase * 0.5f + inset, base.y - height + inset},
                        {base.x + halfBase * 0.5f - inset, base.y - height + inset},
                        {base.x + halfBase - inset * 2.0f, base.y - inset}});
    };
    // The dark shapes first, then the same shapes smaller in the tank's colour,
    // which leaves a dark border round the whole tank.
    const float border = kBorder * scale;
    canvas.fill(capsule(turret, muzzle, kGunRadius * scale), dark);
    canvas.fill(circle(turret, kTurretRadius * scale), dark);
    canvas.fill(hull(0.0f), dark);
    // Colour starts only after all three dark fills; finishing one shape at a time would leave
    // dark lines across the joins.
    canvas.fill(capsule(turret, muzzle, kGunRadius * scale - border), colour);
    canvas.fill(circle(turret, kTurretRadius * scale - border), colour);
    canvas.fill(hull(border), colour);
}

}  // namespace assetgen

#include "icon.h"

#include <cmath>
#include <vector>

#include "noise.h"
#include "shapes.h"
#include "tank.h"

namespace assetgen {

namespace {

// The icon is laid out on a grid 64 units across, whatever its size.
constexpr float kGrid = 64.0f;
constexpr Point kCentre = {32.0f, 32.0f};
constexpr float kRimRadius = 30.5f;
constexpr float kSkyRadius = 28.5f;
constexpr float kHillTop = 41.0f;
constexpr float kTankX = 29.0f;  // a little left of the middle, leaving the gun room
constexpr float kTankScale = 1.3f;
constexpr int kGroundSeed = 29;
constexpr Colour kRim = {0.1f, 0.08f, 0.06f, 1.0f};
constexpr Colour kRedTank = {0.9f, 0.25f, 0.2f, 1.0f};

float hillHeight(float x) {
    const float fromCentre = (x - kCentre.x) / kSkyRadius;
    return kHillTop + 6.0f * fromCentre * fromCentre;
}

Colour skyFill(float, float y) {
    static const std::vector<Colour> kSky = {
        {0.12f, 0.2f, 0.45f, 1.0f}, {0.35f, 0.45f, 0.75f, 1.0f}, {0.95f, 0.62f, 0.3f, 1.0f}};
    return ramp(kSky, (y - (kCentre.y - kSkyRadius)) / (kHillTop - (kCentre.y - kSkyRadius)));
}

// The logo's earth: light brown at the surface, darker below, with grain.
Colour groundFill(float x, float y) {
    const float depth = clamp01((y - hillHeight(x)) / 14.0f);
    const float grain = 0.06f * fractalNoise(x / 1.5f, y / 1.5f, 3, kGroundSeed);
    const Colour top = {0.55f + grain, 0.42f + grain, 0.22f, 1.0f};
    const Colour deep = {0.25f + grain, 0.17f + grain, 0.1f, 1.0f};
    return mix(top, deep, depth);
}

// Grid units to pixels of a picture of this size.
Region scaled(const Region& shape, float pixelsPerUnit) {
    return rotated(shape, {0.0f, 0.0f}, 0.0f, pixelsPerUnit);
}

}  // namespace

Canvas makeIcon(int size) {
    const float pixelsPerUnit = size / kGrid;
    const auto inPixels = [pixelsPerUnit](Paint paint) -> Paint {
        return [paint, pixelsPerUnit](float x, float y) {
            return paint(x / pixelsPerUnit, y / pixelsPerUnit);
        };
    };
    const Region sky = circle(kCentre, kSkyRadius);
    const Region ground = intersect(sky, [](float x, float y) { return y >= hillHeight(x); });
    Canvas canvas(size, size);
    canvas.fill(scaled(circle(kCentre, kRimRadius), pixelsPerUnit), kRim);
    canvas.fill(scaled(sky, pixelsPerUnit), inPixels(skyFill));
    canvas.fill(scaled(ground, pixelsPerUnit), inPixels(groundFill));
    const Point base = {kTankX * pixelsPerUnit, (hillHeight(kTankX) + 1.0f) * pixelsPerUnit};
    drawTank(canvas, base, kTankScale * pixelsPerUnit, true, kRedTank);
    canvas.bleedIntoTransparent(2);
    return canvas;
}

}  // namespace assetgen

#include "effects.h"

#include <cmath>
#include <vector>

#include "noise.h"

namespace assetgen {

namespace {

constexpr int kBlastSize = 128;
// A trail piece is drawn 0.2 wide and 0.6 long, so its picture is tall.
constexpr int kTrailWidth = 32;
constexpr int kTrailHeight = 64;
constexpr int kPuffSize = 64;

constexpr int kBlastSeed = 11;
constexpr int kTrailSeed = 23;
constexpr int kExhaustSeed = 37;
constexpr int kSmokeSeed = 41;

// Distance from the picture's centre, 1 where the inscribed circle meets the
// picture's edge.
float radialDistance(float x, float y, int size) {
    const float half = size * 0.5f;
    const float dx = (x - half) / half;
    const float dy = (y - half) / half;
    return std::sqrt(dx * dx + dy * dy);
}

Colour blastColour(float x, float y) {
    const float d = radialDistance(x, y, kBlastSize);
    const float turbulence = fractalNoise(x / 22.0f, y / 22.0f, 4, kBlastSeed);
    const float flicker = fractalNoise(x / 9.0f, y / 9.0f, 3, kBlastSeed + 7);
    // Turbulence pushes the colour bands in and out so the ball looks boiling.
    const float heat = d + 0.16f * turbulence + 0.05f * flicker;
    static const std::vector<Colour> kFire = {
        {1.0f, 1.0f, 0.92f, 1.0f},   {1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 0.72f, 0.2f, 1.0f},
        {0.98f, 0.45f, 0.08f, 1.0f}, {0.8f, 0.17f, 0.04f, 1.0f}, {0.45f, 0.06f, 0.03f, 1.0f},
    };
    Colour c = ramp(kFire, heat / 1.05f);
    // The outer flames are ragged; the border itself is always clear.
    const float body = 1.0f - smoothstep(0.6f, 1.0f, heat);
    const float border = 1.0f - smoothstep(0.86f, 0.99f, d);
    c.a = clamp01(body * border * (0.9f + 0.1f * flicker));
    return c;
}

Colour trailColour(float x, float y) {
    // Across the streak a soft bell; along it the piece fades at both ends so
    // that overlapping pieces blend into one continuous trail.
    const float across = (x - kTrailWidth * 0.5f) / (kTrailWidth * 0.5f);
    const float along = y / kTrailHeight;
    const float bell = std::exp(-across * across * 3.2f);
    const float ends = smoothstep(0.02f, 0.27f, along) * (1.0f - smoothstep(0.6f, 0.97f, along));
    const float wisps = 0.82f + 0.18f * fractalNoise(x / 7.0f, y / 10.0f, 3, kTrailSeed);
    const float edge = 1.0f - smoothstep(0.8f, 0.94f, std::fabs(across));
    const float shade = 0.86f + 0.08f * fractalNoise(x / 5.0f, y / 5.0f, 2, kTrailSeed + 3);
    return {shade, shade, shade * 1.02f, clamp01(0.72f * bell * ends * wisps * edge)};
}

Colour exhaustColour(float x, float y) {
    const float d = radialDistance(x, y, kPuffSize);
    const float n = fractalNoise(x / 10.0f, y / 10.0f, 3, kExhaustSeed);
    const float heat = d + 0.1f * n;
    static const std::vector<Colour> kFlame = {{1.0f, 1.0f, 0.8f, 1.0f},
                                               {1.0f, 0.78f, 0.25f, 1.0f},
                                               {1.0f, 0.48f, 0.08f, 1.0f},
                                               {0.9f, 0.22f, 0.04f, 1.0f}};
    Colour c = ramp(kFlame, heat * 1.2f);
    const float falloff = 1.0f - smoothstep(0.1f, 0.95f, heat);
    const float border = 1.0f - smoothstep(0.85f, 0.98f, d);
    c.a = clamp01(falloff * falloff * border * 1.15f);
    return c;
}

struct SmokeBlob {
    Point centre;
    float radius = 0.0f;
};

std::vector<SmokeBlob> smokeBlobs() {
    // A few overlapping lumps around the centre give the puff an irregular outline.
    Random random(kSmokeSeed);
    std::vector<SmokeBlob> blobs = {{{0.5f, 0.5f}, 0.3f}};
    constexpr int kLumps = 7;
    constexpr float kTurn = 6.2831853f;
    for (int i = 0; i < kLumps; ++i) {
        // Spread round the centre, each a little off its even place.
        const float angle = (i + random.range(-0.3f, 0.3f)) * kTurn / kLumps;
        const float reach = random.range(0.12f, 0.24f);
        blobs.push_back({{0.5f + reach * std::cos(angle), 0.5f + reach * std::sin(angle)},
                         random.range(0.14f, 0.22f)});
    }
    return blobs;
}

float smokeDensity(const std::vector<SmokeBlob>& blobs, float u, float v) {
    float density = 0.0f;
    for (const SmokeBlob& blob : blobs) {
        const float dx = (u - blob.centre.x) / blob.radius;
        const float dy = (v - blob.centre.y) / blob.radius;
        density += std::exp(-(dx * dx + dy * dy) * 1.4f);
    }
    return density;
}

}  // namespace

Canvas makeBlast() {
    Canvas canvas(kBlastSize, kBlastSize);
    canvas.shade(blastColour);
    return canvas;
}

Canvas makeTrail() {
    Canvas canvas(kTrailWidth, kTrailHeight);
    canvas.shade(trailColour);
    return canvas;
}

Canvas makeExhaust() {
    Canvas canvas(kPuffSize, kPuffSize);
    canvas.shade(exhaustColour);
    return canvas;
}

Canvas makeSmoke() {
    const std::vector<SmokeBlob> blobs = smokeBlobs();
    Canvas canvas(kPuffSize, kPuffSize);
    canvas.shade([&blobs](float x, float y) {
        const float u = x / kPuffSize;
        const float v = y / kPuffSize;
        const float billow = fractalNoise(x / 9.0f, y / 9.0f, 4, kSmokeSeed);
        const float outline = fractalNoise(x / 16.0f, y / 16.0f, 2, kSmokeSeed + 1);
        const float density = smokeDensity(blobs, u, v) * (0.7f + 0.6f * billow);
        // The puff thins out gradually towards a ragged rim, so growing puffs
        // blend into each other instead of showing edges.
        const float rim = radialDistance(x, y, kPuffSize) + 0.2f * outline;
        const float border = 1.0f - smoothstep(0.4f, 0.92f, rim);
        // Each lump is lit on its upper left: the density rises towards the
        // light there.
        constexpr float kStep = 0.05f;
        const float lit = smokeDensity(blobs, u + kStep, v + kStep) - smokeDensity(blobs, u, v);
        const float light = clamp01(0.3f + 0.22f * lit + 0.06f * (1.0f - v) + 0.06f * billow);
        return Colour{light, light, light * 1.04f,
                      clamp01(smoothstep(0.1f, 2.0f, density) * border * 1.15f)};
    });
    return canvas;
}

}  // namespace assetgen

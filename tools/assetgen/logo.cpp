#include "logo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "font.h"
#include "noise.h"
#include "shapes.h"
#include "tank.h"

namespace assetgen {

namespace {

constexpr int kLogoWidth = 512;
constexpr int kLogoHeight = 128;
constexpr const char* kTitle = "TALLOWMERE";

// The title's capitals stand this tall, on this baseline; the letters are
// narrowed to fit the width with room for their outline.
constexpr float kEmPixels = 82.0f;
constexpr float kBaseline = 80.0f;
constexpr float kTextWidth = 472.0f;
constexpr float kTracking = 1.0f;  // extra pixels between letters
constexpr float kOutlineRadius = 3.5f;
constexpr int kShadowOffset = 4;
constexpr int kShadowBlur = 2;

// The strip of battlefield under the title; the version line of the main menu
// is printed just below the logo, so the bottom rows stay empty.
constexpr float kGroundTop = 97.0f;
constexpr float kGroundBottom = 116.0f;
constexpr int kGroundSeed = 29;

// A tank at each end of the ground, aiming across at the other one.
constexpr float kTankInset = 30.0f;
constexpr Colour kRedTank = {0.9f, 0.25f, 0.2f, 1.0f};
constexpr Colour kBlueTank = {0.3f, 0.55f, 1.0f, 1.0f};

float titleAdvance(const TrueTypeFont& font, float scaleX) {
    float width = 0.0f;
    for (const char* c = kTitle; *c != '\0'; ++c) {
        width += font.metrics(*c).advance * scaleX + kTracking;
    }
    return width - kTracking;
}

Mask titleInk(const TrueTypeFont& font) {
    const float scale = font.scaleForEm(kEmPixels);
    const float naturalWidth = titleAdvance(font, scale);
    const float scaleX = scale * std::min(1.0f, kTextWidth / naturalWidth);
    float pen = (kLogoWidth - titleAdvance(font, scaleX)) * 0.5f;
    Mask ink(kLogoWidth, kLogoHeight);
    for (const char* c = kTitle; *c != '\0'; ++c) {
        font.drawGlyph(ink, *c, pen, kBaseline, scaleX, scale);
        pen += font.metrics(*c).advance * scaleX + kTracking;
    }
    return ink;
}

// Polished brass: bright top, a hard horizon across the middle, deep orange
// below, like light reflected off a curved metal face.
Colour titleFill(float, float y) {
    constexpr float kCapTop = kBaseline - 0.73f * kEmPixels;
    const float t = clamp01((y - kCapTop) / (kBaseline - kCapTop));
    static const std::vector<Colour> kUpper = {{1.0f, 0.98f, 0.82f, 1.0f},
                                               {1.0f, 0.82f, 0.35f, 1.0f}};
    static const std::vector<Colour> kLower = {
        {0.85f, 0.35f, 0.05f, 1.0f}, {1.0f, 0.55f, 0.1f, 1.0f}, {1.0f, 0.78f, 0.3f, 1.0f}};
    constexpr float kHorizon = 0.52f;
    if (t < kHorizon) {
        return ramp(kUpper, t / kHorizon);
    }
    return ramp(kLower, (t - kHorizon) / (1.0f - kHorizon));
}

float groundHeight(float x) {
    // Rolling hills with a crater blown into the middle.
    const float hills = 2.5f * std::sin(x * 0.021f) + 1.5f * std::sin(x * 0.057f + 1.3f);
    const float craterX = (x - kLogoWidth * 0.5f) / 30.0f;
    const float crater =
        craterX * craterX < 1.0f ? 6.0f * std::sqrt(1.0f - craterX * craterX) : 0.0f;
    return kGroundTop + 3.0f - hills + crater;
}

// The tanks sink a little into the ground, as they do in the game.
Point tankBase(float centreX) {
    return {centreX, groundHeight(centreX) + 1.5f};
}

void drawGround(Canvas& canvas) {
    const Region ground = [](float x, float y) {
        return y >= groundHeight(x) && y <= kGroundBottom;
    };
    canvas.fill(ground, [](float x, float y) {
        const float depth = clamp01((y - groundHeight(x)) / (kGroundBottom - kGroundTop));
        const float grain = 0.06f * fractalNoise(x / 5.0f, y / 5.0f, 3, kGroundSeed);
        const Colour top = {0.55f + grain, 0.42f + grain, 0.22f, 1.0f};
        const Colour deep = {0.25f + grain, 0.17f + grain, 0.1f, 1.0f};
        // The ground fades out at its foot and at both ends instead of ending
        // in hard lines.
        constexpr float kEndFade = 24.0f;
        const float ends =
            smoothstep(0.0f, kEndFade, x) * smoothstep(0.0f, kEndFade, kLogoWidth - x);
        return withAlpha(mix(top, deep, depth), (1.0f - smoothstep(0.6f, 1.0f, depth)) * ends);
    });
}

}  // namespace

Canvas makeLogo(const std::string& fontFolder) {
    const TrueTypeFont font(fontFolder + "/DejaVuSans-Bold.ttf");
    const Mask ink = titleInk(font);
    const Mask outline = ink.dilated(kOutlineRadius);
    Canvas canvas(kLogoWidth, kLogoHeight);
    drawGround(canvas);
    drawTank(canvas, tankBase(kTankInset), 1.0f, true, kRedTank);
    drawTank(canvas, tankBase(kLogoWidth - kTankInset), 1.0f, false, kBlueTank);
    canvas.fillMask(outline.shifted(kShadowOffset, kShadowOffset).blurred(kShadowBlur),
                    Colour{0.0f, 0.0f, 0.0f, 0.55f});
    canvas.fillMask(outline, Colour{0.16f, 0.07f, 0.02f, 1.0f});
    canvas.fillMask(ink, titleFill);
    canvas.bleedIntoTransparent(2);
    return canvas;
}

}  // namespace assetgen

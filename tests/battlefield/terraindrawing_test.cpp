// One frame of hand-built ground drawn into a real window on the test
// display, read back pixel by pixel.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "battlefield/terrain.h"
#include "handbuiltground.h"
#include "platform/screen.h"

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;

// The frame just drawn (not yet shown) at a point of the world, as 0..255 RGB.
std::array<int, 3> pixelAt(float worldX, float worldY) {
    const int px = static_cast<int>((worldX + 10.0f) / 20.0f * kWindowWidth);
    const int py = static_cast<int>((worldY + 7.5f) / 15.0f * kWindowHeight);
    unsigned char rgb[3] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(px, py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

void expectColour(float x, float y, std::array<int, 3> expected, const char* what) {
    SCOPED_TRACE(what);
    constexpr int kLeeway = 12;
    const std::array<int, 3> seen = pixelAt(x, y);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(seen[channel], expected[channel], kLeeway)
            << "channel " << channel << " at (" << x << ", " << y << ")";
    }
}

// High ground at 0 on the left half, with a cave over x -8..-7 from -2 down
// to -4; low ground at -6.5 on the right half.
cTerrain groundForTheFrame() {
    cTerrain terrain = unitSliceTerrain();
    for (int i = 0; i < terrain.sliceCount; ++i) {
        auto& slice = terrain.slices[i];
        if (i >= kMiddleSlice) {
            slice.push_back(shadedEarth(-6.5f, -7.5f));
        } else if (i == 2) {
            slice.push_back(gluedBelow(shadedEarth(0.0f, -1.0f)));
            slice.push_back(flatEarth(-1.0f, -2.0f));
            slice.push_back(bedrock(-4.0f, -4.0f));
        } else {
            slice.push_back(gluedBelow(shadedEarth(0.0f, -1.0f)));
            slice.push_back(bedrock(-1.0f, -1.0f));
        }
    }
    return terrain;
}

// The sky's colour at height y: dark blue at the top shading to purple.
std::array<int, 3> skyAt(float y) {
    const float down = (7.5f - y) / 15.0f;
    return {static_cast<int>(0.6f * down * 255.0f), 0, static_cast<int>(0.4f * 255.0f)};
}

TEST(TerrainDrawing, ShowsTheSkyGradientBehindTheGroundsColours) {
    cScreen screen(kWindowWidth, kWindowHeight, false);
    const cTerrain terrain = groundForTheFrame();
    screen.clear();
    terrain.draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    expectColour(5.0f, 7.2f, skyAt(7.2f), "dark blue sky at the top");
    expectColour(5.0f, 2.0f, skyAt(2.0f), "the sky halfway down");
    expectColour(5.0f, -6.0f, skyAt(-6.0f), "purple sky just above the low ground");
    expectColour(-7.5f, -3.0f, skyAt(-3.0f), "the sky seen through the cave");
    expectColour(-5.0f, -0.05f, {107, 107, 0}, "dark olive at the surface");
    expectColour(-5.0f, -0.5f, {153, 153, 0}, "the band shading halfway down");
    expectColour(-5.0f, -4.0f, {204, 204, 0}, "yellow earth deep down");
    expectColour(-7.5f, -1.5f, {204, 204, 0}, "yellow earth over the cave");
    expectColour(5.0f, -6.55f, {107, 107, 0}, "dark olive on the low ground");

    // Whoever draws next finds the standard state.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(TerrainDrawing, AGeneratedLandscapeCoversTheBottomOfTheScreenEverywhere) {
    cScreen screen(kWindowWidth, kWindowHeight, false);
    const cTerrain terrain(TerrainSettings{}, 5.0);
    screen.clear();
    terrain.draw();
    for (float x = -9.9f; x < 10.0f; x += 0.5f) {
        SCOPED_TRACE(x);
        const std::array<int, 3> ground = pixelAt(x, -7.45f);
        EXPECT_GT(ground[0], 80);
        EXPECT_EQ(ground[0], ground[1]) << "ground is olive to yellow, never sky";
        EXPECT_LT(ground[2], 10);
        const float surface = terrain.surfaceBelow(x, 100.0f);
        if (surface < 7.0f) {
            const std::array<int, 3> sky = pixelAt(x, surface + 0.3f);
            EXPECT_GT(sky[2], 80) << "sky above the surface";
        }
    }
}

}  // namespace

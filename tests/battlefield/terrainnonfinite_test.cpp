// Numbers that are not numbers: blasts, earthquakes, frames and questions
// given NaN, infinities or absurd sizes leave the ground whole and every
// height finite, and the questions answer no contact.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "battlefield/terrain.h"
#include "groundrules.h"
#include "handbuiltground.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Finite, but its square overflows to infinity, and so does the distance between it and its
// negative.
constexpr float kLargest = std::numeric_limits<float>::max();

// Generated ground with a loose lump hanging over a fresh cave, so that
// settling has something to move.
cTerrain battleground() {
    TerrainSettings settings;
    settings.slices = 40;
    cTerrain terrain(settings, 12.345);
    // The circle's top sits 1.2 - 0.8 = 0.4 under the surface at x = 0, which leaves a thin roof
    // with nothing beneath it. The search starts at 10, well above the 5 at which generated hills
    // are capped.
    terrain.cutCircle(0.0f, terrain.surfaceBelow(0.0f, 10.0f) - 1.2f, 0.8f);
    return terrain;
}

struct Operation {
    const char* name;
    std::function<void(cTerrain&)> apply;
};

TEST(TerrainNonFinite, AnOperationGivenANumberThatIsNotFiniteChangesNothing) {
    // Some entries are finite but make no sense, such as a radius of 0 or a negative frame time. A
    // huge radius beside an infinite centre squares to infinity as well, so comparing squared
    // distances would no longer put the field out of reach.
    const Operation operations[] = {
        {"blast at x NaN", [](cTerrain& t) { t.cutCircle(kNaN, 0.0f, 2.0f); }},
        {"blast at x infinity", [](cTerrain& t) { t.cutCircle(kInfinity, 0.0f, 2.0f); }},
        {"blast at x -infinity, huge radius",
         [](cTerrain& t) { t.cutCircle(-kInfinity, 0.0f, kLargest); }},
        {"blast at y NaN", [](cTerrain& t) { t.cutCircle(0.0f, kNaN, 2.0f); }},
        {"blast at y infinity, huge radius",
         [](cTerrain& t) { t.cutCircle(0.0f, kInfinity, 1e30f); }},
        {"blast at y -infinity, huge radius",
         [](cTerrain& t) { t.cutCircle(0.0f, -kInfinity, 1e30f); }},
        {"blast of radius NaN", [](cTerrain& t) { t.cutCircle(0.0f, 0.0f, kNaN); }},
        {"blast of radius infinity", [](cTerrain& t) { t.cutCircle(0.0f, 0.0f, kInfinity); }},
        {"blast of radius 0", [](cTerrain& t) { t.cutCircle(0.0f, 0.0f, 0.0f); }},
        {"blast of negative radius", [](cTerrain& t) { t.cutCircle(0.0f, 0.0f, -3.0f); }},
        {"sink by NaN", [](cTerrain& t) { t.sink(kNaN); }},
        {"sink by infinity", [](cTerrain& t) { t.sink(kInfinity); }},
        {"sink by -infinity", [](cTerrain& t) { t.sink(-kInfinity); }},
        {"sink by a negative amount", [](cTerrain& t) { t.sink(-kLargest); }},
        {"frame of NaN seconds", [](cTerrain& t) { t.update(kNaN); }},
        {"frame of infinite seconds", [](cTerrain& t) { t.update(kInfinity); }},
        {"frame of -infinite seconds", [](cTerrain& t) { t.update(-kInfinity); }},
        {"frame of negative seconds", [](cTerrain& t) { t.update(-0.5f); }},
    };
    const cTerrain before = battleground();
    // Without loose ground, a frame that wrongly ran could leave everything in place and the
    // comparison would prove nothing.
    ASSERT_TRUE(anythingLoose(before));
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        // Each operation gets a fresh copy, so one that damages the ground cannot spoil the cases
        // after it.
        cTerrain terrain = before;
        operation.apply(terrain);
        EXPECT_TRUE(sameGround(terrain, before));
    }
}

TEST(TerrainNonFinite, ABlastOfAbsurdSizeLeavesEveryHeightFinite) {
    struct Blast {
        float x, y, radius;
    };
    // Every radius here is finite but too large to square in a float: 1e20 squared is 1e40, past
    // the limit of about 3.4e38. Crater edges worked out from plain squares could come out
    // infinite or NaN.
    const Blast blasts[] = {
        {0.0f, 0.0f, kLargest},      {0.0f, 0.0f, 1e30f},        {kLargest, 0.0f, kLargest},
        {-kLargest, 0.0f, kLargest}, {0.0f, kLargest, kLargest}, {0.0f, -kLargest, kLargest},
        {0.0f, -1e20f, 1e20f},       {0.0f, 1e20f, 1e20f},       {3.0f, 2e19f, 1e20f},
    };
    for (const Blast& blast : blasts) {
        SCOPED_TRACE(::testing::Message() << blast.x << ", " << blast.y << " r " << blast.radius);
        cTerrain terrain = battleground();
        terrain.cutCircle(blast.x, blast.y, blast.radius);
        EXPECT_EQ(brokenGroundRule(terrain), "");
        // Ten seconds of settling at 0.05 a frame, so that a bad height left by the cut has time
        // to show in the ground that moves.
        for (int frame = 0; frame < 200; ++frame) {
            terrain.update(0.05f);
        }
        EXPECT_EQ(brokenGroundRule(terrain), "");
    }
}

TEST(TerrainNonFinite, AHugeBlastOverTheFieldTakesTheGroundDownToTheCraterFloor) {
    cTerrain terrain = battleground();
    terrain.cutCircle(0.0f, 0.0f, kLargest);
    for (int slice = 0; slice < terrain.sliceCount; ++slice) {
        SCOPED_TRACE(slice);
        // At most rather than equal, so ground that already lay below the crater floor passes too.
        EXPECT_LE(terrain.slices[slice].front().topLeft, cTerrain::kFloor);
        EXPECT_LE(terrain.slices[slice].front().topRight, cTerrain::kFloor);
    }
    EXPECT_EQ(brokenGroundRule(terrain), "");
}

TEST(TerrainNonFinite, GroundFallingAtTopSpeedStaysFiniteThroughLongAndEmptyFrames) {
    cTerrain terrain = unitSliceTerrain();
    layBedrock(terrain, -5.0f);
    // The front of a slice is its top segment, so the lump goes in above the bedrock.
    terrain.slices[kMiddleSlice].push_front(loose(flatEarth(3.0f, 2.0f), 0.0f, kLargest));
    // The largest float times 1e30 seconds overflows to infinity, and an infinite speed times an
    // empty frame's 0 is NaN. Empty frames between the long ones bring out an infinity left behind
    // in the ground.
    const float frames[] = {0.0f, 1e30f, 0.0f, kLargest, 0.0f};
    for (float dt : frames) {
        SCOPED_TRACE(dt);
        terrain.update(dt);
        EXPECT_EQ(brokenGroundRule(terrain), "");
    }
}

TEST(TerrainNonFinite, AQuestionAboutAPointThatIsNotFiniteFindsNoGround) {
    struct Point {
        float x, y;
    };
    const Point points[] = {{kNaN, 0.0f},     {kInfinity, -6.0f}, {-kInfinity, -6.0f},
                            {0.0f, kNaN},     {0.0f, kInfinity},  {0.0f, -kInfinity},
                            {kNaN, kInfinity}};
    const cTerrain terrain = battleground();
    for (const Point& point : points) {
        SCOPED_TRACE(::testing::Message() << point.x << ", " << point.y);
        // The answer for no ground is 0. The equality also catches a NaN, which equals nothing.
        EXPECT_EQ(terrain.surfaceBelow(point.x, point.y), 0.0f);
    }
}

// A straight path through the air or the ground, from its first end to its second.
struct Path {
    float x1, y1, x2, y2;
};

std::string describe(const Path& path) {
    std::ostringstream text;
    // The stream's short form prints the largest float as 3.40282e+38 rather than digit by digit.
    text << path.x1 << ", " << path.y1 << " to " << path.x2 << ", " << path.y2;
    return text.str();
}

TEST(TerrainNonFinite, APathWithAnEndThatIsNotFiniteTouchesNothing) {
    // Each of these would pass through the ground if its far end were a number.
    const Path paths[] = {
        {0.0f, 10.0f, kNaN, -10.0f},      {0.0f, 10.0f, 0.0f, kNaN},
        {kNaN, 10.0f, 0.0f, -10.0f},      {0.0f, kNaN, 0.0f, -10.0f},
        {0.0f, 10.0f, kInfinity, -10.0f}, {-kInfinity, 10.0f, 0.0f, -10.0f},
        {0.0f, 10.0f, 0.0f, -kInfinity},  {0.0f, kInfinity, 0.0f, -10.0f},
    };
    const cTerrain terrain = battleground();
    for (const Path& path : paths) {
        SCOPED_TRACE(describe(path));
        // Marker values that differ from each other and from 0: a miss must leave both outputs as
        // the caller set them.
        float hitX = 123.0f;
        float hitY = 456.0f;
        EXPECT_FALSE(terrain.lineHit(path.x1, path.y1, path.x2, path.y2, &hitX, &hitY));
        EXPECT_EQ(hitX, 123.0f);
        EXPECT_EQ(hitY, 456.0f);
    }
}

// Far-off ends whose place across the slices a float cannot hold touch
// nothing; ends that are merely far give a contact at a finite place.
TEST(TerrainNonFinite, APathBetweenFarOffPointsMeetsTheGroundAtAFinitePlace) {
    // The first two span twice the largest float, so x2 - x1 overflows to infinity; the third
    // spans 2e30, which a float still holds.
    const Path paths[] = {
        {-kLargest, kLargest, kLargest, -kLargest},
        {kLargest, kLargest, -kLargest, -kLargest},
        {-1e30f, 0.0f, 1e30f, -1.0f},
    };
    const cTerrain terrain = battleground();
    for (const Path& path : paths) {
        SCOPED_TRACE(describe(path));
        float hitX = 0.0f;
        float hitY = 0.0f;
        // A miss is accepted too; only a reported contact has to be finite.
        if (terrain.lineHit(path.x1, path.y1, path.x2, path.y2, &hitX, &hitY)) {
            EXPECT_TRUE(std::isfinite(hitX));
            EXPECT_TRUE(std::isfinite(hitY));
        }
    }
}

}  // namespace

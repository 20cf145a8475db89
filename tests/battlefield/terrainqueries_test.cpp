// The two questions the rest of the game asks the ground: how high it is
// under a point, and where a moving point's path first touches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battlefield/terrain.h"
#include "handbuiltground.h"

namespace {

// Checks height and contact answers against hand-laid ground whose slices are one unit wide, so
// each expected number can be worked out on paper. Two builders lay that ground; table-driven
// tests then question a const terrain row by row, and a sweep of paths checks contacts by geometry
// instead of by listed points. The last test pins the mapping from x to slice on which the
// builders' slice numbers rest. Computed floats are mostly compared within this tolerance, since
// interpolation rounds.
constexpr float kTolerance = 1e-4f;

// Bedrock at -1 everywhere; over x 0..1 a thin roof (1 down to 0.8) above a
// cave; over x 2..3 ground rising from 0 to 1; over x 4..5 a pillar up to 3;
// the two end slices at 2 (left) and 4 (right).
cTerrain groundWithCaveSlopeAndPillar() {
    // Slice i covers x from i - 10 to i - 9, so case 12 is x 2..3 and case 19 ends at the
    // terrain's right edge.
    cTerrain terrain = unitSliceTerrain();
    for (int i = 0; i < terrain.sliceCount; ++i) {
        auto& slice = terrain.slices[i];
        switch (i) {
            case 0:
                slice.push_back(bedrock(2.0f, 2.0f));
                break;
            case 10:
                // Segments go in from the top down: the roof first, then the cave's floor. The gap
                // between 0.8 and -1 is the cave.
                slice.push_back(flatEarth(1.0f, 0.8f));
                slice.push_back(bedrock(-1.0f, -1.0f));
                break;
            case 12:
                slice.push_back(bedrock(0.0f, 1.0f));
                break;
            case 14:
                slice.push_back(bedrock(3.0f, 3.0f));
                break;
            case 19:
                slice.push_back(bedrock(4.0f, 4.0f));
                break;
            default:
                slice.push_back(bedrock(-1.0f, -1.0f));
        }
    }
    return terrain;
}

// Over x 0..1: ground from 3 down to 1, a cave, then ground from -1 down.
cTerrain groundOverCave() {
    cTerrain terrain = unitSliceTerrain();
    // Every slice needs its bedrock before the changes below: the middle one is emptied and
    // rebuilt, and its right neighbour's front() must exist to be replaced.
    layBedrock(terrain, -2.0f);
    auto& slice = terrain.slices[kMiddleSlice];
    slice.clear();
    slice.push_back(flatEarth(3.0f, 1.0f));
    slice.push_back(bedrock(-1.0f, -1.0f));
    // The top climbs 2 over one unit, so at x = 1.25 it is 1 + 0.25 * 2 = 1.5.
    terrain.slices[kMiddleSlice + 1].front() = bedrock(1.0f, 3.0f);
    return terrain;
}

// One question and its answer; an expected 0 also stands for no ground at or below the point.
struct SurfaceCase {
    const char* what;
    float x;
    float y;
    float expected;
};

// The rows at 1e30 matter because converting a float beyond int's range is undefined in C++: x has
// to be limited before it becomes a slice index, not after.
TEST(TerrainSurfaceBelow, AnswersTheTopOfTheGroundHoldingThePointOrTheHighestTopUnderIt) {
    const cTerrain terrain = groundOverCave();
    const SurfaceCase cases[] = {
        {"a tank dropped from high above lands on the topmost ground", 0.5f, 100.0f, 3.0f},
        {"inside the upper ground", 0.5f, 2.0f, 3.0f},
        {"exactly on a top counts as inside", 0.5f, 3.0f, 3.0f},
        {"in the cave: the cave's floor", 0.5f, 0.0f, -1.0f},
        {"inside the lower ground under the cave: its own top, not the slice's", 0.5f, -4.0f,
         -1.0f},
        {"exactly on the cave's floor", 0.5f, -1.0f, -1.0f},
        {"under all ground: nothing below", 0.5f, -9.0f, 0.0f},
        {"a quarter across rising ground", 1.25f, 10.0f, 1.5f},
        {"three quarters across rising ground", 1.75f, 10.0f, 2.5f},
        {"left of the terrain reads its first slice", -10.5f, 10.0f, -2.0f},
        {"exactly at the terrain's right end reads its last slice", 10.0f, 10.0f, -2.0f},
        {"far right of the terrain reads its last slice", 1.0e30f, 10.0f, -2.0f},
        {"far left of the terrain reads its first slice", -1.0e30f, 10.0f, -2.0f},
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(terrain.surfaceBelow(c.x, c.y), c.expected, kTolerance);
    }
}

// A path runs from (x1, y1) to (x2, y2), and its direction matters because the first contact is
// wanted. hitX and hitY are compared only when hits is true.
struct PathCase {
    const char* what;
    float x1, y1, x2, y2;
    bool hits;
    float hitX, hitY;
};

TEST(TerrainLineHit, FindsTheFirstPointWhereAPathTouchesGround) {
    const cTerrain terrain = groundWithCaveSlopeAndPillar();
    // Expected contacts come from solving path against ground. The shallow path climbs 0.2 per
    // unit, so x - 2 = 0.6 + 0.2 * (x - 2.1) gives x = 2.725 and y = 0.725. The steep path through
    // the roof falls 1.75 per unit, so it drops from 1.5 to 1.0 after 0.5 / 1.75 in x.
    const PathCase cases[] = {
        {"a path above all ground", -9.5f, 5.0f, 9.5f, 4.5f, false, 0.0f, 0.0f},
        {"a path that starts inside the ground touches where it starts", -5.5f, -3.0f, -5.5f, 5.0f,
         true, -5.5f, -3.0f},
        {"a vertical path meets the top at its own x", -4.5f, 5.0f, -4.5f, -5.0f, true, -4.5f,
         -1.0f},
        {"straight down through the thin roof into the cave: the roof's top", 0.5f, 5.0f, 0.5f,
         0.0f, true, 0.5f, 1.0f},
        {"steeply through the thin roof: the roof's top", 0.1f, 1.5f, 0.9f, 0.1f, true,
         0.1f + 0.5f / 1.75f, 1.0f},
        {"up from the cave into the roof: the roof's underside", 0.5f, 0.0f, 0.5f, 0.9f, true, 0.5f,
         0.8f},
        {"shallowly onto rising ground", 2.1f, 0.6f, 2.9f, 0.76f, true, 2.725f, 0.725f},
        {"steeply onto rising ground", 2.2f, 3.0f, 2.4f, -0.5f, true, 43.5f / 18.5f,
         43.5f / 18.5f - 2.0f},
        {"rightwards over several slices onto flat ground", -6.0f, 3.0f, -2.0f, -3.0f, true,
         -6.0f + 4.0f / 1.5f, -1.0f},
        {"leftwards over several slices onto flat ground", -2.0f, 3.0f, -6.0f, -3.0f, true,
         -2.0f - 4.0f / 1.5f, -1.0f},
        {"rightwards into the side of the pillar", 3.2f, 2.0f, 4.8f, 2.0f, true, 4.0f, 2.0f},
        {"leftwards into the side of the pillar", 5.8f, 2.0f, 4.2f, 2.0f, true, 5.0f, 2.0f},
        {"over the top of the pillar", 3.5f, 3.5f, 5.5f, 3.5f, false, 0.0f, 0.0f},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        // No row expects a contact at this value, so finding it unchanged after a miss shows that
        // lineHit left both outputs alone.
        constexpr float kUntouched = 123.0f;
        float hitX = kUntouched;
        float hitY = kUntouched;
        // A wrong verdict ends the test here, before coordinates that would mean nothing are
        // compared.
        ASSERT_EQ(terrain.lineHit(c.x1, c.y1, c.x2, c.y2, &hitX, &hitY), c.hits);
        // The call without output pointers must reach the same verdict.
        EXPECT_EQ(terrain.lineHit(c.x1, c.y1, c.x2, c.y2), c.hits);
        if (c.hits) {
            EXPECT_NEAR(hitX, c.hitX, kTolerance);
            EXPECT_NEAR(hitY, c.hitY, kTolerance);
        } else {
            EXPECT_EQ(hitX, kUntouched);
            EXPECT_EQ(hitY, kUntouched);
        }
    }
}

// With 20 slices of width 1, x = 10 works out as index 20, one past the last. The path falls 15
// over half a unit and meets the top at 4 after 6 / 15 of its way, at x = 9.7.
TEST(TerrainLineHit, APathEndingExactlyAtTheTerrainsRightEndStaysInTheLastSlice) {
    const cTerrain terrain = groundWithCaveSlopeAndPillar();
    float hitX = 0.0f;
    float hitY = 0.0f;
    ASSERT_TRUE(terrain.lineHit(9.5f, 10.0f, 10.0f, -5.0f, &hitX, &hitY));
    EXPECT_GE(hitX, terrain.sliceLeft(19));
    EXPECT_LE(hitX, terrain.sliceRight(19));
    EXPECT_NEAR(hitY, 4.0f, kTolerance);
}

TEST(TerrainLineHit, TheContactLiesOnThePathWhateverItsAngle) {
    const cTerrain terrain = groundWithCaveSlopeAndPillar();
    constexpr float x1 = 2.5f;
    constexpr float y1 = 3.5f;
    // From x = 2.5 the ends span -4.5 to 9.5, inside the terrain's -10 to 10.
    constexpr float kLength = 7.0f;  // every path ends on the terrain
    int hits = 0;
    for (int step = 0; step <= 90; ++step) {
        // Steps are two degrees apart, swinging from level rightwards through straight down to
        // level leftwards.
        const float angle = static_cast<float>(step) * 3.14159265f / 90.0f;
        const float x2 = x1 + kLength * std::cos(angle);
        const float y2 = y1 - kLength * std::sin(angle);
        float hitX = 0.0f;
        float hitY = 0.0f;
        if (!terrain.lineHit(x1, y1, x2, y2, &hitX, &hitY)) {
            continue;
        }
        ++hits;
        SCOPED_TRACE(step);
        // The cross product of the path and the vector from its start to the contact; divided by
        // the path's length it is the contact's distance from the path's line.
        const float along = (x2 - x1) * (hitY - y1) - (y2 - y1) * (hitX - x1);
        EXPECT_NEAR(along / kLength, 0.0f, 1e-4f);
        // Zero distance from the line would also accept points beyond either end, so the contact's
        // x is held between the ends as well.
        EXPECT_GE(hitX, std::min(x1, x2) - kTolerance);
        EXPECT_LE(hitX, std::max(x1, x2) + kTolerance);
        EXPECT_LE(hitY, y1);
    }
    // Misses are skipped above, so this keeps the test from passing with nothing checked. Steps 21
    // to 69 end below the flat ground at -1, because 7 * sin(angle) exceeds 4.5 there, which makes
    // at least 49 hits.
    EXPECT_GT(hits, 45) << hits;
}

TEST(TerrainSlices, TileTheTerrainFromMinusWidthToWidth) {
    const cTerrain terrain = unitSliceTerrain();
    EXPECT_FLOAT_EQ(terrain.slicesPerUnit, 1.0f);
    EXPECT_FLOAT_EQ(terrain.sliceLeft(0), -10.0f);
    EXPECT_FLOAT_EQ(terrain.sliceRight(19), 10.0f);
    EXPECT_EQ(terrain.sliceAt(-10.0f), 0);
    EXPECT_EQ(terrain.sliceAt(0.5f), kMiddleSlice);
    EXPECT_EQ(terrain.sliceAt(9.999f), 19);
    EXPECT_NEAR(terrain.fractionAt(0.25f), 0.25f, kTolerance);
    // Left of zero the fraction still counts from the slice's left edge: -3.75 lies a quarter into
    // -4..-3. Truncating towards zero would measure from -3 instead.
    EXPECT_NEAR(terrain.fractionAt(-3.75f), 0.25f, kTolerance);
}

}  // namespace

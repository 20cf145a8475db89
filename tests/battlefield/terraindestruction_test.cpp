// Craters, loose ground that waits, falls and lands, and the earthquake's
// sinking, on small terrains laid out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <list>

#include "battlefield/terrain.h"
#include "handbuiltground.h"

namespace {

// For heights and colours that pass through square roots or repeated steps; values that should
// come out unchanged are compared more tightly.
constexpr float kTolerance = 1e-4f;

// The lower end of the circle's vertical chord at x, held at kFloor. x must lie within r of cx,
// else the root is not a number. For a circle at (0, 1) with radius 1.5, x = 0 gives -0.5 and x =
// 1 gives about -0.118.
float craterFloor(float cx, float cy, float r, float x) {
    return std::max(cy - std::sqrt(r * r - (x - cx) * (x - cx)), cTerrain::kFloor);
}

// The upper end of the same chord, with no clamp, since only the crater's bottom is held at
// kFloor.
float craterCeiling(float cx, float cy, float r, float x) {
    return cy + std::sqrt(r * r - (x - cx) * (x - cx));
}

// The shading of the fresh surface band at height y, for a band from top to bottom.
float bandRed(float y, float top, float bottom) {
    // Linear from olive at the top to yellow at the bottom: halfway down, red is 0.8 - 0.4 * 0.5 =
    // 0.6. The band must have some thickness, or this divides by zero.
    return kYellow.red + (kOlive.red - kYellow.red) * (y - bottom) / (top - bottom);
}

// The circle's lowest point, -0.5, stays inside the band, which ends at -1. So the band is only
// trimmed from above and keeps its glue to the bedrock.
TEST(TerrainCut, ABlastAboveTheGroundLowersTheTopsInsideItAndLoosensNothing) {
    cTerrain terrain = unitSliceTerrain();
    layFreshGround(terrain, 0.0f);
    terrain.cutCircle(0.0f, 1.0f, 1.5f);

    const float nearEdge = craterFloor(0.0f, 1.0f, 1.5f, 1.0f);  // at x = -1 and 1
    const float centre = craterFloor(0.0f, 1.0f, 1.5f, 0.0f);
    struct Tops {
        int slice;
        float left, right;
    };
    // Neighbouring slices share an edge, so their heights there must match. Slices 8 and 11 have
    // only their inner edge inside the circle and become slopes; 7 and 12 lie outside it.
    const Tops expected[] = {{7, 0.0f, 0.0f},        {8, 0.0f, nearEdge},  {9, nearEdge, centre},
                             {10, centre, nearEdge}, {11, nearEdge, 0.0f}, {12, 0.0f, 0.0f}};
    for (const Tops& tops : expected) {
        SCOPED_TRACE(tops.slice);
        ASSERT_EQ(terrain.slices[tops.slice].size(), 2u);
        const TerrainSegment& band = segmentAt(terrain, tops.slice, 0);
        EXPECT_NEAR(band.topLeft, tops.left, kTolerance);
        EXPECT_NEAR(band.topRight, tops.right, kTolerance);
        EXPECT_FLOAT_EQ(band.bottomLeft, -1.0f);
        EXPECT_FLOAT_EQ(band.bottomRight, -1.0f);
        EXPECT_TRUE(band.joinedBelow);
    }
    // The new surface keeps the colour the band had at that depth.
    EXPECT_NEAR(segmentAt(terrain, 9, 0).colourTopRight.red, bandRed(centre, 0.0f, -1.0f),
                kTolerance);
    EXPECT_FALSE(anythingLoose(terrain));

    // Taken after the cut, so the updates must leave the cut ground exactly as it was; a piece
    // wrongly set loose would show here.
    const cTerrain afterCut = terrain;
    terrain.update(0.5f);
    terrain.update(0.5f);
    EXPECT_TRUE(sameGround(terrain, afterCut));
}

// Thick shaded ground from 3 down to -8 in every slice.
cTerrain thickGround() {
    cTerrain terrain = unitSliceTerrain();
    for (auto& slice : terrain.slices) {
        slice.push_back(shadedEarth(3.0f, kBedrockBottom));
    }
    return terrain;
}

// The middle slice's edges, x = 0 and 1, are both 0.5 from the centre, so the hole there runs from
// -0.866 to 0.866 and the slice splits in two. The circle also reaches half a unit into each
// neighbour, but covers just one of its edges, and there the ground must stay whole.
TEST(TerrainCut, ABlastInsideThickGroundSplitsItAndTheUpperPartLandsOnTheCraterFloor) {
    cTerrain terrain = thickGround();
    const cTerrain untouched = terrain;
    terrain.cutCircle(0.5f, 0.0f, 1.0f);

    const float ceiling = craterCeiling(0.5f, 0.0f, 1.0f, 0.0f);
    const float floor = craterFloor(0.5f, 0.0f, 1.0f, 0.0f);
    const auto& slice = terrain.slices[kMiddleSlice];
    ASSERT_EQ(slice.size(), 2u);
    const TerrainSegment& upper = slice.front();
    const TerrainSegment& lower = slice.back();
    EXPECT_FLOAT_EQ(upper.topLeft, 3.0f);
    EXPECT_NEAR(upper.bottomLeft, ceiling, kTolerance);
    EXPECT_NEAR(upper.bottomRight, ceiling, kTolerance);
    EXPECT_NEAR(upper.colourBottomLeft.red, bandRed(ceiling, 3.0f, kBedrockBottom), kTolerance);
    EXPECT_FALSE(upper.joinedBelow);
    EXPECT_TRUE(upper.falling);
    EXPECT_FLOAT_EQ(upper.fallDelay, terrain.fallPause);
    EXPECT_NEAR(lower.topLeft, floor, kTolerance);
    EXPECT_NEAR(lower.topRight, floor, kTolerance);
    EXPECT_FALSE(lower.falling);
    for (int i : {kMiddleSlice - 1, kMiddleSlice + 1}) {
        EXPECT_EQ(terrain.slices[i].size(), 1u) << "slice " << i;
    }

    // It hangs for the pause first.
    const float step = 0.01f;
    // Stops half a step short of the pause, so that rounding in the running sum cannot add a step
    // in which the piece is already allowed to move.
    for (float waited = step; waited < terrain.fallPause - step / 2.0f; waited += step) {
        terrain.update(step);
        ASSERT_FLOAT_EQ(slice.front().topLeft, 3.0f);
    }
    ASSERT_TRUE(settle(terrain, 5.0f, step));

    ASSERT_EQ(slice.size(), 2u);
    EXPECT_TRUE(slice.front().joinedBelow);
    EXPECT_FLOAT_EQ(slice.front().bottomLeft, slice.back().topLeft);
    EXPECT_FLOAT_EQ(slice.front().bottomRight, slice.back().topRight);
    EXPECT_NEAR(slice.back().topLeft, floor, kTolerance);
    // The piece falls by the height of the hole, about 1.732, which brings its top from 3 to about
    // 1.268. Its thickness does not change.
    EXPECT_NEAR(slice.front().topLeft, 3.0f - (ceiling - floor), kTolerance);
    EXPECT_NEAR(terrain.surfaceBelow(0.5f, 100.0f), 3.0f - (ceiling - floor), kTolerance);
    for (int i : {kMiddleSlice - 1, kMiddleSlice + 1}) {
        EXPECT_TRUE(sameSegment(terrain.slices[i].front(), untouched.slices[i].front()));
    }
}

// At the middle slice's edges the hole runs from about -0.752 to -2.248. It takes the lower
// quarter of the band, which ended at -1, and the top of the bedrock, so the glued joint between
// them is gone while the surface stays closed.
TEST(TerrainCut, ABlastUnderTheSurfaceBandFreesTheBandWhichFallsOntoTheCraterFloor) {
    cTerrain terrain = unitSliceTerrain();
    layFreshGround(terrain, 0.0f);
    terrain.cutCircle(0.5f, -1.5f, 0.9f);

    const auto& slice = terrain.slices[kMiddleSlice];
    ASSERT_EQ(slice.size(), 2u);
    const TerrainSegment& band = slice.front();
    EXPECT_FALSE(band.joinedBelow);
    EXPECT_TRUE(band.falling);
    EXPECT_NEAR(band.bottomLeft, craterCeiling(0.5f, -1.5f, 0.9f, 0.0f), kTolerance);
    EXPECT_NEAR(slice.back().topLeft, craterFloor(0.5f, -1.5f, 0.9f, 0.0f), kTolerance);
    EXPECT_FALSE(slice.back().falling);

    ASSERT_TRUE(settle(terrain, 5.0f));
    EXPECT_TRUE(slice.front().joinedBelow);
    EXPECT_FLOAT_EQ(slice.front().bottomLeft, slice.back().topLeft);
    EXPECT_FLOAT_EQ(slice.front().bottomRight, slice.back().topRight);
}

TEST(TerrainCut, TheCraterFloorNeverLiesBelowMinusSeven) {
    struct Blast {
        const char* what;
        float x, y, radius;
    };
    // The ground is only two units thick here, from -6 to -8. At the middle slice's edges the
    // second and third circles end at about -6.04 and -6.01, leaving a thin roof that has to come
    // down; the last one stays below -8 altogether.
    const Blast blasts[] = {
        {"centred at the screen's bottom edge", 0.5f, -7.5f, 2.0f},
        {"centred under the screen", 0.5f, -9.0f, 3.0f},
        {"huge, centred far under the screen", 0.5f, -20.0f, 14.0f},
        {"wholly under the ground's bottom", 0.5f, -12.0f, 1.0f},
    };
    for (const Blast& blast : blasts) {
        SCOPED_TRACE(blast.what);
        cTerrain terrain = unitSliceTerrain();
        layFreshGround(terrain, -6.0f);
        terrain.cutCircle(blast.x, blast.y, blast.radius);
        ASSERT_TRUE(settle(terrain, 10.0f));
        for (const auto& slice : terrain.slices) {
            for (const TerrainSegment& segment : slice) {
                EXPECT_GE(segment.topLeft, cTerrain::kFloor);
                EXPECT_GE(segment.topRight, cTerrain::kFloor);
                EXPECT_GE(segment.topLeft, segment.bottomLeft);
                EXPECT_GE(segment.topRight, segment.bottomRight);
            }
            EXPECT_FLOAT_EQ(slice.back().bottomLeft, kBedrockBottom);
        }
    }
    // The first blast again, for an exact result: at the slice's edges it reaches from about
    // -5.56, above the surface, to -9.44, so what remains must be level at kFloor across the
    // slice.
    cTerrain terrain = unitSliceTerrain();
    layFreshGround(terrain, -6.0f);
    terrain.cutCircle(0.5f, -7.5f, 2.0f);
    EXPECT_FLOAT_EQ(terrain.surfaceBelow(0.0f, 100.0f), cTerrain::kFloor);
    EXPECT_FLOAT_EQ(terrain.surfaceBelow(0.9f, 100.0f), cTerrain::kFloor);
}

// Two blasts met in long random battles, on ground squeezed near the floor:
// one reaches under a glued band at one edge where the circle lies wholly
// beneath the floor, the other cuts away a thin segment and reaches through
// the ground under it as well.
TEST(TerrainCut, BlastsNearTheFloorLeaveNoGroundInsideOrUpsideDown) {
    struct Blast {
        const char* what;
        int slice;
        std::list<TerrainSegment> ground;  // from the top
        float x, y, radius;
    };
    // In both grounds the bottoms of one segment equal the tops of the next to the last digit, so
    // there is no gap or overlap before the blast.
    TerrainSegment band = gluedBelow(earth(-6.3664813f, -6.6074114f, -6.8599782f, -6.9404802f));
    band.colourTopLeft = band.colourTopRight = kOlive;
    const Blast blasts[] = {
        {"under a band whose far edge is beneath the floor",
         28,
         {band, bedrock(-6.8599782f, -6.9404802f)},
         -8.2419586f,
         -7.7403698f,
         1.4132353f},
        {"through a thin segment and the earth under it",
         156,
         {gluedBelow(earth(-6.0469365f, -5.6272707f, -6.1942754f, -6.1147933f)),
          gluedBelow(earth(-6.1942754f, -6.1147933f, -6.4423757f, -6.4098024f)),
          bedrock(-6.4423757f, -6.4098024f)},
         -3.1142998f,
         -6.2230101f,
         0.7433264f},
    };
    for (const Blast& blast : blasts) {
        SCOPED_TRACE(blast.what);
        TerrainSettings settings;
        settings.slices = 400;
        cTerrain terrain(settings);
        layBedrock(terrain, -6.0f);
        terrain.slices[blast.slice] = blast.ground;
        terrain.cutCircle(blast.x, blast.y, blast.radius);
        // The first pass checks the order right after the cut, the second once the ground has
        // settled. Equal heights are allowed, so segments may touch or shrink to no thickness at
        // an edge.
        for (int pass = 0; pass < 2; ++pass) {
            const auto& slice = terrain.slices[blast.slice];
            for (auto s = slice.begin(); s != slice.end(); ++s) {
                EXPECT_GE(s->topLeft, s->bottomLeft);
                EXPECT_GE(s->topRight, s->bottomRight);
                if (std::next(s) != slice.end()) {
                    EXPECT_GE(s->bottomLeft, std::next(s)->topLeft);
                    EXPECT_GE(s->bottomRight, std::next(s)->topRight);
                }
            }
            ASSERT_TRUE(settle(terrain, 5.0f));
        }
    }
}

// At the slice's edges the circle runs from about 2.94 to -0.94. That swallows the lump and stays
// clear of the bedrock at -3, and the lump must be gone without any update.
TEST(TerrainCut, GroundCutToNothingIsRemovedAtOnce) {
    cTerrain terrain = unitSliceTerrain();
    layBedrock(terrain, -3.0f);
    terrain.slices[kMiddleSlice].push_front(flatEarth(1.0f, 0.9f));
    terrain.cutCircle(0.5f, 1.0f, 2.0f);
    ASSERT_EQ(terrain.slices[kMiddleSlice].size(), 1u);
    EXPECT_FLOAT_EQ(terrain.slices[kMiddleSlice].front().topLeft, -3.0f);
}

TEST(TerrainCut, GroundWhoseSupportIsCutAwayComesDownOntoTheGroundBelow) {
    // Squeezed against the floor by earthquakes: a ledge rests on a thin wedge
    // of earth that itself rests on bedrock; only the wedge is in the blast.
    cTerrain terrain = unitSliceTerrain();
    layBedrock(terrain, -2.0f);
    auto& slice = terrain.slices[kMiddleSlice];
    slice.clear();
    slice.push_back(gluedBelow(shadedEarth(-5.0f, -5.0f)));
    slice.back().bottomLeft = -7.0f;
    slice.back().bottomRight = -6.0f;
    // The wedge has no thickness at its left edge and half a unit at its right. The circle misses
    // the left edge, x = 0, and at x = 1 spans -5.7 to -6.7, which covers the wedge's -6 to -6.5.
    slice.push_back(earth(-7.0f, -6.0f, -7.0f, -6.5f));
    slice.push_back(bedrock(-7.0f, -6.5f));

    terrain.cutCircle(1.0f, -6.2f, 0.5f);
    ASSERT_EQ(slice.size(), 2u);
    // A slice is a std::list, so this reference keeps to its segment while others come and go. It
    // holds only as long as the ledge itself is not removed.
    const TerrainSegment& ledge = slice.front();
    EXPECT_FALSE(ledge.joinedBelow) << "the ledge must not hang glued over the gap";
    EXPECT_TRUE(ledge.falling);
    EXPECT_FALSE(slice.back().falling);

    ASSERT_TRUE(settle(terrain, 5.0f));
    EXPECT_FLOAT_EQ(ledge.bottomLeft, slice.back().topLeft);
    EXPECT_FLOAT_EQ(ledge.bottomRight, slice.back().topRight);
    EXPECT_TRUE(ledge.joinedBelow);
}

TEST(TerrainCut, ASecondBlastOnWaitingGroundDoesNotRestartItsWait) {
    cTerrain terrain = thickGround();
    terrain.cutCircle(0.5f, 0.0f, 1.0f);
    // Shorter than the pause, so the part has used up some of its wait but still hangs where the
    // cut left it.
    terrain.update(0.05f);
    const float waitLeft = terrain.slices[kMiddleSlice].front().fallDelay;
    ASSERT_LT(waitLeft, terrain.fallPause);

    // A second, smaller hole inside the hanging part splits it again.
    terrain.cutCircle(0.5f, 1.5f, 0.8f);
    const auto& slice = terrain.slices[kMiddleSlice];
    ASSERT_EQ(slice.size(), 3u);
    for (auto part = slice.begin(); part != std::prev(slice.end()); ++part) {
        EXPECT_TRUE(part->falling);
        EXPECT_FLOAT_EQ(part->fallDelay, waitLeft);
    }
    EXPECT_FALSE(slice.back().falling);
}

// Compares exactly, and each blast gets a new copy of the generated ground, so one case cannot
// disturb the next.
TEST(TerrainCut, CirclesBesideTheTerrainChangeNothing) {
    const cTerrain generated(TerrainSettings{}, 12.345);
    struct Blast {
        const char* what;
        float x, y, radius;
    };
    const float nothing = std::numeric_limits<float>::quiet_NaN();
    // The immense and the undefined centres matter because converting such a float to an integer
    // slice number is undefined in C++, so they need turning away beforehand. The radius of -1
    // matters because its square is that of a real circle.
    const Blast blasts[] = {
        {"well left of the terrain", -14.0f, 0.0f, 2.0f},
        {"well right of the terrain", 14.0f, 0.0f, 2.0f},
        {"just left of the left end", -11.5f, 0.0f, 0.4f},
        {"just right of the right end", 11.4f, 0.0f, 0.3f},
        {"immensely far right", 1.0e30f, 0.0f, 5.0f},
        {"immensely far left", -1.0e30f, 0.0f, 5.0f},
        {"a circle of no size", 0.0f, 0.0f, -1.0f},
        {"a circle with no centre", nothing, 0.0f, 1.0f},
    };
    for (const Blast& blast : blasts) {
        SCOPED_TRACE(blast.what);
        cTerrain terrain = generated;
        terrain.cutCircle(blast.x, blast.y, blast.radius);
        EXPECT_TRUE(sameGround(terrain, generated));
    }
}

// The ground slopes from 0 to -2 and the piece's underside starts level at 1, so the left edge has
// 1 unit to fall and the right edge 3. Each edge keeps its thickness of 1, which puts the tops at
// 1 and -1 in the end.
TEST(TerrainSettling, AFallingPieceWhoseLeftEdgeLandsFirstTiltsUntilItsRightEdgeLands) {
    cTerrain terrain = unitSliceTerrain();
    layBedrock(terrain, -2.0f);
    auto& slice = terrain.slices[kMiddleSlice];
    slice.front() = bedrock(0.0f, -2.0f);
    slice.push_front(loose(shadedEarth(2.0f, 1.0f)));
    const TerrainSegment& piece = slice.front();

    const float step = 0.01f;
    int steps = 0;
    // The exact comparison relies on a landing edge taking the ground's height itself rather than
    // stopping near it. The step limit ends the loop if that does not happen, and the assertion
    // after it then fails.
    while (piece.bottomLeft != 0.0f && steps++ < 1000) {
        terrain.update(step);
    }
    ASSERT_FLOAT_EQ(piece.bottomLeft, 0.0f);
    EXPECT_GT(piece.bottomRight, -2.0f);
    EXPECT_TRUE(piece.falling);

    const float rightWhenLeftLanded = piece.bottomRight;
    terrain.update(step);
    terrain.update(step);
    EXPECT_FLOAT_EQ(piece.bottomLeft, 0.0f);
    EXPECT_LT(piece.bottomRight, rightWhenLeftLanded);

    ASSERT_TRUE(settle(terrain, 5.0f, step));
    EXPECT_FLOAT_EQ(piece.bottomLeft, 0.0f);
    EXPECT_FLOAT_EQ(piece.bottomRight, -2.0f);
    EXPECT_NEAR(piece.topLeft, 1.0f, kTolerance);
    EXPECT_NEAR(piece.topRight, -1.0f, kTolerance);
    EXPECT_TRUE(piece.joinedBelow);
}

// The upper piece starts at speed 10 and the lower one at rest, with half a unit between them, so
// they meet long before the lower one has fallen its 6.5 units to the bedrock.
TEST(TerrainSettling, APieceLandingOnAStillFallingPieceFallsOnWithIt) {
    cTerrain terrain = unitSliceTerrain();
    layBedrock(terrain, -6.0f);
    auto& slice = terrain.slices[kMiddleSlice];
    slice.push_front(loose(shadedEarth(1.5f, 0.5f)));
    slice.push_front(loose(shadedEarth(3.0f, 2.0f), 0.0f, 10.0f));
    // Both pieces are shaded, so landing glues them on. Plain earth may be melted into what it
    // lands on, and a reference to a segment removed that way would dangle.
    const TerrainSegment& upper = slice.front();
    const TerrainSegment& lower = *std::next(slice.begin());

    const float step = 0.01f;
    int steps = 0;
    while (!upper.joinedBelow && steps++ < 1000) {
        terrain.update(step);
    }
    ASSERT_TRUE(upper.joinedBelow);
    EXPECT_TRUE(upper.falling);
    // Speed and delay must be exactly equal, as any difference would pull the two pieces apart
    // again in later steps.
    EXPECT_EQ(upper.fallSpeed, lower.fallSpeed);
    EXPECT_EQ(upper.fallDelay, lower.fallDelay);
    EXPECT_FLOAT_EQ(upper.bottomLeft, lower.topLeft);

    // From now on they move as one.
    for (int i = 0; i < 20; ++i) {
        terrain.update(step);
        ASSERT_FLOAT_EQ(upper.bottomLeft, lower.topLeft);
        ASSERT_FLOAT_EQ(upper.bottomRight, lower.topRight);
    }
    ASSERT_TRUE(settle(terrain, 5.0f, step));
    EXPECT_FLOAT_EQ(lower.bottomLeft, -6.0f);
    EXPECT_FLOAT_EQ(upper.bottomLeft, lower.topLeft);
}

TEST(TerrainSettling, PlainEarthMeltsIntoTheGroundItLandsOnWhileShadedGroundIsGluedOn) {
    struct Landing {
        const char* what;
        std::list<TerrainSegment> pieces;  // from the top, the first loose
        std::size_t segmentsAfter;
        float surfaceAfter;
        bool topGluedAfter;
    };
    // The bedrock's top is at 0, so the surface ends at the total thickness of what falls: 1, 1
    // and 2. In the third case only the band is marked loose; the earth glued under it belongs to
    // the same chain and comes along. In the first case the bedrock itself ends up on top, and it
    // is glued to nothing.
    const Landing landings[] = {
        {"a lump of plain earth melts in", {loose(flatEarth(3.0f, 2.0f))}, 1, 1.0f, false},
        {"a lump of the shaded surface band is glued on",
         {loose(shadedEarth(3.0f, 2.0f))},
         2,
         1.0f,
         true},
        {"fresh ground: its earth melts in and its band is glued on",
         {loose(gluedBelow(shadedEarth(4.0f, 3.0f))), flatEarth(3.0f, 2.0f)},
         2,
         2.0f,
         true},
    };
    for (const Landing& landing : landings) {
        SCOPED_TRACE(landing.what);
        cTerrain terrain = unitSliceTerrain();
        layBedrock(terrain, 0.0f);
        auto& slice = terrain.slices[kMiddleSlice];
        slice.insert(slice.begin(), landing.pieces.begin(), landing.pieces.end());
        ASSERT_TRUE(settle(terrain, 5.0f));
        EXPECT_EQ(slice.size(), landing.segmentsAfter);
        EXPECT_NEAR(terrain.surfaceBelow(0.5f, 100.0f), landing.surfaceAfter, kTolerance);
        EXPECT_EQ(slice.front().joinedBelow, landing.topGluedAfter);
        EXPECT_FLOAT_EQ(slice.back().bottomLeft, kBedrockBottom);
    }
}

// The band starts at -6.5 and loses 0.2 a step: -6.7, -6.9, and from the third step on it is held
// at kFloor. The ledge is far above that limit, so both its edges sink by the full 1.2, its top
// from 2 to 0.8.
TEST(TerrainSink, AllTopsFallByTheSameAmountUntilTheyReachMinusSeven) {
    cTerrain terrain = unitSliceTerrain();
    layFreshGround(terrain, -6.5f);
    terrain.slices[kMiddleSlice].push_front(shadedEarth(2.0f, 1.0f));  // a ledge over a gap
    const TerrainSegment& ledge = terrain.slices[kMiddleSlice].front();
    const TerrainSegment& band = segmentAt(terrain, 3, 0);
    const TerrainSegment& below = segmentAt(terrain, 3, 1);
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(step);
        terrain.sink(0.2f);
        // Computed from the step number while the terrain adds up its own steps, hence the
        // tolerance in the comparisons below.
        const float sunk = 0.2f * static_cast<float>(step);
        EXPECT_NEAR(band.topLeft, std::max(-6.5f - sunk, cTerrain::kFloor), kTolerance);
        EXPECT_NEAR(band.topRight, std::max(-6.5f - sunk, cTerrain::kFloor), kTolerance);
        EXPECT_NEAR(ledge.topLeft, 2.0f - sunk, kTolerance);
        EXPECT_NEAR(ledge.bottomRight, 1.0f - sunk, kTolerance);
        // Squeezed against the floor, the band never pushes into the earth under it.
        EXPECT_EQ(band.bottomLeft, below.topLeft);
        EXPECT_GE(band.topLeft, band.bottomLeft);
        EXPECT_FLOAT_EQ(below.bottomLeft, kBedrockBottom);
    }
    // Sinking moves the ledge but does not set it loose, even though it hangs over a gap.
    EXPECT_FALSE(anythingLoose(terrain));
}

}  // namespace

// A long battle on a generated landscape: many random blasts, earthquakes
// and frames of settling. Whatever happens, the ground keeps its shape rules
// and in the end all loose ground comes to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "battlefield/terrain.h"
#include "handbuiltground.h"

namespace {

struct EdgeTops {
    float left = 0.0f;
    float right = 0.0f;
};

// The lowest segment's tops as the generation left them. Under a valley
// deeper than -6 the earth below the surface band starts below -7; a crater
// can lay such earth bare and loose ground can come to rest on it, so only
// there may a top lie below the crater floor, and never below that earth.
std::vector<EdgeTops> lowestGeneratedTops(const cTerrain& terrain) {
    std::vector<EdgeTops> tops;
    for (const auto& slice : terrain.slices) {
        tops.push_back({slice.back().topLeft, slice.back().topRight});
    }
    return tops;
}

int looseChains(const cTerrain& terrain) {
    int count = 0;
    for (const auto& slice : terrain.slices) {
        bool chainStarts = true;
        for (const TerrainSegment& segment : slice) {
            if (chainStarts && segment.falling) {
                ++count;
            }
            chainStarts = !segment.joinedBelow;
        }
    }
    return count;
}

bool allowedTop(float top, float generated) {
    return top >= std::min(cTerrain::kFloor, generated);
}

::testing::AssertionResult keepsItsShape(const cTerrain& terrain,
                                         const std::vector<EdgeTops>& generated) {
    for (int i = 0; i < terrain.sliceCount; ++i) {
        const auto& slice = terrain.slices[i];
        if (slice.empty()) {
            return ::testing::AssertionFailure() << "slice " << i << " is empty";
        }
        int index = 0;
        bool lowestChainLoose = false;
        bool chainStarts = true;
        for (auto s = slice.begin(); s != slice.end(); ++s, ++index) {
            std::ostringstream where;
            where << "slice " << i << " segment " << index << " of " << slice.size();
            const bool lowest = std::next(s) == slice.end();
            if (s->topLeft < s->bottomLeft || s->topRight < s->bottomRight) {
                return ::testing::AssertionFailure() << where.str() << " is upside down";
            }
            if (!allowedTop(s->topLeft, generated[i].left) ||
                !allowedTop(s->topRight, generated[i].right)) {
                return ::testing::AssertionFailure()
                       << where.str() << " has its top below the floor: " << s->topLeft << ", "
                       << s->topRight;
            }
            if (!lowest) {
                const TerrainSegment& below = *std::next(s);
                if (s->bottomLeft < below.topLeft || s->bottomRight < below.topRight) {
                    return ::testing::AssertionFailure() << where.str() << " overlaps the next";
                }
            }
            if (chainStarts) {
                lowestChainLoose = s->falling;
            }
            chainStarts = !s->joinedBelow;
            if (lowest && (s->bottomLeft > cTerrain::kScreenBottom ||
                           s->bottomRight > cTerrain::kScreenBottom)) {
                return ::testing::AssertionFailure()
                       << where.str() << " is lowest but ends above the screen's bottom";
            }
        }
        if (lowestChainLoose) {
            return ::testing::AssertionFailure() << "slice " << i << " has a loose lowest chain";
        }
    }
    return ::testing::AssertionSuccess();
}

// One round's worth of random events on a fresh landscape; answers how many
// blasts loosened ground.
int fightOver(cTerrain& terrain, std::mt19937& random) {
    const std::vector<EdgeTops> generated = lowestGeneratedTops(terrain);
    EXPECT_TRUE(keepsItsShape(terrain, generated));

    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    std::uniform_real_distribution<float> frameTime(0.002f, 0.05f);
    std::uniform_real_distribution<float> blastX(-12.0f, 12.0f);
    std::uniform_real_distribution<float> blastY(-9.0f, 6.0f);
    std::uniform_real_distribution<float> blastRadius(0.05f, 1.5f);
    std::uniform_real_distribution<float> depthUnderSurface(-1.0f, 3.0f);
    std::uniform_real_distribution<float> quake(0.0f, 0.02f);

    int loosenedByBlasts = 0;
    for (int step = 0; step < 800; ++step) {
        const float roll = chance(random);
        std::ostringstream what;
        if (roll < 0.3f) {
            // Most blasts go off where shells meet the ground, some anywhere.
            const float x = blastX(random);
            const float y = roll < 0.2f
                                ? terrain.surfaceBelow(x, 100.0f) - depthUnderSurface(random)
                                : blastY(random);
            const float r = blastRadius(random);
            what << "blast at (" << x << ", " << y << ") radius " << r;
            const int looseBefore = looseChains(terrain);
            terrain.cutCircle(x, y, r);
            if (looseChains(terrain) > looseBefore) {
                ++loosenedByBlasts;
            }
        } else if (roll < 0.32f) {
            const float amount = quake(random);
            what << "sinking by " << amount;
            terrain.sink(amount);
        } else {
            const float dt = frameTime(random);
            what << "frame of " << dt << " s";
            terrain.update(dt);
        }
        const ::testing::AssertionResult shape = keepsItsShape(terrain, generated);
        if (!shape) {
            ADD_FAILURE() << shape.message() << " after step " << step << ", " << what.str();
            return loosenedByBlasts;
        }
    }
    EXPECT_TRUE(settle(terrain, 60.0f, 0.02f));
    EXPECT_TRUE(keepsItsShape(terrain, generated));
    return loosenedByBlasts;
}

TEST(TerrainProperties, ManyBlastsQuakesAndFramesKeepTheGroundInShapeAndItComesToRest) {
    std::mt19937 random(20240611u);
    int loosenedByBlasts = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        TerrainSettings settings;
        settings.slices = 400;
        cTerrain terrain(settings, 314.159 + round);
        loosenedByBlasts += fightOver(terrain, random);
    }
    // The battles did hollow out ground, not just scrape the surface.
    EXPECT_GT(loosenedByBlasts, 200) << loosenedByBlasts;
}

}  // namespace

// A new round's landscape: the settings it is raised from, its hills drawn
// from the round's generator, and the shape of the fresh ground.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battlefield/random.h"
#include "battlefield/terrain.h"
#include "handbuiltground.h"
#include "platform/inifile.h"

namespace {

// The landscape's surface heights at the slice edges, worked out from the
// game's rules for hills, separately from the terrain itself.
std::vector<float> expectedSurface(int slices, double seed) {
    // Seeds count in thousandths, so 8.25 starts the generator at 8250. Going through long long
    // lets a value beyond 32 bits wrap round; converting the double straight to 32 bits would be
    // undefined.
    cRandom random(static_cast<std::uint32_t>(static_cast<long long>(std::trunc(seed * 1000.0))));
    std::vector<float> raw(slices + 1, -7.0f);
    for (int hill = 0; hill < 18; ++hill) {
        // The four draws of a hill must keep this order. With ten slices the centre falls in -5 to
        // 16 while the edges run from 0 to 10, so a hill can peak off the field and show only a
        // flank.
        const int centre = static_cast<int>(random.next() % (2 * slices + 2)) - (slices + 1) / 2;
        const float height = static_cast<float>(random.next() % 1000) * 0.0033333334f;
        const int halfWidth = static_cast<int>(random.next() % ((slices + 1) / 2)) + 3;
        // The half width is at least 3, so the divisor is never zero; a half width of 7 allows a
        // flat top of 0 or 1.
        const int flatTop = static_cast<int>(random.next() % (halfWidth / 3));
        for (int i = 0; i <= slices; ++i) {
            const int d = std::abs(centre - i);
            if (d < flatTop) {
                raw[i] += height;
            } else if (d < halfWidth) {
                // The slope starts at full height where the flat top ends and stops short of zero.
                // With half width 6 and flat top 1, distance 1 gives 6/6, distance 5 gives 2/6 and
                // distance 6 nothing.
                raw[i] += height * static_cast<float>(halfWidth + flatTop - d) /
                          static_cast<float>(halfWidth);
            }
            raw[i] = std::min(raw[i], 5.0f);
        }
    }
    std::vector<float> surface = raw;
    // Averages 21 heights, reading raw and writing surface so that no average feeds the next. Ten
    // slices leave the loop empty; 300 smooth edges 10 to 289 and keep the outer ones raw.
    for (int i = 10; i <= slices - 11; ++i) {
        float sum = 0.0f;
        for (int j = i - 10; j <= i + 10; ++j) {
            sum += raw[j];
        }
        surface[i] = sum * 0.04761905f;
    }
    return surface;
}

TerrainSettings withSlices(int slices) {
    TerrainSettings settings;
    settings.slices = slices;
    return settings;
}

// Slice k lies between edges k and k + 1, so the list must hold one height more than there are
// slices, and neighbours are held to the same height at their shared edge.
void expectSurface(const cTerrain& terrain, const std::vector<float>& surface) {
    for (int k = 0; k < terrain.sliceCount; ++k) {
        SCOPED_TRACE(k);
        const TerrainSegment& top = terrain.slices[k].front();
        EXPECT_FLOAT_EQ(top.topLeft, surface[k]);
        EXPECT_FLOAT_EQ(top.topRight, surface[k + 1]);
    }
}

TEST(TerrainGeneration, WithTenSlicesTheHillsAreNotSmoothedAndStayBetweenMinusSevenAndFive) {
    for (const double seed : {0.0, 1.5, 93.217, 4711.0}) {
        SCOPED_TRACE(seed);
        const cTerrain terrain(withSlices(10), seed);
        const std::vector<float> surface = expectedSurface(10, seed);
        expectSurface(terrain, surface);
        for (const float height : surface) {
            EXPECT_GE(height, -7.0f);
            EXPECT_LE(height, 5.0f);
        }
    }
}

TEST(TerrainGeneration, WithManySlicesTheInnerHillsAreSmoothed) {
    const cTerrain terrain(withSlices(300), 27.5);
    expectSurface(terrain, expectedSurface(300, 27.5));
}

// Eighteen hills at four draws each use 72 numbers, so the round's generator must give the 73rd
// next. A constructor that worked on a copy of the generator, or drew once more or less, would
// fail here.
TEST(TerrainGeneration, LeavesTheGeneratorWhereTheRoundStartShuffleExpectsIt) {
    cRandom roundGenerator(8250);
    const cTerrain terrain(withSlices(40), roundGenerator);
    cRandom fourDrawsAHill(8250);
    for (int draw = 0; draw < 18 * 4; ++draw) {
        fourDrawsAHill.next();
    }
    EXPECT_EQ(roundGenerator.next(), fourDrawsAHill.next());
    expectSurface(terrain, expectedSurface(40, 8.25));
}

TEST(TerrainGeneration, TheSameSeedGivesTheSameLandscapeAndAnotherSeedAnotherOne) {
    const cTerrain first(withSlices(200), 61.003);
    const cTerrain again(withSlices(200), 61.003);
    const cTerrain other(withSlices(200), 61.004);
    EXPECT_TRUE(sameGround(first, again));
    EXPECT_FALSE(sameGround(first, other));
}

TEST(TerrainGeneration, EverySliceStartsAsOneRestingChainOfAShadedBandOverEarth) {
    for (const double seed : {3.0, 77.7, 1234.5}) {
        SCOPED_TRACE(seed);
        const cTerrain terrain(withSlices(120), seed);
        for (const auto& slice : terrain.slices) {
            ASSERT_FALSE(slice.empty());
            const TerrainSegment& band = slice.front();
            EXPECT_FLOAT_EQ(band.bottomLeft, band.topLeft - 1.0f);
            EXPECT_FLOAT_EQ(band.bottomRight, band.topRight - 1.0f);
            EXPECT_EQ(band.colourTopLeft, kOlive);
            EXPECT_EQ(band.colourTopRight, kOlive);
            EXPECT_EQ(band.colourBottomLeft, kYellow);
            EXPECT_EQ(band.colourBottomRight, kYellow);
            EXPECT_FALSE(band.falling);
            // With surface corners at -6.4 and -6.6 the band's bottom corners are -7.4 and -7.6;
            // one is above -7.5, so earth must follow. A surface at -7 puts the bottom at -8, and
            // the band stands alone.
            const bool bandEndsOnScreen = band.bottomLeft > -7.5f || band.bottomRight > -7.5f;
            // Stops the test on a wrong count, since back() of a lone band would be the band
            // itself.
            ASSERT_EQ(slice.size(), bandEndsOnScreen ? 2u : 1u);
            EXPECT_EQ(band.joinedBelow, bandEndsOnScreen);
            if (bandEndsOnScreen) {
                const TerrainSegment& earthBelow = slice.back();
                EXPECT_EQ(earthBelow.topLeft, band.bottomLeft);
                EXPECT_EQ(earthBelow.topRight, band.bottomRight);
                EXPECT_FLOAT_EQ(earthBelow.bottomLeft, -8.0f);
                EXPECT_FLOAT_EQ(earthBelow.bottomRight, -8.0f);
                EXPECT_EQ(earthBelow.colourTopLeft, kYellow);
                EXPECT_EQ(earthBelow.colourBottomRight, kYellow);
                EXPECT_FALSE(earthBelow.joinedBelow);
            }
        }
    }
}

class TerrainSettingsFile : public ::testing::Test {
protected:
    ~TerrainSettingsFile() override {
        // The error_code form reports a failure instead of throwing out of the destructor, so a
        // file that was never written does no harm.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    cIniFile settingsWith(const std::string& terrainLines) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the ini file is read. Opening the path again empties it, which lets one test
        // write case after case.
        std::ofstream(path) << "[Terrain]\n" << terrainLines;
        return cIniFile(path.string());
    }

    // The process id keeps test processes running side by side off each other's file.
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                                       ("terrain-options-" + std::to_string(getpid()) + ".ini");
};

TEST_F(TerrainSettingsFile, AreReadWithTheirDefaultsAndBadValuesFallBack) {
    struct Case {
        const char* lines;
        int slices;
        float width, fallPause, fallAcceleration;
    };
    const Case cases[] = {
        {"", 10, 11.0f, 0.1f, 5.0f},
        {"Slices = 300\nWidth = 12.5\nFallPause = 0.25\nFallAcceleration = 2\n", 300, 12.5f, 0.25f,
         2.0f},
        {"Slices = 11\n", 11, 11.0f, 0.1f, 5.0f},
        {"Slices = 1\nWidth = 0\n", 10, 11.0f, 0.1f, 5.0f},
        {"Slices = -4\nWidth = -3\n", 10, 11.0f, 0.1f, 5.0f},
        {"Slices = many\nWidth = wide\n", 10, 11.0f, 0.1f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        cRandom random(5000);
        const cTerrain terrain(settingsWith(c.lines), random);
        EXPECT_EQ(terrain.sliceCount, c.slices);
        EXPECT_EQ(terrain.slices.size(), static_cast<std::size_t>(c.slices));
        EXPECT_FLOAT_EQ(terrain.width, c.width);
        EXPECT_FLOAT_EQ(terrain.fallPause, c.fallPause);
        EXPECT_FLOAT_EQ(terrain.fallAcceleration, c.fallAcceleration);
        // Integer halving drops the odd slice: 11 slices over a width of 11 give 5 / 11, the same
        // as 10 slices.
        EXPECT_FLOAT_EQ(terrain.slicesPerUnit, static_cast<float>(c.slices / 2) / c.width);
        for (const auto& slice : terrain.slices) {
            EXPECT_FALSE(slice.empty());
        }
    }
}

TEST_F(TerrainSettingsFile, GiveTheSameLandscapeAsTheSameValuesGivenDirectly) {
    cRandom random(42042);
    const cTerrain fromFile(settingsWith("Slices = 64\nWidth = 10.5\n"), random);
    TerrainSettings settings;
    settings.slices = 64;
    settings.width = 10.5f;
    const cTerrain direct(settings, 42.042);
    EXPECT_TRUE(sameGround(fromFile, direct));
}

}  // namespace

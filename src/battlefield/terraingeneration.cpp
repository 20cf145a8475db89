// Raising a new landscape: hills drawn from the round's seeded generator,
// smoothed, and laid into the slices as one chain each. Only the seeded
// constructor calls it, at every round start.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battlefield/random.h"
#include "battlefield/terrain.h"

namespace {

// Generation: 18 hills of random place, height and width raised over a
// valley at the crater floor, then (with enough slices) smoothed.
constexpr int kHillCount = 18;
constexpr int kHillHeightSteps = 1000;
constexpr float kHillHeightStep = 0.0033333334f;  // the highest hill is just under 3.33
constexpr int kNarrowestHill = 3;                 // half-width in points
constexpr float kHighestGround = 5.0f;
constexpr int kSmoothingReach = 10;              // points on each side of the averaged one
constexpr float kSmoothingWeight = 0.04761905f;  // one 21st
constexpr float kSurfaceBandDepth = 1.0f;
constexpr float kDeepestGround = -8.0f;
constexpr TerrainColour kSurfaceColour{0.4f, 0.4f, 0.0f};  // dark olive
constexpr TerrainColour kEarthColour{0.8f, 0.8f, 0.0f};    // yellow

// The draws of one hill happen in exactly this order, one statement each, so
// that a seed always gives the same landscape (and the round-start shuffle,
// which draws next, the same order of tanks).
void raiseHill(std::vector<float>& heights, cRandom& random) {
    const int pointCount = static_cast<int>(heights.size());
    const int slices = pointCount - 1;
    const int centre = random.below(2 * slices + 2) - (slices + 1) / 2;
    const float height = static_cast<float>(random.below(kHillHeightSteps)) * kHillHeightStep;
    const int halfWidth = random.below((slices + 1) / 2) + kNarrowestHill;
    const int flatTop = random.below(halfWidth / 3);
    for (int i = 0; i < pointCount; ++i) {
        const int distance = std::abs(centre - i);
        if (distance < flatTop) {
            heights[i] += height;
        } else if (distance < halfWidth) {
            // The flank steps down to nothing at the half-width on purpose.
            heights[i] += height * static_cast<float>(halfWidth + flatTop - distance) /
                          static_cast<float>(halfWidth);
        }
        heights[i] = std::min(heights[i], kHighestGround);
    }
}

// Only points with ten neighbours on each side are averaged; narrow terrains
// keep their raw hills.
std::vector<float> smoothed(const std::vector<float>& heights) {
    std::vector<float> result = heights;
    const int slices = static_cast<int>(heights.size()) - 1;
    for (int i = kSmoothingReach; i < slices - kSmoothingReach; ++i) {
        float sum = 0.0f;
        for (int j = i - kSmoothingReach; j <= i + kSmoothingReach; ++j) {
            sum += heights[j];
        }
        result[i] = sum * kSmoothingWeight;
    }
    return result;
}

TerrainSegment freshSegment(float topLeft, float topRight, float bottomLeft, float bottomRight,
                            TerrainColour topColour, TerrainColour bottomColour) {
    TerrainSegment segment;
    segment.topLeft = topLeft;
    segment.topRight = topRight;
    segment.bottomLeft = bottomLeft;
    segment.bottomRight = bottomRight;
    segment.colourTopLeft = topColour;
    segment.colourTopRight = topColour;
    segment.colourBottomLeft = bottomColour;
    segment.colourBottomRight = bottomColour;
    return segment;
}

}  // namespace

void cTerrain::generate(cRandom& random) {
    // The hills rise from a valley at the crater floor.
    std::vector<float> heights(sliceCount + 1, kFloor);
    for (int hill = 0; hill < kHillCount; ++hill) {
        raiseHill(heights, random);
    }
    buildSlices(smoothed(heights));
}

// Each slice starts as one chain: a band one unit thick shading from dark
// olive at the surface to yellow, over yellow earth down below the screen.
void cTerrain::buildSlices(const std::vector<float>& heights) {
    for (int k = 0; k < sliceCount; ++k) {
        const float left = heights[k];
        const float right = heights[k + 1];
        TerrainSegment band = freshSegment(left, right, left - kSurfaceBandDepth,
                                           right - kSurfaceBandDepth, kSurfaceColour, kEarthColour);
        const bool bandEndsOnScreen =
            band.bottomLeft > kScreenBottom || band.bottomRight > kScreenBottom;
        band.joinedBelow = bandEndsOnScreen;
        slices[k].push_back(band);
        if (bandEndsOnScreen) {
            slices[k].push_back(freshSegment(band.bottomLeft, band.bottomRight, kDeepestGround,
                                             kDeepestGround, kEarthColour, kEarthColour));
        }
    }
}

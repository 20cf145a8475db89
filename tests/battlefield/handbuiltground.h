// Small terrains laid out by hand for the terrain's tests: twenty slices one
// world unit wide, slice i reaching from x = i - 10 to x = i - 9, so that a
// slice's fraction is simply the part of x after the decimal point.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>

#include "battlefield/terrain.h"

inline constexpr TerrainColour kOlive{0.4f, 0.4f, 0.0f};
inline constexpr TerrainColour kYellow{0.8f, 0.8f, 0.0f};
inline constexpr float kBedrockBottom = -8.0f;

// The slice holding x = 0.5 (from 0 to 1).
inline constexpr int kMiddleSlice = 10;

// Twenty empty slices over -10..10, with the game's default fall settings.
inline cTerrain unitSliceTerrain() {
    TerrainSettings settings;
    settings.slices = 20;
    settings.width = 10.0f;
    return cTerrain(settings);
}

// Plain yellow earth between the given heights.
inline TerrainSegment earth(float topLeft, float topRight, float bottomLeft, float bottomRight) {
    TerrainSegment segment;
    segment.topLeft = topLeft;
    segment.topRight = topRight;
    segment.bottomLeft = bottomLeft;
    segment.bottomRight = bottomRight;
    segment.colourTopLeft = segment.colourTopRight = kYellow;
    segment.colourBottomLeft = segment.colourBottomRight = kYellow;
    return segment;
}

inline TerrainSegment flatEarth(float top, float bottom) {
    return earth(top, top, bottom, bottom);
}

// Surface ground: dark olive at its top shading to yellow at its bottom.
inline TerrainSegment shadedEarth(float top, float bottom) {
    TerrainSegment segment = flatEarth(top, bottom);
    segment.colourTopLeft = segment.colourTopRight = kOlive;
    return segment;
}

inline TerrainSegment bedrock(float topLeft, float topRight) {
    return earth(topLeft, topRight, kBedrockBottom, kBedrockBottom);
}

inline TerrainSegment loose(TerrainSegment segment, float fallDelay = 0.0f,
                            float fallSpeed = 0.0f) {
    segment.falling = true;
    segment.fallDelay = fallDelay;
    segment.fallSpeed = fallSpeed;
    return segment;
}

inline TerrainSegment gluedBelow(TerrainSegment segment) {
    segment.joinedBelow = true;
    return segment;
}

// Every slice gets flat bedrock with its top at this height.
inline void layBedrock(cTerrain& terrain, float height) {
    for (auto& slice : terrain.slices) {
        slice.push_back(bedrock(height, height));
    }
}

// Like freshly raised ground: a shaded band one unit thick glued onto
// bedrock, in every slice.
inline void layFreshGround(cTerrain& terrain, float height) {
    for (auto& slice : terrain.slices) {
        slice.push_back(gluedBelow(shadedEarth(height, height - 1.0f)));
        slice.push_back(bedrock(height - 1.0f, height - 1.0f));
    }
}

inline const TerrainSegment& segmentAt(const cTerrain& terrain, int slice, int index) {
    return *std::next(terrain.slices[slice].begin(), index);
}

inline bool sameSegment(const TerrainSegment& a, const TerrainSegment& b) {
    return a.topLeft == b.topLeft && a.topRight == b.topRight && a.bottomLeft == b.bottomLeft &&
           a.bottomRight == b.bottomRight && a.colourTopLeft == b.colourTopLeft &&
           a.colourTopRight == b.colourTopRight && a.colourBottomLeft == b.colourBottomLeft &&
           a.colourBottomRight == b.colourBottomRight && a.joinedBelow == b.joinedBelow &&
           a.falling == b.falling && a.fallDelay == b.fallDelay && a.fallSpeed == b.fallSpeed;
}

// Every segment of every slice the same, exactly.
inline bool sameGround(const cTerrain& a, const cTerrain& b) {
    if (a.slices.size() != b.slices.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.slices.size(); ++i) {
        const auto& left = a.slices[i];
        const auto& right = b.slices[i];
        if (left.size() != right.size()) {
            return false;
        }
        auto r = right.begin();
        for (const TerrainSegment& segment : left) {
            if (!sameSegment(segment, *r++)) {
                return false;
            }
        }
    }
    return true;
}

// Whether any chain of the terrain is still loose.
inline bool anythingLoose(const cTerrain& terrain) {
    for (const auto& slice : terrain.slices) {
        bool chainStarts = true;
        for (const TerrainSegment& segment : slice) {
            if (chainStarts && segment.falling) {
                return true;
            }
            chainStarts = !segment.joinedBelow;
        }
    }
    return false;
}

// Lets the ground settle in small steps until nothing is loose; answers
// whether it came to rest within the given simulated time.
inline bool settle(cTerrain& terrain, float seconds, float step = 0.01f) {
    for (float t = 0.0f; t < seconds; t += step) {
        if (!anythingLoose(terrain)) {
            return true;
        }
        terrain.update(step);
    }
    return !anythingLoose(terrain);
}

// The rules the ground keeps whatever is done to it: every height a finite
// number, each slice's segments from the top down without overlapping or
// turning upside down, and the lowest reaching the screen's bottom or lower.
// The terrain tests and the terrain's fuzz target check them after each step.
#pragma once

#include <cmath>
#include <iterator>
#include <string>

#include "battlefield/terrain.h"

// Empty when the ground keeps every rule, else what broke first and where.
inline std::string brokenGroundRule(const cTerrain& terrain) {
    for (int i = 0; i < terrain.sliceCount; ++i) {
        const auto& slice = terrain.slices[i];
        const std::string where = "slice " + std::to_string(i);
        if (slice.empty()) {
            return where + " has no ground";
        }
        int index = 0;
        for (auto s = slice.begin(); s != slice.end(); ++s, ++index) {
            const std::string segment = where + " segment " + std::to_string(index);
            if (!std::isfinite(s->topLeft) || !std::isfinite(s->topRight) ||
                !std::isfinite(s->bottomLeft) || !std::isfinite(s->bottomRight)) {
                return segment + " has a height that is not finite";
            }
            if (s->topLeft < s->bottomLeft || s->topRight < s->bottomRight) {
                return segment + " is upside down";
            }
            const auto below = std::next(s);
            if (below != slice.end() &&
                (s->bottomLeft < below->topLeft || s->bottomRight < below->topRight)) {
                return segment + " overlaps the one below";
            }
        }
        const TerrainSegment& lowest = slice.back();
        if (lowest.bottomLeft > cTerrain::kScreenBottom ||
            lowest.bottomRight > cTerrain::kScreenBottom) {
            return where + " does not reach the bottom of the screen";
        }
    }
    return {};
}

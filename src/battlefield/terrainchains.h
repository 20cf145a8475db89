// Helpers for the chains of glued segments in a slice, shared by the
// terrain's cutting and settling. Private to the terrain's own source files:
// nothing outside src/battlefield/terrain*.cpp includes it.
#pragma once

#include <iterator>
#include <list>

#include "battlefield/terrainsegment.h"

namespace terrainchains {

using Segments = std::list<TerrainSegment>;
using SegmentIt = Segments::iterator;

// A chain's loose state lives on its head; this copies it on when a chain
// gets a new head or comes to share the state of the ground it lands on.
inline void copyFallState(const TerrainSegment& from, TerrainSegment& to) {
    to.falling = from.falling;
    to.fallDelay = from.fallDelay;
    to.fallSpeed = from.fallSpeed;
}

// Walks down from a chain's head to its last segment.
inline SegmentIt chainTail(Segments& segments, SegmentIt head) {
    SegmentIt tail = head;
    // A lowest segment is always a chain's end, whatever its flag says.
    while (tail->joinedBelow && std::next(tail) != segments.end()) {
        ++tail;
    }
    return tail;
}

}  // namespace terrainchains

// Moving ground down: loose chains wait, fall and land on the ground below
// every frame (update, from the game object), and the earthquake lowers all
// ground at once (sink).
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "battlefield/terrain.h"
#include "battlefield/terrainchains.h"

namespace {

using terrainchains::chainTail;
using terrainchains::copyFallState;
using terrainchains::SegmentIt;
using terrainchains::Segments;

bool isOneColourPerEdge(const TerrainSegment& segment) {
    return segment.colourTopLeft == segment.colourBottomLeft &&
           segment.colourTopRight == segment.colourBottomRight;
}

// An earthquake moves every height down, but nothing that lies at or above
// the crater floor goes below it and nothing buried beneath it moves: ground
// reaching the floor is squeezed there, and the order of the segments, their
// contact and the lowest segment's reach are all kept.
float sunk(float y, float amount) {
    if (y < cTerrain::kFloor) {
        return y;
    }
    return std::max(y - amount, cTerrain::kFloor);
}

// Moves a loose chain down by one step; answers whether both edges now rest
// on the ground below. Each edge stops on its own, so a chain tilts while only
// one edge has landed.
bool fallChain(SegmentIt head, SegmentIt tail, const TerrainSegment& ground, float dt,
               float fallAcceleration) {
    const float drop = dt * head->fallSpeed;
    // A chain that has fallen for ages is fast, but never infinitely so: a
    // frame of no time must still move it by nothing rather than by NaN.
    constexpr float kFastestFall = std::numeric_limits<float>::max();
    head->fallSpeed = std::min(head->fallSpeed + dt * fallAcceleration, kFastestFall);
    const bool leftLands = ground.topLeft > tail->bottomLeft - drop;
    const bool rightLands = ground.topRight > tail->bottomRight - drop;
    const float leftFall = leftLands ? tail->bottomLeft - ground.topLeft : drop;
    const float rightFall = rightLands ? tail->bottomRight - ground.topRight : drop;
    for (SegmentIt s = head;; ++s) {
        s->topLeft -= leftFall;
        s->bottomLeft -= leftFall;
        s->topRight -= rightFall;
        s->bottomRight -= rightFall;
        if (s == tail) {
            break;
        }
    }
    // A landed edge rests exactly on the ground, whatever the rounding of its fall.
    if (leftLands) {
        tail->bottomLeft = ground.topLeft;
    }
    if (rightLands) {
        tail->bottomRight = ground.topRight;
    }
    return leftLands && rightLands;
}

// The landed chain becomes part of the ground below: a tail of plain earth
// melts into it, a shaded tail is glued onto it. Either way the chain now
// shares the state of the ground it rests on. Answers where the walk goes on.
SegmentIt landChain(Segments& segments, SegmentIt head, SegmentIt tail, SegmentIt ground) {
    const SegmentIt afterGround = std::next(chainTail(segments, ground));
    if (isOneColourPerEdge(*tail)) {
        ground->topLeft = tail->topLeft;
        ground->topRight = tail->topRight;
        if (head != tail) {
            copyFallState(*ground, *head);
        }
        segments.erase(tail);
    } else {
        tail->joinedBelow = true;
        copyFallState(*ground, *head);
    }
    return afterGround;
}

void settleSlice(Segments& segments, float dt, float fallAcceleration) {
    SegmentIt head = segments.begin();
    while (head != segments.end()) {
        const SegmentIt tail = chainTail(segments, head);
        const SegmentIt next = std::next(tail);
        if (!head->falling) {
            head = next;
            continue;
        }
        if (head->fallDelay > 0.0f) {
            head->fallDelay -= dt;
            head = next;
            continue;
        }
        // Only the lowest chain has nothing below it, and it is never loose;
        // should it ever be, it stays where it is.
        if (next == segments.end()) {
            return;
        }
        if (fallChain(head, tail, *next, dt, fallAcceleration)) {
            head = landChain(segments, head, tail, next);
        } else {
            head = next;
        }
    }
}

}  // namespace

void cTerrain::update(float dt) {
    // Time only runs forwards; a frame time that is no number moves nothing.
    if (!std::isfinite(dt) || dt < 0.0f) {
        return;
    }
    for (Segments& segments : slices) {
        settleSlice(segments, dt, fallAcceleration);
    }
}

void cTerrain::sink(float amount) {
    // Only a real lowering moves the ground: raising it could carry heights
    // past what a float holds.
    if (!std::isfinite(amount) || amount < 0.0f) {
        return;
    }
    for (Segments& segments : slices) {
        for (TerrainSegment& segment : segments) {
            segment.topLeft = sunk(segment.topLeft, amount);
            segment.topRight = sunk(segment.topRight, amount);
            segment.bottomLeft = sunk(segment.bottomLeft, amount);
            segment.bottomRight = sunk(segment.bottomRight, amount);
        }
    }
}

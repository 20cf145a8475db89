// Blasting craters: cutCircle trims, splits and removes the segments a blast
// reaches and loosens the ground left hanging over the hole, for the terrain's
// settling to drop. Explosions call it through the game object.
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

// How a corner of a segment lies against the blast circle.
enum Corner { kBeside = 0, kBelow = 1, kAbove = 2, kInside = 3 };

// Held in double precision: the square of any radius a float can hold still
// fits, so a blast of absurd size cuts everything instead of writing NaN.
struct Circle {
    double x = 0.0;
    double y = 0.0;
    double radius = 0.0;
};

Corner cornerAgainst(const Circle& circle, float x, float y) {
    if (x > circle.x + circle.radius || x < circle.x - circle.radius) {
        return kBeside;
    }
    const double dx = x - circle.x;
    const double dy = y - circle.y;
    if (dx * dx + dy * dy < circle.radius * circle.radius) {
        return kInside;
    }
    return y >= circle.y ? kAbove : kBelow;
}

constexpr int cornerPair(Corner left, Corner right) {
    return left * 4 + right;
}

// The crater's floor and ceiling on one edge of a slice. The floor never lies
// below -7; where the circle passes wholly beneath that, the crater closes at
// the floor, so that its ceiling never lies under its floor.
struct CraterEdge {
    float floor = 0.0f;
    float ceiling = 0.0f;
};

CraterEdge craterAt(const Circle& circle, float x) {
    const double dx = x - circle.x;
    // Rounding at the circle's side can leave a tiny negative under the root.
    const double halfChord = std::sqrt(std::max(0.0, circle.radius * circle.radius - dx * dx));
    const double floor = std::max(circle.y - halfChord, static_cast<double>(cTerrain::kFloor));
    // The ceiling of a huge crater lies far above all ground; it stays a height
    // a segment can hold.
    constexpr double kHighestCeiling = std::numeric_limits<float>::max();
    const double ceiling = std::min(std::max(circle.y + halfChord, floor), kHighestCeiling);
    return {static_cast<float>(floor), static_cast<float>(ceiling)};
}

// One side of a segment, so the left and right edges share their handling.
struct Edge {
    float& top;
    float& bottom;
    TerrainColour& topColour;
    TerrainColour& bottomColour;
};

Edge leftEdge(TerrainSegment& segment) {
    return {segment.topLeft, segment.bottomLeft, segment.colourTopLeft, segment.colourBottomLeft};
}

Edge rightEdge(TerrainSegment& segment) {
    return {segment.topRight, segment.bottomRight, segment.colourTopRight,
            segment.colourBottomRight};
}

// The colour the edge shows at height y; an edge of no height has no shading
// to read, so the corner keeps what it had.
TerrainColour colourAlong(const Edge& edge, float y, const TerrainColour& kept) {
    const float height = edge.top - edge.bottom;
    if (height == 0.0f) {
        return kept;
    }
    const float t = (y - edge.bottom) / height;
    const TerrainColour& low = edge.bottomColour;
    const TerrainColour& high = edge.topColour;
    return {low.red + (high.red - low.red) * t, low.green + (high.green - low.green) * t,
            low.blue + (high.blue - low.blue) * t};
}

// Cutting only ever trims: a top that already lies below the floor stays.
float trimmedTop(const Edge& edge, const CraterEdge& crater) {
    return std::min(edge.top, crater.floor);
}

void lowerTop(Edge edge, const CraterEdge& crater) {
    const float y = trimmedTop(edge, crater);
    edge.topColour = colourAlong(edge, y, edge.topColour);
    edge.top = y;
}

void raiseBottom(Edge edge, float y) {
    edge.bottomColour = colourAlong(edge, y, edge.bottomColour);
    edge.bottom = y;
}

struct SliceCrater {
    CraterEdge left;
    CraterEdge right;
};

// The top edge's share of a cut; answers one tunnel mark when the circle lies
// wholly under both top corners.
int cutTopEdge(TerrainSegment& segment, Corner tl, Corner tr, const SliceCrater& crater) {
    switch (cornerPair(tl, tr)) {
        case cornerPair(kInside, kBeside):
        case cornerPair(kAbove, kBelow):
        case cornerPair(kInside, kBelow):
            lowerTop(leftEdge(segment), crater.left);
            return 0;
        case cornerPair(kBelow, kAbove):
        case cornerPair(kBeside, kInside):
        case cornerPair(kBelow, kInside):
            lowerTop(rightEdge(segment), crater.right);
            return 0;
        case cornerPair(kInside, kAbove):
        case cornerPair(kAbove, kInside):
        case cornerPair(kInside, kInside):
            lowerTop(leftEdge(segment), crater.left);
            lowerTop(rightEdge(segment), crater.right);
            return 0;
        case cornerPair(kAbove, kAbove):
            return 1;
        default:
            return 0;
    }
}

enum class BottomCut { kUntouched, kTunnelMark, kOpened };

// The bottom edge's share of a cut; answers whether a hole opened under the
// segment. When a glued segment is cut from below on one edge, its other
// bottom corner, if it lies above the circle, goes onto the crater's ceiling
// too, so that the whole underside of the loosened piece follows the crater.
BottomCut cutBottomEdge(TerrainSegment& segment, Corner bl, Corner br, const SliceCrater& crater) {
    switch (cornerPair(bl, br)) {
        case cornerPair(kInside, kBeside):
        case cornerPair(kBelow, kAbove):
        case cornerPair(kInside, kAbove):
            raiseBottom(leftEdge(segment), crater.left.ceiling);
            if (segment.joinedBelow && br == kAbove) {
                segment.bottomRight = crater.right.ceiling;
            }
            return BottomCut::kOpened;
        case cornerPair(kAbove, kBelow):
        case cornerPair(kBeside, kInside):
        case cornerPair(kAbove, kInside):
            raiseBottom(rightEdge(segment), crater.right.ceiling);
            if (segment.joinedBelow && bl == kAbove) {
                segment.bottomLeft = crater.left.ceiling;
            }
            return BottomCut::kOpened;
        case cornerPair(kInside, kBelow):
        case cornerPair(kBelow, kInside):
        case cornerPair(kInside, kInside):
            raiseBottom(leftEdge(segment), crater.left.ceiling);
            raiseBottom(rightEdge(segment), crater.right.ceiling);
            return BottomCut::kOpened;
        case cornerPair(kBelow, kBelow):
            return BottomCut::kTunnelMark;
        default:
            return BottomCut::kUntouched;
    }
}

// A glued segment that the circle reaches only at one bottom corner, while
// its other edge stands beside the circle, still rests on the ground there:
// its chain is left whole.
bool standsBesideCircle(Corner tl, Corner tr, Corner bl, Corner br) {
    return (tl == kBeside && tr != kInside && br == kInside) ||
           (tr == kBeside && tl != kInside && bl == kInside);
}

bool isUpsideDown(const TerrainSegment& segment) {
    return segment.topLeft < segment.bottomLeft || segment.topRight < segment.bottomRight;
}

// Walks up from s while the segment above is glued to it.
SegmentIt headOf(Segments& segments, SegmentIt s) {
    SegmentIt head = s;
    while (head != segments.begin()) {
        const SegmentIt above = std::prev(head);
        if (!above->joinedBelow) {
            break;
        }
        head = above;
    }
    return head;
}

void loosen(TerrainSegment& head, float fallPause) {
    head.falling = true;
    head.fallDelay = fallPause;
    head.fallSpeed = 0.0f;
}

// Everything one slice's cut needs to know.
struct SliceCut {
    Circle circle;
    SliceCrater crater;
    float xL = 0.0f;
    float xR = 0.0f;
    float fallPause = 0.0f;
};

// The ground below s is no longer glued to it; what hangs from the head down
// to s is loose over the hole.
void openBelow(Segments& segments, SegmentIt s, SegmentIt head, float fallPause) {
    if (s->joinedBelow) {
        const SegmentIt below = std::next(s);
        if (below != segments.end()) {
            copyFallState(*head, *below);
        }
        s->joinedBelow = false;
    }
    if (!head->falling) {
        loosen(*head, fallPause);
    }
}

// The circle lies inside s on both edges: s keeps its bottom as the lower
// part and a new upper part hangs over the hole. Answers whether it split.
bool splitAroundCrater(Segments& segments, SegmentIt s, SegmentIt head, const SliceCut& cut) {
    Edge left = leftEdge(*s);
    Edge right = rightEdge(*s);
    const float lowerTopLeft = trimmedTop(left, cut.crater.left);
    const float lowerTopRight = trimmedTop(right, cut.crater.right);
    // A circle that passes under the crater floor opens no hole there, and the
    // upper part never reaches into the lower one.
    const float upperBottomLeft = std::clamp(cut.crater.left.ceiling, lowerTopLeft, s->topLeft);
    const float upperBottomRight = std::clamp(cut.crater.right.ceiling, lowerTopRight, s->topRight);
    if (upperBottomLeft == lowerTopLeft && upperBottomRight == lowerTopRight) {
        return false;
    }
    TerrainSegment upper;
    upper.topLeft = s->topLeft;
    upper.topRight = s->topRight;
    upper.colourTopLeft = s->colourTopLeft;
    upper.colourTopRight = s->colourTopRight;
    upper.bottomLeft = upperBottomLeft;
    upper.bottomRight = upperBottomRight;
    upper.colourBottomLeft = colourAlong(left, upperBottomLeft, s->colourBottomLeft);
    upper.colourBottomRight = colourAlong(right, upperBottomRight, s->colourBottomRight);
    lowerTop(left, cut.crater.left);
    lowerTop(right, cut.crater.right);

    TerrainSegment chainState;
    copyFallState(*head, chainState);
    const SegmentIt upperPart = segments.insert(s, upper);
    const SegmentIt upperHead = head == s ? upperPart : head;
    if (chainState.falling) {
        // Both parts go on falling together.
        copyFallState(chainState, *upperHead);
    } else {
        loosen(*upperHead, cut.fallPause);
    }
    copyFallState(chainState, *s);
    return true;
}

// s has been cut to nothing: the ground under it takes its place in the chain.
SegmentIt removeCutAway(Segments& segments, SegmentIt s, SegmentIt head, bool wasJoined,
                        float fallPause) {
    const SegmentIt after = std::next(s);
    if (after != segments.end()) {
        if (wasJoined) {
            // Where the crater went through the ground below as well, that
            // ground keeps no height there rather than turning upside down.
            after->topLeft = std::max(s->topLeft, after->bottomLeft);
            after->topRight = std::max(s->topRight, after->bottomRight);
        }
        if (s->joinedBelow && head == s) {
            // The chain's state lives on its head, which is going.
            copyFallState(*s, *after);
        }
    }
    if (!s->joinedBelow && head != s) {
        // The segment above ended its chain on s: it must not glue itself to
        // whatever lies under s, and it now hangs.
        std::prev(s)->joinedBelow = false;
        if (!head->falling) {
            loosen(*head, fallPause);
        }
    }
    return segments.erase(s);
}

// Cuts one segment; answers the segment the walk goes on with.
SegmentIt cutSegment(Segments& segments, SegmentIt s, const SliceCut& cut) {
    const Corner tl = cornerAgainst(cut.circle, cut.xL, s->topLeft);
    const Corner tr = cornerAgainst(cut.circle, cut.xR, s->topRight);
    Corner bl = kBelow;
    Corner br = kBelow;
    // Bottoms at or under the crater floor cannot be reached by any crater.
    if (s->bottomLeft > cTerrain::kFloor) {
        bl = cornerAgainst(cut.circle, cut.xL, s->bottomLeft);
        br = cornerAgainst(cut.circle, cut.xR, s->bottomRight);
    }
    const bool wasJoined = s->joinedBelow;
    if (wasJoined && standsBesideCircle(tl, tr, bl, br)) {
        return std::next(chainTail(segments, s));
    }
    SegmentIt head = headOf(segments, s);
    int tunnelMarks = cutTopEdge(*s, tl, tr, cut.crater);
    switch (cutBottomEdge(*s, bl, br, cut.crater)) {
        case BottomCut::kOpened:
            openBelow(segments, s, head, cut.fallPause);
            break;
        case BottomCut::kTunnelMark:
            ++tunnelMarks;
            break;
        case BottomCut::kUntouched:
            break;
    }
    if (tunnelMarks == 2 && splitAroundCrater(segments, s, head, cut)) {
        head = s;  // the lower part is a chain of its own now
    }
    if (isUpsideDown(*s)) {
        return removeCutAway(segments, s, head, wasJoined, cut.fallPause);
    }
    return std::next(s);
}

}  // namespace

void cTerrain::cutCircle(float x, float y, float radius) {
    // A blast from nowhere, or of no size, leaves the ground as it is.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius) || !(radius > 0.0f)) {
        return;
    }
    const float half = static_cast<float>(halfSlices());
    const float firstPosition = slicesPerUnit * (x - radius) + half;
    const float lastPosition = half + slicesPerUnit * (x + radius);
    // Wholly right or left of the terrain (or no circle at all): nothing to cut.
    if (!(firstPosition < static_cast<float>(sliceCount)) || !(lastPosition >= -1.0f)) {
        return;
    }
    const int first = firstPosition < 0.0f ? 0 : static_cast<int>(firstPosition);
    const int last = lastPosition >= static_cast<float>(sliceCount)
                         ? sliceCount - 1
                         : std::min(static_cast<int>(lastPosition) + 1, sliceCount - 1);
    for (int slice = first; slice <= last; ++slice) {
        cutSlice(slice, x, y, radius);
    }
}

void cTerrain::cutSlice(int slice, float x, float y, float radius) {
    SliceCut cut;
    cut.circle = {x, y, radius};
    cut.xL = sliceLeft(slice);
    cut.xR = sliceRight(slice);
    cut.crater = {craterAt(cut.circle, cut.xL), craterAt(cut.circle, cut.xR)};
    cut.fallPause = fallPause;
    Segments& segments = slices[slice];
    // The list is re-read as it changes: segments are split and removed on the way.
    SegmentIt s = segments.begin();
    while (s != segments.end()) {
        s = cutSegment(segments, s, cut);
    }
}

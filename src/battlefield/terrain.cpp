#include "battlefield/terrain.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "platform/inifile.h"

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

// Far more slices than any screen has pixels across is a mistake in the settings.
constexpr int kMostSlices = 100000;

constexpr float kSkyDepth = -20.0f;
constexpr float kGroundDepth = -10.0f;
constexpr float kViewHalfWidth = 10.0f;
constexpr float kViewHalfHeight = 7.5f;

constexpr float kNoGroundYet = -1000.0f;

// The slice geometry divides by the width: a narrower field would put more
// slices into one unit than a float can count. Ground that falls upwards, or
// not at all, would never settle.
constexpr int kFewestSlices = 2;
constexpr float kNarrowestWidth = 0.01f;
constexpr float kWidestWidth = 1.0e6f;
// The settings file asks for more: tanks are placed across the whole screen,
// and on ground narrower than the screen those near its sides would stand
// over nothing.
constexpr float kNarrowestSettingWidth = kViewHalfWidth;

bool isWithin(float value, float least, float most) {
    return std::isfinite(value) && value >= least && value <= most;
}

TerrainSettings withinBounds(TerrainSettings settings) {
    if (settings.slices < kFewestSlices || settings.slices > kMostSlices) {
        settings.slices = TerrainSettings::kDefaultSlices;
    }
    if (!isWithin(settings.width, kNarrowestWidth, kWidestWidth)) {
        settings.width = TerrainSettings::kDefaultWidth;
    }
    if (!isWithin(settings.fallPause, 0.0f, cIniFile::kLargestAmount)) {
        settings.fallPause = TerrainSettings::kDefaultFallPause;
    }
    if (!isWithin(settings.fallAcceleration, cIniFile::kLeastPositive, cIniFile::kLargestAmount)) {
        settings.fallAcceleration = TerrainSettings::kDefaultFallAcceleration;
    }
    return settings;
}

// The seed is the game clock in seconds; its milliseconds seed the generator.
unsigned int seedFromClock(double seconds) {
    const double milliseconds = std::trunc(seconds * 1000.0);
    constexpr double kLargestKept = 9.0e18;  // still fits the integer it goes through
    if (!(std::fabs(milliseconds) < kLargestKept)) {
        return 0;
    }
    return static_cast<unsigned int>(static_cast<long long>(milliseconds));
}

// The draws of one hill happen in exactly this order, one statement each, so
// that a seed always gives the same landscape (and the round-start shuffle,
// which draws next, the same order of tanks).
void raiseHill(std::vector<float>& heights) {
    const int pointCount = static_cast<int>(heights.size());
    const int slices = pointCount - 1;
    const int centre = std::rand() % (2 * slices + 2) - (slices + 1) / 2;
    const float height = static_cast<float>(std::rand() % kHillHeightSteps) * kHillHeightStep;
    const int halfWidth = std::rand() % ((slices + 1) / 2) + kNarrowestHill;
    const int flatTop = std::rand() % (halfWidth / 3);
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

// The slice index of a position a = slicesPerUnit * x + h, truncated and held
// within the terrain; far-off and undefined positions give an edge slice.
int heldSlice(float position, int sliceCount) {
    if (!(position >= 1.0f)) {
        return 0;
    }
    if (position >= static_cast<float>(sliceCount)) {
        return sliceCount - 1;
    }
    return std::min(static_cast<int>(position), sliceCount - 1);
}

float fractionOf(float position) {
    return position - std::floor(position);
}

// A straight edge of a segment, from its left value to its right value.
float edgeAt(float left, float right, float fraction) {
    return (1.0f - fraction) * left + fraction * right;
}

enum class Place { kAbove, kBelow, kInside };

Place placeOf(const TerrainSegment& segment, float fraction, float y) {
    if (y > edgeAt(segment.topLeft, segment.topRight, fraction)) {
        return Place::kAbove;
    }
    if (y < edgeAt(segment.bottomLeft, segment.bottomRight, fraction)) {
        return Place::kBelow;
    }
    return Place::kInside;
}

// Where a path piece crosses a slice-local edge from (0, left) to (1, right).
float crossingFraction(float fa, float ya, float fb, float yb, float left, float right) {
    const float slope = (yb - ya) / (fb - fa);  // infinite on a vertical path
    const float rise = right - left;
    float fraction = 0.0f;
    if (slope > 1.0f || slope < -1.0f) {
        fraction = ((left - ya) / slope + fa) / (1.0f - rise / slope);
    } else {
        fraction = ((left - ya) + fa * slope) / (slope - rise);
    }
    // A path nearly parallel to the edge can round its crossing off the path;
    // the contact stays on the piece that was tested.
    if (!(fraction >= std::min(fa, fb))) {
        return std::isnan(fraction) ? fa : std::min(fa, fb);
    }
    return std::min(fraction, std::max(fa, fb));
}

// The height of the path from (xa, ya) to (xb, yb) where it passes x. Worked
// out in double precision so that a path between far-off points still gives a
// number rather than NaN; heights beyond a float's range are held at its ends.
float heightOnPath(float xa, float ya, float xb, float yb, float x) {
    const double height = ya + (static_cast<double>(x) - xa) / (static_cast<double>(xb) - xa) *
                                   (static_cast<double>(yb) - ya);
    constexpr double kHighest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(height, -kHighest, kHighest));
}

void copyFallState(const TerrainSegment& from, TerrainSegment& to) {
    to.falling = from.falling;
    to.fallDelay = from.fallDelay;
    to.fallSpeed = from.fallSpeed;
}

bool isOneColourPerEdge(const TerrainSegment& segment) {
    return segment.colourTopLeft == segment.colourBottomLeft &&
           segment.colourTopRight == segment.colourBottomRight;
}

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

void glColour(const TerrainColour& colour) {
    glColor3f(colour.red, colour.green, colour.blue);
}

using Segments = std::list<TerrainSegment>;
using SegmentIt = Segments::iterator;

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

SegmentIt chainTail(Segments& segments, SegmentIt head) {
    SegmentIt tail = head;
    // A lowest segment is always a chain's end, whatever its flag says.
    while (tail->joinedBelow && std::next(tail) != segments.end()) {
        ++tail;
    }
    return tail;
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

cTerrain::cTerrain(const cIniFile& settings, double seed)
    : cTerrain(readSettings(settings), seed) {}

cTerrain::cTerrain(const TerrainSettings& settings, double seed) : cTerrain(settings) {
    std::srand(seedFromClock(seed));
    generate();
}

cTerrain::cTerrain(const TerrainSettings& given) {
    const TerrainSettings settings = withinBounds(given);
    sliceCount = settings.slices;
    width = settings.width;
    fallPause = settings.fallPause;
    fallAcceleration = settings.fallAcceleration;
    slicesPerUnit = static_cast<float>(sliceCount / 2) / width;
    slices.resize(sliceCount);
}

TerrainSettings cTerrain::readSettings(const cIniFile& settings) {
    TerrainSettings read;
    read.slices = settings.getIntWithin("Terrain", "Slices", TerrainSettings::kDefaultSlices,
                                        kFewestSlices, kMostSlices);
    read.width = settings.getFloatWithin("Terrain", "Width", TerrainSettings::kDefaultWidth,
                                         kNarrowestSettingWidth, kWidestWidth);
    read.fallPause =
        settings.getNonNegativeFloat("Terrain", "FallPause", TerrainSettings::kDefaultFallPause);
    read.fallAcceleration = settings.getPositiveFloat("Terrain", "FallAcceleration",
                                                      TerrainSettings::kDefaultFallAcceleration);
    return withinBounds(read);
}

void cTerrain::generate() {
    // The hills rise from a valley at the crater floor.
    std::vector<float> heights(sliceCount + 1, kFloor);
    for (int hill = 0; hill < kHillCount; ++hill) {
        raiseHill(heights);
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

int cTerrain::sliceAt(float x) const {
    return heldSlice(slicesPerUnit * x + static_cast<float>(halfSlices()), sliceCount);
}

float cTerrain::fractionAt(float x) const {
    return fractionOf(slicesPerUnit * x + static_cast<float>(halfSlices()));
}

float cTerrain::sliceLeft(int slice) const {
    return static_cast<float>(slice - halfSlices()) / slicesPerUnit;
}

float cTerrain::sliceRight(int slice) const {
    return static_cast<float>(slice + 1 - halfSlices()) / slicesPerUnit;
}

float cTerrain::sliceX(int slice, float fraction) const {
    return (static_cast<float>(slice) + fraction - static_cast<float>(halfSlices())) /
           slicesPerUnit;
}

void cTerrain::draw() const {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glBegin(GL_QUADS);
    glColour(cTerrain::kSkyTopColour);
    glVertex3f(-kViewHalfWidth, kViewHalfHeight, kSkyDepth);
    glVertex3f(kViewHalfWidth, kViewHalfHeight, kSkyDepth);
    glColour(cTerrain::kSkyBottomColour);
    glVertex3f(kViewHalfWidth, -kViewHalfHeight, kSkyDepth);
    glVertex3f(-kViewHalfWidth, -kViewHalfHeight, kSkyDepth);
    for (int i = 0; i < sliceCount; ++i) {
        const float xL = sliceLeft(i);
        const float xR = sliceRight(i);
        for (const TerrainSegment& segment : slices[i]) {
            glColour(segment.colourBottomLeft);
            glVertex3f(xL, segment.bottomLeft, kGroundDepth);
            glColour(segment.colourTopLeft);
            glVertex3f(xL, segment.topLeft, kGroundDepth);
            glColour(segment.colourTopRight);
            glVertex3f(xR, segment.topRight, kGroundDepth);
            glColour(segment.colourBottomRight);
            glVertex3f(xR, segment.bottomRight, kGroundDepth);
        }
    }
    glEnd();
}

float cTerrain::surfaceBelow(float x, float y) const {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return 0.0f;
    }
    const float fraction = fractionAt(x);
    float best = kNoGroundYet;
    float result = 0.0f;
    for (const TerrainSegment& segment : slices[sliceAt(x)]) {
        const float top = edgeAt(segment.topLeft, segment.topRight, fraction);
        const float bottom = edgeAt(segment.bottomLeft, segment.bottomRight, fraction);
        if (y > top) {
            if (top > best) {
                best = top;
            }
            result = best;
        } else if (y >= bottom) {
            return top;
        }
    }
    return result;
}

bool cTerrain::lineHit(float x1, float y1, float x2, float y2, float* hitX, float* hitY) const {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return false;
    }
    const float half = static_cast<float>(halfSlices());
    const float a1 = slicesPerUnit * x1 + half;
    const float a2 = slicesPerUnit * x2 + half;
    // An end so far off that its place across the slices is beyond a float
    // has no fraction to test from.
    if (!std::isfinite(a1) || !std::isfinite(a2)) {
        return false;
    }
    const int i1 = heldSlice(a1, sliceCount);
    const int i2 = heldSlice(a2, sliceCount);
    const float f1 = fractionOf(a1);
    const float f2 = fractionOf(a2);
    if (i1 == i2) {
        return pieceHit(i1, f1, y1, f2, y2, hitX, hitY);
    }
    const float sliceWidth = 1.0f / slicesPerUnit;
    if (i1 < i2) {
        float border = sliceRight(i1);
        float yBorder = heightOnPath(x1, y1, x2, y2, border);
        if (pieceHit(i1, f1, y1, 1.0f, yBorder, hitX, hitY)) {
            return true;
        }
        for (int k = i1 + 1; k < i2; ++k) {
            border += sliceWidth;
            const float yNext = heightOnPath(x1, y1, x2, y2, border);
            if (pieceHit(k, 0.0f, yBorder, 1.0f, yNext, hitX, hitY)) {
                return true;
            }
            yBorder = yNext;
        }
        return pieceHit(i2, 0.0f, yBorder, f2, y2, hitX, hitY);
    }
    float border = sliceLeft(i1);
    float yBorder = heightOnPath(x2, y2, x1, y1, border);
    if (pieceHit(i1, f1, y1, 0.0f, yBorder, hitX, hitY)) {
        return true;
    }
    for (int k = i1 - 1; k > i2; --k) {
        border -= sliceWidth;
        const float yNext = heightOnPath(x2, y2, x1, y1, border);
        if (pieceHit(k, 1.0f, yBorder, 0.0f, yNext, hitX, hitY)) {
            return true;
        }
        yBorder = yNext;
    }
    return pieceHit(i2, 1.0f, yBorder, f2, y2, hitX, hitY);
}

// One piece of a path inside one slice, in slice-local fractions.
bool cTerrain::pieceHit(int slice, float fa, float ya, float fb, float yb, float* hitX,
                        float* hitY) const {
    for (const TerrainSegment& segment : slices[slice]) {
        const Place start = placeOf(segment, fa, ya);
        const Place end = placeOf(segment, fb, yb);
        float contactFraction = fa;
        float contactY = ya;
        if (start == Place::kInside) {
            // The path begins in the ground: contact where it starts.
        } else if (start != end) {
            const bool fromAbove = start == Place::kAbove;
            const float left = fromAbove ? segment.topLeft : segment.bottomLeft;
            const float right = fromAbove ? segment.topRight : segment.bottomRight;
            contactFraction = crossingFraction(fa, ya, fb, yb, left, right);
            contactY = (right - left) * contactFraction + left;
        } else {
            continue;
        }
        if (hitX != nullptr) {
            *hitX = sliceX(slice, contactFraction);
        }
        if (hitY != nullptr) {
            *hitY = contactY;
        }
        return true;
    }
    return false;
}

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

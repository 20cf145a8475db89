// Where the ground is: which slice a world x falls in, the surface under a
// point, and whether a path touches ground. Tanks, projectiles, the computer
// player and the terrain's own cutting and drawing ask these.
#include <algorithm>
#include <cmath>
#include <limits>

#include "battlefield/terrain.h"

namespace {

constexpr float kNoGroundYet = -1000.0f;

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

}  // namespace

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

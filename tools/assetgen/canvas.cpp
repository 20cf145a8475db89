/*
 * Draws antialiased images in memory and turns them into bytes. A shape arrives as a region or as
 * a mask of per-pixel coverage, a colour as a paint function asked at pixel centres; both fill
 * routes meet in blendPixel, which lays the colour over what is there. Mask operations return a
 * new mask and read 0 beyond the edges, so they can be chained. Colours stay floats with
 * unmultiplied alpha until toRgba8 rounds them, and bleedIntoTransparent belongs after the drawing
 * and before that conversion, because it works from the finished alpha.
 */
#include "canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace assetgen {

namespace {

// Sub-samples per pixel edge when measuring how much of a pixel a shape covers.
constexpr int kSamplesPerEdge = 4;
constexpr float kSampleCount = kSamplesPerEdge * kSamplesPerEdge;

unsigned char toByte(float v) {
    return static_cast<unsigned char>(std::lround(clamp01(v) * 255.0f));
}

// Tests a 4 by 4 grid of points at offsets 0.125, 0.375, 0.625 and 0.875 in the pixel, so coverage
// comes in steps of 1/16 and a sliver narrower than a quarter pixel can slip between the points.
float regionCoverage(const Region& region, int x, int y) {
    int inside = 0;
    for (int sy = 0; sy < kSamplesPerEdge; ++sy) {
        for (int sx = 0; sx < kSamplesPerEdge; ++sx) {
            const float px = x + (sx + 0.5f) / kSamplesPerEdge;
            const float py = y + (sy + 0.5f) / kSamplesPerEdge;
            if (region(px, py)) {
                ++inside;
            }
        }
    }
    return inside / kSampleCount;
}

}  // namespace

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Box Box::everything() {
    constexpr float kFar = std::numeric_limits<float>::max();
    return {-kFar, -kFar, kFar, kFar};
}

Box Box::united(const Box& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

Box Box::intersected(const Box& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

// Eases from 0 at edge0 to 1 at edge1 with a flat slope at both ends; a quarter of the way gives
// 0.15625. edge0 may be the larger, which reverses the ramp, but the two must differ because their
// difference is the divisor.
float smoothstep(float edge0, float edge1, float v) {
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour withAlpha(Colour c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Colour ramp(const std::vector<Colour>& stops, float t) {
    assert(!stops.empty() && "a colour ramp needs at least one stop");
    // Handled apart because size() - 2 below is unsigned and would wrap round for a single stop.
    if (stops.size() == 1) {
        return stops.front();
    }
    const float scaled = clamp01(t) * static_cast<float>(stops.size() - 1);
    // Three stops and t = 0.75 give scaled 1.5, so halfway from stop 1 to stop 2. At t = 1 the cap
    // holds the index at 1 and mix gets 1, which lands on the last stop.
    const std::size_t index = std::min(static_cast<std::size_t>(scaled), stops.size() - 2);
    return mix(stops[index], stops[index + 1], scaled - static_cast<float>(index));
}

Mask::Mask(int width, int height)
    : width_(width), height_(height), values_(static_cast<std::size_t>(width * height), 0.0f) {}

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0.0f;
    }
    return values_[static_cast<std::size_t>(y * width_ + x)];
}

void Mask::set(int x, int y, float value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    values_[static_cast<std::size_t>(y * width_ + x)] = value;
}

Mask Mask::dilated(float radius) const {
    struct BrushPoint {
        int dx;
        int dy;
        float weight;
    };
    // The brush edge is soft over one pixel so outlines stay antialiased.
    std::vector<BrushPoint> brush;
    const int reach = static_cast<int>(std::ceil(radius));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const float weight = clamp01(radius + 0.5f - distance);
            if (weight > 0.0f) {
                brush.push_back({dx, dy, weight});
            }
        }
    }
    Mask result(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float best = 0.0f;
            for (const BrushPoint& b : brush) {
                // The strongest weighted neighbour wins; a sum would push the result past the
                // coverage of the pixels it came from.
                best = std::max(best, at(x + b.dx, y + b.dy) * b.weight);
            }
            result.set(x, y, best);
        }
    }
    return result;
}

Mask Mask::blurred(int radius) const {
    Mask current = *this;
    // Three box averages in a row come close to a Gaussian blur, and the mask spreads by up to 3 *
    // radius pixels. Splitting a pass into rows and columns reads 2 * (2 * radius + 1) values per
    // pixel in place of the square. Pixels beyond the edge count as 0, so shapes touching it fade
    // there.
    constexpr int kPasses = 3;
    for (int pass = 0; pass < kPasses; ++pass) {
        Mask horizontal(width_, height_);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float sum = 0.0f;
                for (int d = -radius; d <= radius; ++d) {
                    sum += current.at(x + d, y);
                }
                horizontal.set(x, y, sum / static_cast<float>(2 * radius + 1));
            }
        }
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                float sum = 0.0f;
                for (int d = -radius; d <= radius; ++d) {
                    sum += horizontal.at(x, y + d);
                }
                current.set(x, y, sum / static_cast<float>(2 * radius + 1));
            }
        }
    }
    return current;
}

Mask Mask::shifted(int dx, int dy) const {
    Mask result(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Reads backwards from the target, so pixels uncovered by the move become 0 and those
            // moved outside are lost.
            result.set(x, y, at(x - dx, y - dy));
        }
    }
    return result;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

Colour Canvas::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel read outside the canvas");
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Canvas::setPixel(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
}

void Canvas::blendPixel(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const float sourceAlpha = clamp01(c.a * coverage);
    // Besides saving work this protects the divisions below: from here on outAlpha is at least
    // sourceAlpha and so above 0.
    if (sourceAlpha <= 0.0f) {
        return;
    }
    Colour& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
    // What still shows of the old pixel. Red at alpha 0.5 over opaque blue gives 0.5 + 0.5 = 1 for
    // the alpha and (0.5, 0, 0.5) for the colour; over a transparent pixel keptAlpha is 0 and the
    // new colour goes in unchanged.
    const float keptAlpha = d.a * (1.0f - sourceAlpha);
    const float outAlpha = sourceAlpha + keptAlpha;
    d.r = (c.r * sourceAlpha + d.r * keptAlpha) / outAlpha;
    d.g = (c.g * sourceAlpha + d.g * keptAlpha) / outAlpha;
    d.b = (c.b * sourceAlpha + d.b * keptAlpha) / outAlpha;
    d.a = outAlpha;
}

void Canvas::shade(const Paint& shader) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            setPixel(x, y, shader(x + 0.5f, y + 0.5f));
        }
    }
}

void Canvas::fill(const Region& region, const Paint& paint) {
    // The box is clipped as floats before the casts, since the bounds of Box::everything do not
    // fit an int.
    const Box& box = region.bounds();
    // Whole pixels touched by the box, within the canvas.
    const int left = static_cast<int>(std::floor(std::max(box.left, 0.0f)));
    const int top = static_cast<int>(std::floor(std::max(box.top, 0.0f)));
    const int right = static_cast<int>(std::ceil(std::min(box.right, static_cast<float>(width_))));
    const int bottom =
        static_cast<int>(std::ceil(std::min(box.bottom, static_cast<float>(height_))));
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const float coverage = regionCoverage(region, x, y);
            if (coverage > 0.0f) {
                blendPixel(x, y, paint(x + 0.5f, y + 0.5f), coverage);
            }
        }
    }
}

void Canvas::fill(const Region& region, Colour colour) {
    fill(region, [colour](float, float) { return colour; });
}

void Canvas::fillMask(const Mask& mask, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float coverage = mask.at(x, y);
            if (coverage > 0.0f) {
                blendPixel(x, y, paint(x + 0.5f, y + 0.5f), coverage);
            }
        }
    }
}

void Canvas::fillMask(const Mask& mask, Colour colour) {
    fillMask(mask, [colour](float, float) { return colour; });
}

void Canvas::draw(const Canvas& other, int dx, int dy) {
    for (int y = 0; y < other.height(); ++y) {
        for (int x = 0; x < other.width(); ++x) {
            blendPixel(x + dx, y + dy, other.pixel(x, y));
        }
    }
}

// Gives invisible pixels the colour of their neighbours while their alpha stays 0, so filtering a
// texture at a shape's edge does not mix in an unrelated colour. One pass widens the coloured rim
// by one pixel; a canvas with no visible pixel stays unchanged.
void Canvas::bleedIntoTransparent(int passes) {
    std::vector<bool> known(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        known[i] = pixels_[i].a > 0.0f;
    }
    for (int pass = 0; pass < passes; ++pass) {
        // The pass reads the old pixels and writes to copies, otherwise a pixel filled a moment
        // ago would feed the next one and the colour would run along the scan direction.
        std::vector<Colour> next = pixels_;
        std::vector<bool> nextKnown = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t index = static_cast<std::size_t>(y * width_ + x);
                if (known[index]) {
                    continue;
                }
                Colour sum;
                float weight = 0.0f;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_ ||
                            !known[static_cast<std::size_t>(ny * width_ + nx)]) {
                            continue;
                        }
                        const Colour n = pixel(nx, ny);
                        // Pixels that were only bled into still count a little,
                        // so the spread goes on past the first ring.
                        const float w = std::max(n.a, 0.01f);
                        sum.r += n.r * w;
                        sum.g += n.g * w;
                        sum.b += n.b * w;
                        weight += w;
                    }
                }
                // Weight 0 means no known neighbour yet; the pixel waits for a later pass.
                if (weight > 0.0f) {
                    next[index] = {sum.r / weight, sum.g / weight, sum.b / weight, 0.0f};
                    nextKnown[index] = true;
                }
            }
        }
        pixels_ = std::move(next);
        known = std::move(nextKnown);
    }
}

// Rows from the top, four bytes per pixel in the order red, green, blue, alpha; toByte clamps
// first, so colours outside 0..1 saturate.
std::vector<unsigned char> Canvas::toRgba8() const {
    std::vector<unsigned char> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Colour& c : pixels_) {
        bytes.push_back(toByte(c.r));
        bytes.push_back(toByte(c.g));
        bytes.push_back(toByte(c.b));
        bytes.push_back(toByte(c.a));
    }
    return bytes;
}

}  // namespace assetgen

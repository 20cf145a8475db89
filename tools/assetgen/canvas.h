// The drawing surface of the generator: an RGBA picture of floats with
// antialiased shape filling and source-over blending, plus a one-channel mask
// for glyph ink, outlines and glows. Every picture of the game is painted here
// before it is encoded.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) colour with alpha, all channels 0..1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// Linear blend of two colours, t = 0 gives a, t = 1 gives b.
Colour mix(Colour a, Colour b, float t);
Colour withAlpha(Colour c, float alpha);
// Colour ramp through evenly listed stops; t is clamped to 0..1.
Colour ramp(const std::vector<Colour>& stops, float t);

float clamp01(float v);
float smoothstep(float edge0, float edge1, float v);

// An axis-aligned bounding box in pixel coordinates.
struct Box {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // A box that holds every point, for shapes that do not know their extent.
    static Box everything();
    Box united(const Box& other) const;
    Box intersected(const Box& other) const;
};

// A shape, answering whether a point in pixel coordinates lies inside it, and
// a box that holds all of it (so that filling visits only those pixels).
// Pixel coordinates run right and down from the picture's top-left corner;
// pixel (i, j) covers [i, i + 1) x [j, j + 1).
class Region {
public:
    using Test = std::function<bool(float x, float y)>;

    Region(Test test, Box bounds) : test_(std::move(test)), bounds_(bounds) {}
    // Any test on a point makes a shape of unknown extent.
    template <typename Function>
    requires(!std::is_same_v<std::decay_t<Function>, Region>) Region(Function test)
        : test_(std::move(test)), bounds_(Box::everything()) {}

    bool operator()(float x, float y) const { return test_(x, y); }
    const Box& bounds() const { return bounds_; }

private:
    Test test_;
    Box bounds_;
};

// The colour a fill uses at a point (gradients, textures).
using Paint = std::function<Colour(float x, float y)>;

// One channel of coverage values 0..1, same coordinates as a canvas.
class Mask {
public:
    Mask(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Outside the mask reads as 0.
    float at(int x, int y) const;
    void set(int x, int y, float value);

    // Grows the ink by a round brush of the given radius (outlines).
    Mask dilated(float radius) const;
    // Box blur repeated three times, close to a gaussian of that radius.
    Mask blurred(int radius) const;
    Mask shifted(int dx, int dy) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> values_;
};

class Canvas {
public:
    // A fully transparent picture.
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour pixel(int x, int y) const;
    void setPixel(int x, int y, Colour c);
    // Source-over blending of c, whose alpha is further scaled by coverage.
    void blendPixel(int x, int y, Colour c, float coverage = 1.0f);

    // Sets every pixel from a shader evaluated at the pixel's centre.
    void shade(const Paint& shader);
    // Blends a paint through a region; edge pixels are sampled on a 4 x 4 grid
    // so shapes come out antialiased.
    void fill(const Region& region, const Paint& paint);
    void fill(const Region& region, Colour colour);
    // Blends a paint wherever the mask has ink, weighted by it.
    void fillMask(const Mask& mask, const Paint& paint);
    void fillMask(const Mask& mask, Colour colour);
    // Blends another canvas over this one with its top-left at (dx, dy).
    void draw(const Canvas& other, int dx, int dy);

    // Gives fully transparent pixels the colour of the ink beside them, so that
    // the game's linear filtering does not darken the edges of shapes.
    void bleedIntoTransparent(int passes);

    // Rows from the top, 4 bytes per pixel, red first.
    std::vector<unsigned char> toRgba8() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
};

}  // namespace assetgen

#include "surfaces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "noise.h"
#include "shapes.h"

namespace assetgen {

namespace {

// The damage picture is stretched over the tank's trapezoid, twice as wide at
// the base as at the top; the left and right edges of the picture follow the
// slanted sides.
constexpr int kDamageWidth = 128;
constexpr int kDamageHeight = 64;
constexpr int kDamageSeed = 5;

// The menu background repeats every 2 world units and drifts, so the tile must
// continue seamlessly across its edges; 128 pixels keep it soft even when the
// window is small and the tile is drawn shrunk.
constexpr int kTileSize = 128;
constexpr int kHexColumns = 3;
constexpr int kHexRows = 4;  // even, so the staggered rows line up across the seam
constexpr int kBackgroundSeed = 17;
// Light comes from the top left of the screen (y points down in pictures).
constexpr Point kLightDirection = {-0.7071f, -0.7071f};

Colour grey(float value) {
    return {value, value, value, 1.0f};
}

Colour brushedMetal(float x, float y) {
    // Long horizontal grain, the look of rolled plate.
    const float grain = fractalNoise(x / 40.0f, y / 2.5f, 3, kDamageSeed);
    const float mottling = fractalNoise(x / 18.0f, y / 18.0f, 3, kDamageSeed + 1);
    return grey(0.9f + 0.035f * grain + 0.03f * mottling);
}

void drawSeams(Canvas& canvas) {
    const Colour groove = {0.45f, 0.45f, 0.46f, 0.9f};
    const Colour highlight = {1.0f, 1.0f, 1.0f, 0.7f};
    constexpr float kSeamY = 27.0f;
    canvas.fill(rectangle(0.0f, kSeamY, kDamageWidth, kSeamY + 1.2f), groove);
    canvas.fill(rectangle(0.0f, kSeamY + 1.2f, kDamageWidth, kSeamY + 2.0f), highlight);
    for (float x : {44.0f, 86.0f}) {
        canvas.fill(rectangle(x, kSeamY + 2.0f, x + 1.2f, kDamageHeight), groove);
        canvas.fill(rectangle(x + 1.2f, kSeamY + 2.0f, x + 2.0f, kDamageHeight), highlight);
    }
    // Rivets along the seam: a dark ring, lit on the side facing the light.
    for (float x = 8.0f; x < kDamageWidth; x += 14.0f) {
        const Point centre = {x, kSeamY + 5.5f};
        canvas.fill(circle(centre, 2.2f), Colour{0.5f, 0.5f, 0.52f, 1.0f});
        canvas.fill(circle({centre.x - 0.5f, centre.y - 0.5f}, 1.3f),
                    Colour{0.97f, 0.97f, 0.97f, 1.0f});
    }
}

void drawDent(Canvas& canvas, Point centre, float radius) {
    // A dent is a hollow: its rim facing the light lies in shadow and the far
    // side catches the light.
    canvas.fill(circle(centre, radius), [=](float x, float y) {
        const float dx = (x - centre.x) / radius;
        const float dy = (y - centre.y) / radius;
        const float towardsLight = dx * kLightDirection.x + dy * kLightDirection.y;
        const float depth = 1.0f - std::sqrt(dx * dx + dy * dy);
        const float value = 0.7f - 0.35f * towardsLight * (1.0f - depth * 0.4f);
        return Colour{value, value, value, 0.9f * smoothstep(0.0f, 0.3f, depth)};
    });
}

void drawScorch(Canvas& canvas, Point centre, float radius, int seed) {
    canvas.fill(circle(centre, radius * 1.4f), [=](float x, float y) {
        const float dx = (x - centre.x) / radius;
        const float dy = (y - centre.y) / radius;
        const float ragged = 0.35f * fractalNoise(x / 6.0f, y / 6.0f, 4, seed);
        const float d = std::sqrt(dx * dx + dy * dy) + ragged;
        const float soot = 1.0f - smoothstep(0.2f, 1.05f, d);
        // Burnt steel: black soot in the middle, brown and blue tempering around it.
        const Colour colour = mix(Colour{0.42f, 0.33f, 0.27f, 1.0f},
                                  Colour{0.08f, 0.07f, 0.07f, 1.0f}, smoothstep(0.2f, 0.8f, soot));
        return withAlpha(colour, 0.92f * soot);
    });
}

std::vector<Point> crackPath(Random& random, Point start, float heading, int steps) {
    std::vector<Point> path = {start};
    Point p = start;
    for (int i = 0; i < steps; ++i) {
        heading += random.range(-0.45f, 0.45f);
        const float length = random.range(2.5f, 5.0f);
        p = {p.x + std::cos(heading) * length, p.y + std::sin(heading) * length};
        path.push_back(p);
    }
    return path;
}

void drawCrack(Canvas& canvas, Random& random, Point start, float heading) {
    constexpr int kMainSteps = 8;
    constexpr int kBranchSteps = 3;
    const std::vector<Point> main = crackPath(random, start, heading, kMainSteps);
    const Colour dark = {0.15f, 0.14f, 0.14f, 0.95f};
    canvas.fill(polyline(main, 0.65f), dark);
    // A lit lip along one side makes the crack read as split metal.
    std::vector<Point> lip;
    for (const Point& p : main) {
        lip.push_back({p.x + 0.9f, p.y + 0.9f});
    }
    canvas.fill(subtract(polyline(lip, 0.5f), polyline(main, 0.8f)),
                Colour{1.0f, 1.0f, 1.0f, 0.5f});
    for (std::size_t i = 2; i < main.size(); i += 3) {
        const float branchHeading = heading + (random.uniform() < 0.5f ? -1.0f : 1.0f);
        canvas.fill(polyline(crackPath(random, main[i], branchHeading, kBranchSteps), 0.5f), dark);
    }
}

void drawBulletHole(Canvas& canvas, Point centre) {
    canvas.fill(circle({centre.x + 0.6f, centre.y + 0.6f}, 3.0f), Colour{1.0f, 1.0f, 1.0f, 0.6f});
    canvas.fill(circle(centre, 2.8f), Colour{0.35f, 0.33f, 0.32f, 1.0f});
    canvas.fill(circle(centre, 1.7f), Colour{0.06f, 0.05f, 0.05f, 1.0f});
}

// The tiling hexagon pattern: plate centres on a staggered lattice that fits
// the tile a whole number of times in both directions.
struct HexLattice {
    float columnSpacing = static_cast<float>(kTileSize) / kHexColumns;
    float rowSpacing = static_cast<float>(kTileSize) / kHexRows;

    Point centre(int column, int row) const {
        const float stagger = (row % 2 != 0) ? columnSpacing * 0.5f : 0.0f;
        return {column * columnSpacing + stagger, row * rowSpacing};
    }
};

// The shortest offset from a to b on the repeating tile.
Point wrappedOffset(Point a, Point b) {
    auto wrap = [](float d) {
        constexpr float kHalf = kTileSize * 0.5f;
        if (d > kHalf) {
            return d - kTileSize;
        }
        if (d < -kHalf) {
            return d + kTileSize;
        }
        return d;
    };
    return {wrap(b.x - a.x), wrap(b.y - a.y)};
}

struct PlateHit {
    int index = 0;              // which plate, for its own shade
    Point fromCentre;           // offset of the point from the plate centre
    float edgeDistance = 0.0f;  // distance to the plate's border, pixels
};

PlateHit nearestPlate(const HexLattice& lattice, Point p) {
    struct Candidate {
        int index;
        Point offset;  // from the centre to the point
    };
    std::vector<Candidate> candidates;
    for (int row = 0; row < kHexRows; ++row) {
        for (int column = 0; column < kHexColumns; ++column) {
            const Point offset = wrappedOffset(lattice.centre(column, row), p);
            candidates.push_back({row * kHexColumns + column, offset});
        }
    }
    auto lengthSquared = [](Point v) { return v.x * v.x + v.y * v.y; };
    const auto nearest = std::min_element(
        candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
            return lengthSquared(a.offset) < lengthSquared(b.offset);
        });
    PlateHit hit{nearest->index, nearest->offset, std::numeric_limits<float>::max()};
    // The border towards each neighbour is the perpendicular bisector between
    // the two centres; the nearest bisector is the plate's edge there.
    for (const Candidate& other : candidates) {
        if (other.index == nearest->index) {
            continue;
        }
        const Point between = {nearest->offset.x - other.offset.x,
                               nearest->offset.y - other.offset.y};
        const float separation = std::sqrt(lengthSquared(between));
        const float distance =
            (lengthSquared(other.offset) - lengthSquared(nearest->offset)) / (2.0f * separation);
        hit.edgeDistance = std::min(hit.edgeDistance, distance);
    }
    return hit;
}

std::vector<float> plateShades() {
    Random random(kBackgroundSeed);
    std::vector<float> shades;
    for (int i = 0; i < kHexColumns * kHexRows; ++i) {
        shades.push_back(random.range(-0.035f, 0.035f));
    }
    return shades;
}

Colour backgroundColour(const HexLattice& lattice, const std::vector<float>& shades, float x,
                        float y) {
    constexpr float kGrooveWidth = 1.3f;
    constexpr float kBevelWidth = 3.5f;
    const PlateHit plate = nearestPlate(lattice, {x, y});
    // Noise period 4 over the 128-pixel tile keeps the grain seamless too.
    const float grain = tileableFractalNoise(x / 32.0f, y / 32.0f, 4, 4, kBackgroundSeed);
    float value = 0.66f + shades[static_cast<std::size_t>(plate.index)] + 0.035f * grain;
    if (plate.edgeDistance < kBevelWidth) {
        const float length = std::max(0.001f, std::sqrt(plate.fromCentre.x * plate.fromCentre.x +
                                                        plate.fromCentre.y * plate.fromCentre.y));
        const float facing =
            (plate.fromCentre.x * kLightDirection.x + plate.fromCentre.y * kLightDirection.y) /
            length;
        const float slope = 1.0f - plate.edgeDistance / kBevelWidth;
        value += 0.12f * facing * slope;
    }
    const float groove =
        1.0f - smoothstep(kGrooveWidth - 0.7f, kGrooveWidth + 0.7f, plate.edgeDistance);
    value = value * (1.0f - groove) + 0.47f * groove;
    return grey(value);
}

}  // namespace

Canvas makeDamage() {
    Canvas canvas(kDamageWidth, kDamageHeight);
    canvas.shade(brushedMetal);
    drawSeams(canvas);
    drawDent(canvas, {24.0f, 44.0f}, 9.0f);
    drawDent(canvas, {98.0f, 18.0f}, 7.0f);
    drawDent(canvas, {70.0f, 50.0f}, 5.5f);
    drawScorch(canvas, {60.0f, 16.0f}, 14.0f, kDamageSeed + 2);
    drawScorch(canvas, {108.0f, 48.0f}, 11.0f, kDamageSeed + 3);
    drawScorch(canvas, {14.0f, 12.0f}, 8.0f, kDamageSeed + 4);
    Random random(kDamageSeed);
    drawCrack(canvas, random, {60.0f, 18.0f}, 0.5f);
    drawCrack(canvas, random, {24.0f, 44.0f}, -2.6f);
    drawCrack(canvas, random, {108.0f, 48.0f}, -1.9f);
    drawBulletHole(canvas, {40.0f, 12.0f});
    drawBulletHole(canvas, {84.0f, 40.0f});
    drawBulletHole(canvas, {118.0f, 20.0f});
    return canvas;
}

Canvas makeMenuBackground() {
    const HexLattice lattice;
    const std::vector<float> shades = plateShades();
    Canvas canvas(kTileSize, kTileSize);
    canvas.shade([&](float x, float y) { return backgroundColour(lattice, shades, x, y); });
    return canvas;
}

}  // namespace assetgen

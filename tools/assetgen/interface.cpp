#include "interface.h"

#include <cmath>
#include <vector>

#include "shapes.h"

namespace assetgen {

namespace {

constexpr int kArrowSize = 64;
constexpr int kButtonSize = 64;
constexpr float kPi = 3.14159265f;

// The classic pointer, tip first, in pixels. The tip sits a little outside the
// picture's corner so that the corner pixel itself is fully covered.
const std::vector<Point> kArrowOutline = {
    {-1.5f, -3.0f}, {-1.5f, 50.0f}, {12.0f, 39.0f}, {20.5f, 58.0f},
    {28.0f, 54.5f}, {19.5f, 36.0f}, {35.0f, 36.0f},
};
constexpr float kArrowBorder = 2.6f;

// The inside of a polygon at least `inset` away from its border.
Region insetPolygon(const std::vector<Point>& corners, float inset) {
    return intersect(polygon(corners), [corners, inset](float x, float y) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point& a = corners[i];
            const Point& b = corners[(i + 1) % corners.size()];
            if (distanceToSegment({x, y}, a, b) < inset) {
                return false;
            }
        }
        return true;
    });
}

struct BadgeColours {
    Colour rim;
    Colour light;
    Colour dark;
};

const BadgeColours kAddColours = {
    {0.03f, 0.22f, 0.05f, 1.0f}, {0.5f, 0.95f, 0.45f, 1.0f}, {0.08f, 0.5f, 0.12f, 1.0f}};
const BadgeColours kRemoveColours = {
    {0.3f, 0.03f, 0.03f, 1.0f}, {1.0f, 0.5f, 0.45f, 1.0f}, {0.65f, 0.08f, 0.06f, 1.0f}};

void drawBadge(Canvas& canvas, const BadgeColours& colours) {
    constexpr Point kCentre = {kButtonSize * 0.5f, kButtonSize * 0.5f};
    constexpr float kOuterRadius = 29.5f;
    constexpr float kInnerRadius = 26.5f;
    canvas.fill(circle(kCentre, kOuterRadius), colours.rim);
    // Lit from the top left, like every raised thing in the game's menus.
    canvas.fill(circle(kCentre, kInnerRadius), [&](float x, float y) {
        const float t = clamp01(((x - kCentre.x) + (y - kCentre.y)) / (2.0f * kInnerRadius) + 0.5f);
        return mix(colours.light, colours.dark, t);
    });
    // Glossy cap.
    canvas.fill(
        intersect(ellipse({kCentre.x, kCentre.y - 12.0f}, 19.0f, 11.0f),
                  circle(kCentre, kInnerRadius - 1.5f)),
        [&](float, float y) {
            return Colour{1.0f, 1.0f, 1.0f, 0.35f * clamp01((kCentre.y - 2.0f - y) / 20.0f)};
        });
}

// A plus sign of two bars, turned by angle radians.
Region crossSymbol(float angle, float halfLength, float halfThickness) {
    constexpr Point kCentre = {kButtonSize * 0.5f, kButtonSize * 0.5f};
    const Region bars = unite(rectangle(kCentre.x - halfLength, kCentre.y - halfThickness,
                                        kCentre.x + halfLength, kCentre.y + halfThickness),
                              rectangle(kCentre.x - halfThickness, kCentre.y - halfLength,
                                        kCentre.x + halfThickness, kCentre.y + halfLength));
    return rotated(bars, kCentre, angle);
}

Canvas makeBadgeButton(const BadgeColours& colours, float symbolAngle, float halfLength) {
    constexpr float kHalfThickness = 4.5f;
    Canvas canvas(kButtonSize, kButtonSize);
    drawBadge(canvas, colours);
    canvas.fill(translated(crossSymbol(symbolAngle, halfLength, kHalfThickness), 1.5f, 1.5f),
                withAlpha(colours.rim, 0.6f));
    canvas.fill(crossSymbol(symbolAngle, halfLength, kHalfThickness),
                Colour{1.0f, 1.0f, 1.0f, 1.0f});
    canvas.bleedIntoTransparent(2);
    return canvas;
}

}  // namespace

Canvas makeArrow() {
    Canvas canvas(kArrowSize, kArrowSize);
    canvas.fill(polygon(kArrowOutline), Colour{0.06f, 0.06f, 0.08f, 1.0f});
    canvas.fill(insetPolygon(kArrowOutline, kArrowBorder), [](float x, float y) {
        // A faint shade towards the tail keeps the white from looking flat.
        const float shade = 1.0f - 0.12f * clamp01((x + y) / 80.0f);
        return Colour{shade, shade, shade, 1.0f};
    });
    canvas.bleedIntoTransparent(2);
    return canvas;
}

Canvas makeAddButton() {
    return makeBadgeButton(kAddColours, 0.0f, 15.0f);
}

Canvas makeRemoveButton() {
    return makeBadgeButton(kRemoveColours, kPi / 4.0f, 14.0f);
}

}  // namespace assetgen

/*
 * Builds shapes as regions, each a test that says whether a point is inside, paired with a box
 * that encloses the shape. Basic shapes compute both from their measurements. The combining and
 * moving functions take regions by value and move them into a new test, so a composed shape owns
 * its parts and a query runs down through them. They read the boxes before moving the regions, an
 * order that has to stay. The y axis points down, so top is the smaller y.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen {

namespace {

Box aroundPoint(Point centre, float radiusX, float radiusY) {
    return {centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY};
}

// Needs at least one point, and so do polygon and polyline, which call it. The box grows from the
// first point, since starting from zeros would stretch it to the origin.
Box enclosing(const std::vector<Point>& points, float margin) {
    Box box = {points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Point& p : points) {
        box = box.united({p.x, p.y, p.x, p.y});
    }
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

// The box around a box turned about pivot and scaled, as rotated() turns shapes.
Box turnedBox(const Box& box, Point pivot, float angle, float scale) {
    // Corners this far out could overflow a float when turned, so the box is passed through as it
    // is.
    if (box.right - box.left > 1.0e30f) {
        return box;  // unbounded stays unbounded
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    std::vector<Point> corners;
    for (Point p : {Point{box.left, box.top}, Point{box.right, box.top},
                    Point{box.right, box.bottom}, Point{box.left, box.bottom}}) {
        const float dx = (p.x - pivot.x) * scale;
        const float dy = (p.y - pivot.y) * scale;
        // All four corners are turned because any of them may become the outermost: a box 10 wide
        // and high, turned by 45 degrees about its centre, needs one about 14.1 wide.
        corners.push_back({pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c});
    }
    return enclosing(corners, 0.0f);
}

}  // namespace

// Finds the nearest point of the segment as a fraction t of the way from a to b. Clamping makes
// points beyond an end measure to that end: from (0, 0) to (10, 0), the point (13, 4) has t 1.3,
// cut to 1, and distance 5.
float distanceToSegment(Point p, Point a, Point b) {
    const float abx = b.x - a.x;
    const float aby = b.y - a.y;
    const float lengthSquared = abx * abx + aby * aby;
    float t = 0.0f;
    // When both ends coincide t stays 0, which avoids a division by zero and gives the distance to
    // a.
    if (lengthSquared > 0.0f) {
        t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared, 0.0f, 1.0f);
    }
    const float dx = p.x - (a.x + abx * t);
    const float dy = p.y - (a.y + aby * t);
    return std::sqrt(dx * dx + dy * dy);
}

Region circle(Point centre, float radius) {
    return {[=](float x, float y) {
                const float dx = x - centre.x;
                const float dy = y - centre.y;
                return dx * dx + dy * dy <= radius * radius;
            },
            aroundPoint(centre, radius, radius)};
}

Region ellipse(Point centre, float radiusX, float radiusY) {
    return {[=](float x, float y) {
                // Dividing by the radii turns the ellipse into a circle of radius 1, so neither
                // radius may be zero.
                const float dx = (x - centre.x) / radiusX;
                const float dy = (y - centre.y) / radiusY;
                return dx * dx + dy * dy <= 1.0f;
            },
            aroundPoint(centre, radiusX, radiusY)};
}

// The corners may come in either order; sorting them keeps the test and the box valid.
Region rectangle(float x0, float y0, float x1, float y1) {
    const float left = std::min(x0, x1);
    const float right = std::max(x0, x1);
    const float top = std::min(y0, y1);
    const float bottom = std::max(y0, y1);
    return {[=](float x, float y) { return x >= left && x <= right && y >= top && y <= bottom; },
            Box{left, top, right, bottom}};
}

// Counts the edges crossed by a ray running right from the point; an odd count means inside. The
// last corner joins the first by itself, and where an outline overlaps itself an even count leaves
// a hole.
Region polygon(std::vector<Point> corners) {
    const Box bounds = enclosing(corners, 0.0f);
    auto test = [corners = std::move(corners)](float x, float y) {
        bool inside = false;
        const std::size_t n = corners.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            // Comparing with > on both ends counts a corner at exactly height y for one side only,
            // and skips level edges, whose height of zero would otherwise divide. In a square from
            // 0 to 10, the point (5, 5) flips once, at the right edge.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    };
    return {std::move(test), bounds};
}

Region capsule(Point from, Point to, float radius) {
    return {[=](float x, float y) {
                return distanceToSegment({x, y}, from, to) <= radius;
            },
            enclosing({from, to}, radius)};
}

Region polyline(std::vector<Point> points, float radius) {
    const Box bounds = enclosing(points, radius);
    auto test = [points = std::move(points), radius](float x, float y) {
        // Starts at the second point, so a single point gives an empty shape. Measuring to each
        // segment rounds the ends and joints.
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (distanceToSegment({x, y}, points[i - 1], points[i]) <= radius) {
                return true;
            }
        }
        return false;
    };
    return {std::move(test), bounds};
}

Region unite(Region a, Region b) {
    const Box bounds = a.bounds().united(b.bounds());
    return {[a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); },
            bounds};
}

Region subtract(Region from, Region removed) {
    // Removing can only shrink the shape, so the first box still encloses it, though perhaps
    // loosely.
    const Box bounds = from.bounds();
    return {[from = std::move(from), removed = std::move(removed)](float x, float y) {
                return from(x, y) && !removed(x, y);
            },
            bounds};
}

Region intersect(Region a, Region b) {
    const Box bounds = a.bounds().intersected(b.bounds());
    return {[a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); },
            bounds};
}

Region rotated(Region shape, Point pivot, float angle, float scale) {
    // Testing a point means turning it back into the shape's own frame.
    const float c = std::cos(-angle);
    const float s = std::sin(-angle);
    // The box turns forwards by angle while the test turns points backwards; both must describe
    // the same movement.
    const Box bounds = turnedBox(shape.bounds(), pivot, angle, scale);
    return {[shape = std::move(shape), pivot, c, s, scale](float x, float y) {
                // Scale divides here, so it must not be zero. With scale 2, no turn and the pivot
                // at the origin, (10, 0) asks the shape about (5, 0).
                const float dx = (x - pivot.x) / scale;
                const float dy = (y - pivot.y) / scale;
                return shape(pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c);
            },
            bounds};
}

Region translated(Region shape, float dx, float dy) {
    // A reference into shape, so it is used up before shape is moved away.
    const Box& b = shape.bounds();
    const Box bounds = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
    return {[shape = std::move(shape), dx, dy](float x, float y) { return shape(x - dx, y - dy); },
            bounds};
}

}  // namespace assetgen

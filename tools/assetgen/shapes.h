// Shapes for Canvas::fill, built from simple pieces and combined. Each shape is
// a test on a point, so rotating or joining shapes never loses precision.
#pragma once

#include <vector>

#include "canvas.h"

namespace assetgen {

Region circle(Point centre, float radius);
Region ellipse(Point centre, float radiusX, float radiusY);
// Axis-aligned rectangle from (x0, y0) to (x1, y1).
Region rectangle(float x0, float y0, float x1, float y1);
// Closed polygon by the even-odd rule; the corners may be in either order.
Region polygon(std::vector<Point> corners);
// A thick straight stroke with round ends.
Region capsule(Point from, Point to, float radius);
// A thick stroke along a chain of points, with round joints.
Region polyline(std::vector<Point> points, float radius);

Region unite(Region a, Region b);
Region subtract(Region from, Region removed);
Region intersect(Region a, Region b);
// The shape turned by angle radians (clockwise on screen, since y points down)
// about pivot, then scaled about it.
Region rotated(Region shape, Point pivot, float angle, float scale = 1.0f);
Region translated(Region shape, float dx, float dy);

float distanceToSegment(Point p, Point a, Point b);

}  // namespace assetgen

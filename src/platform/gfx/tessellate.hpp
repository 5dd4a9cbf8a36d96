#pragma once
// Outlines and fills as triangle lists: the shapes Draw and the picture rasteriser share.
#include <functional>
#include <vector>

#include "platform/gfx/draw.hpp"

namespace rt {

// A vertex colour and alpha for a point (gradients); solid paints ignore the point.
using PaintFn = std::function<void(Vec2 p, Colour& c, double& a)>;

std::vector<Vec2> ellipseContour(Vec2 centre, double rx, double ry, int segments);
// Segments by size: 48, or 16 below 8 px.
int ellipseSegments(double rx, double ry);
std::vector<Vec2> roundRectContour(Vec2 centre, double w, double h, double r);
std::vector<Vec2> starContour(Vec2 centre, int points, double r1, double r2);
// Points along an arc, degrees counterclockwise on screen (0 = right, 90 = up).
std::vector<Vec2> arcPoints(Vec2 centre, double r, double fromDeg, double toDeg);

// A fan from the centre to every contour point; for convex and star-shaped contours.
void fillFan(std::vector<Vertex>& out, const std::vector<Vec2>& contour, Vec2 centre, const PaintFn& paint);
// Any simple polygon, by ear clipping.
void fillPolygon(std::vector<Vertex>& out, const std::vector<Vec2>& contour, const PaintFn& paint);
// The band between two loops of equal length (a ring).
void fillBand(std::vector<Vertex>& out, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner,
              const PaintFn& paint);
// A line of that width along the points, centred on them, mitred at the joins.
void strokePath(std::vector<Vertex>& out, const std::vector<Vec2>& pts, double width, bool closed,
                const PaintFn& paint);
// The part of a polygon inside a convex polygon (both in either winding).
std::vector<Vec2> clipConvex(const std::vector<Vec2>& subject, const std::vector<Vec2>& clip);

PaintFn solidPaint(Colour c, double alpha);

}  // namespace rt

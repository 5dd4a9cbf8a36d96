#pragma once
// Box2D shapes built from a mask: shared by the mask queries (pixels, no world) and the bodies
// (metres). Box2D asserts on a degenerate or oversized polygon, so every piece is made safe here.
#include <box2d/box2d.h>

#include <variant>
#include <vector>

#include "platform/physics/shape.hpp"

namespace rt {

// One convex piece of an outline.
struct OutlinePiece {
    std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape> shape;
    const b2Shape& get() const {
        return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
    }
};

// The pieces of a mask after scale (a negative scale mirrors), in units of `unitsPerPixel`, relative
// to the origin. A circle scaled unevenly becomes an 8-point ellipse; a piece past Box2D's 8 points is
// split into a fan; a piece flattened to a line becomes an edge, to a point a circle of radius 0.
// `exact`: no polygon skin, so boxes and point tests match the outline to the pixel (masks).
// Type::None, and a polygon mask without points, give no pieces.
std::vector<OutlinePiece> outlinePieces(const MaskShape& mask, double xscale, double yscale,
                                        double unitsPerPixel, bool exact);

}  // namespace rt

#pragma once
#include <vector>

#include "platform/util/vec2.hpp"

namespace rt {

// A collision mask or body outline in unscaled picture pixels, relative to the picture's origin.
// Masks are tested with Box2D shapes outside any world; bodies default to their mask.
struct MaskShape {
    enum class Type { None, Box, Circle, Polygon };
    Type type = Type::Box;
    Box box{-16, -16, 16, 16};                // Box: edges relative to the origin
    Vec2 centre{0, 0};                        // Circle: centre relative to the origin
    double radius = 16;                       // Circle
    std::vector<std::vector<Vec2>> polygons;  // Polygon: convex pieces, at most 8 points each
};

// Where and how a mask stands in the room.
struct Placement {
    Vec2 pos;
    double xscale = 1, yscale = 1;
    double angleDeg = 0;  // counterclockwise on screen
};

}  // namespace rt

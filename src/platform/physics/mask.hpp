#pragma once
// Masks as Box2D shapes tested without a world, in room pixels. A placement turns counterclockwise
// on screen (y down) by its angle, after its scale; a negative scale mirrors.
#include "platform/physics/shape.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

// Axis-aligned box of the mask as placed; no mask: the position as a box of size 0.
Box maskBounds(const MaskShape& mask, const Placement& at);

// Whether the point lies inside the mask as placed (on the edge counts). No mask holds no point.
bool maskContainsPoint(const MaskShape& mask, const Placement& at, Vec2 p);

// Whether two placed masks overlap or touch. No mask overlaps nothing.
bool masksOverlap(const MaskShape& a, const Placement& pa, const MaskShape& b, const Placement& pb);

}  // namespace rt

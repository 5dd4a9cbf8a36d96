#pragma once
// Masks as Box2D shapes tested without a world, in room pixels. A placement turns counterclockwise
// on screen (y down) by its angle, after its scale; a negative scale mirrors.
#include <memory>

#include "platform/physics/shape.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

// Axis-aligned box of the mask as placed; no mask: the position as a box of size 0.
Box maskBounds(const MaskShape& mask, const Placement& at);

// Whether the point lies inside the mask as placed (on the edge counts). No mask holds no point.
bool maskContainsPoint(const MaskShape& mask, const Placement& at, Vec2 p);

// Whether two placed masks overlap or touch. No mask overlaps nothing.
bool masksOverlap(const MaskShape& a, const Placement& pa, const MaskShape& b, const Placement& pb);

// One instance's mask as Box2D pieces at one scale: the same answers as the functions above, without
// rebuilding the outline on every call. The pieces are rebuilt when the mask or the scale changes.
class MaskCache {
public:
    MaskCache();
    ~MaskCache();
    MaskCache(const MaskCache&) = delete;
    MaskCache& operator=(const MaskCache&) = delete;

    Box bounds(const MaskShape& mask, const Placement& at);
    // The box relative to the position (the same whatever the position is): maskBounds() is this
    // plus the position, or the position alone when this gives false (an outline of no pieces).
    bool localBounds(const MaskShape& mask, const Placement& at, Box& local);
    bool contains(const MaskShape& mask, const Placement& at, Vec2 p);
    static bool overlap(MaskCache& a, const MaskShape& ma, const Placement& pa, MaskCache& b,
                        const MaskShape& mb, const Placement& pb);

private:
    struct Pieces;
    const Pieces& pieces(const MaskShape& mask, const Placement& at);
    std::unique_ptr<Pieces> pieces_;
};

}  // namespace rt

#pragma once
// Chains of box segments that belong to no instance, joined end to end by revolute pins, drawn by
// their owner as one strip of quads. A rope's ends can be pinned to instances' bodies; the whole
// goes with the room's world.
#include <cstdint>
#include <vector>

#include "platform/physics/physics.hpp"

namespace rt {

struct RopeH {
    uint32_t index = 0;
    uint32_t gen = 0;  // 0 = no rope
    constexpr bool operator==(const RopeH&) const = default;
    explicit operator bool() const { return gen != 0; }
};

// One segment as it stands: its centre, its angle (degrees counterclockwise, as picture angles)
// and its size, in px.
struct RopeSegment {
    Vec2 centre;
    double angleDeg = 0;
    double w = 0, h = 0;
};

class Ropes {
public:
    explicit Ropes(Physics& physics) : physics_(physics) {}

    // Readies the facility for the current room. Every chain of a room asks for it, and only the
    // first call does anything: a later one must not drop the chains already made.
    void init();
    bool ready() const { return ready_; }
    // The world was made anew: every rope is gone and the facility wants its set-up again.
    void clear();

    // Segments of segW x segH px laid out from `start` along `dirDeg` (counterclockwise, 0 =
    // rightward), each pinned to the next at their shared end. `outline` is a segment's shape
    // (none: a segW x segH box). Friction 0.3, damping 0.1, restitution 0. A bad request (no
    // segments, no size, not a number) makes no rope and says why.
    RopeH create(Vec2 start, double dirDeg, double segW, double segH, int count, const MaskShape* outline,
                 double density, int group);
    // Moves the rope's first (last) segment so that its outer end lies at the body's position and
    // pins it there. False for a dead rope or body.
    bool joinStart(RopeH h, BodyH body);
    bool joinEnd(RopeH h, BodyH body);
    bool alive(RopeH h) const;
    // The segments still standing, first to last (a dead rope has none).
    std::vector<RopeSegment> segments(RopeH h) const;

private:
    struct Rope {
        std::vector<BodyH> segments;
        double w = 0, h = 0;
        uint32_t gen = 1;
        bool used = false;
    };
    const Rope* find(RopeH h) const;
    bool join(RopeH h, BodyH body, bool atStart);

    Physics& physics_;
    std::vector<Rope> ropes_;
    bool ready_ = false;
};

}  // namespace rt

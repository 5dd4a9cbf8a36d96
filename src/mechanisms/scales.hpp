#pragma once
// Two weighing mechanisms. The pulley scales: a pan and a counterweight on braked vertical rails,
// coupled by a pulley so that one rises as the other sinks, with a wheel above the pan; and a chain
// of links hanging from the pan's rail point to the bumper. The see-saw: a beam of four locked segments
// turning about a centre piece. Shapes are weighed by putting them on the pan or on one end of the beam.
#include <array>

#include "platform/physics/ropes.hpp"
#include "platform/runtime/game.hpp"

namespace game {

inline constexpr double kPulleyRatio = 1.1;

// `wga2`: the pan; makes its two side pieces. Rooms align start values to the first pan's x.
struct Pan : rt::Instance {
    std::array<rt::InstanceRef, 2> ends;
    rt::JointH rail;
    void onCreate() override;
    void onStep() override;  // hums while it moves
    void collideOnly(rt::Instance&) {}
};

// `wga1`: the counterweight, on its own braked rail.
struct Counterweight : rt::Instance {
    rt::JointH rail;
    void onCreate() override;
    void collideOnly(rt::Instance&) {}
};

// `waga_ends`: a side piece pinned to the pan; never rotates.
struct PanEnd : rt::Instance {
    void collideOnly(rt::Instance&) {}
};

// `centrum`: the fixed point pan and counterweight slide against.
struct ScalesRail : rt::Instance {};

// `waga_control`: couples the nearest pan and counterweight by a pulley from its own height.
struct PulleyControl : rt::Instance {
    rt::JointH pulley;
    void onCreate() override;
};

// `wga_rope`: the wheel above the pan; turns as the pan moves and draws the two ropes to it.
struct PulleyWheel : rt::Instance {
    void onCreate() override;
    void onBeginStep() override;
    void onDraw() override;
};

// `chain`: twelve links laid leftward from the first pan's x at the first bumper's height, hanging
// from the first rail point `centrum` to that bumper. Without a pan, a bumper or a rail point it
// makes nothing.
struct Chain : rt::Instance {
    rt::RopeH rope;
    void onCreate() override;
    void onDraw() override;
};

// `waga_parent`, `waga_parent_2`: the see-saw pieces; each records the nearest pieces of its set at
// creation. A segment joins the next one, which must stand already: a see-saw is placed centre
// first, then segments 4, 3, 2 and 1.
struct SeeSawParent : rt::Instance {
    // The nearest segments 1 to 4 and the centre of the piece's own set.
    std::array<rt::InstanceRef, 4> segment;
    rt::InstanceRef centre;
    void onCreate() override;
    void collideOnly(rt::Instance&) {}
};
struct SeeSawSecondParent : SeeSawParent {
    void onCreate() override;
};

// `waga_1`, `waga_2`, `waga_3`: lock themselves to the next segment; segment 1 also turns on the
// centre piece.
struct SeeSawSegment : SeeSawParent {
    explicit SeeSawSegment(int n) : n(n) {}
    int n;  // 1 to 3
    void onCreate() override;
};

// `waga_center`: the fixed centre the beam turns about.
struct SeeSawCentre : rt::Instance {
    void onCreate() override;
};

void registerScales(rt::Registry& r);

}  // namespace game

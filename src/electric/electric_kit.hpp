#pragma once
// What the electric and magnetic machines share: gaps between boxes, the ranked targets they choose
// each frame, the bolts their draw handlers throw at what was decided in the frame's handlers, and
// one-shot effects at an instance.
#include <array>
#include <vector>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"
#include "platform/util/geom.hpp"

namespace game::electric {

// The gap between two boxes, 0 while they touch; thresholds test strictly below.
inline double gapBetween(const rt::Instance& a, const rt::Instance& b) {
    return rt::gap(a.bbox(), b.bbox());
}
inline bool closer(const rt::Instance& a, const rt::Instance* b, double limit) {
    return b && gapBetween(a, *b) < limit;
}
// The gap to the nearest instance of a kind; a kind with no instance is never near.
inline bool nearer(const rt::Instance& self, rt::KindRef kind, double limit) {
    return rt::world().distanceTo(self, kind) < limit;
}

// An impulse of `size` pointing from (fx, fy) toward (tx, ty).
inline rt::Vec2 toward(double fx, double fy, double tx, double ty, double size) {
    double dir = rt::pointDirection(fx, fy, tx, ty);
    return {rt::lengthdirX(size, dir), rt::lengthdirY(size, dir)};
}

// Ranks 1 to N of a kind around a point, as `near` gives them: a rank above the count repeats the
// farthest, and every rank is empty when none exists.
template <size_t N>
std::array<rt::InstanceRef, N> ranked(double x, double y, rt::KindRef kind) {
    std::array<rt::InstanceRef, N> out{};
    for (size_t k = 0; k < N; ++k) out[k] = rt::world().near(x, y, kind, static_cast<int>(k) + 1);
    return out;
}

// A target the draw handler throws bolts at this frame, and what it shows there.
struct Bolt {
    rt::InstanceRef at;
    enum class Mark { Flare, SmallFlare, Smoke, Sparks } mark = Mark::Flare;
};

inline void effectAt(rt::OneShotKind kind, double x, double y, double size, rt::Colour c) {
    rt::game().effects().effect(kind, x, y, size, c, rt::Layer::Above);
}
inline void effectAt(rt::OneShotKind kind, const rt::Instance& at, double size, rt::Colour c) {
    effectAt(kind, at.x, at.y, size, c);
}

// Bolt settings: step and sideways offset limits, and how many bolts go to each target.
struct BoltLook {
    double stepMin, stepMax, offsetMin, offsetMax;
    int bolts;
};

// The bolts from (x, y) to each decided target, in the colour given, with each target's mark; the
// draw colour is left as found. `self` owns the effect slot the sparks burst from.
void throwBolts(rt::Instance& self, double x, double y, const std::vector<Bolt>& targets, rt::Colour c,
                const BoltLook& look);

}  // namespace game::electric

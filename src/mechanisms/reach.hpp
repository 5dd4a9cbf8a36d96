#pragma once
// How the machines measure what is near them and mark what they do: the gap to the nearest
// instance of a kind, and a one-shot effect at an instance.
#include <limits>

#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"
#include "platform/util/geom.hpp"

namespace game {

// The gap from the instance's box to that of the nearest instance of the kind (by position);
// +inf when there is none, so "further than" holds and "within" does not.
inline double gapToNearest(const rt::Instance& self, rt::KindRef kind, rt::Instance** found = nullptr) {
    rt::Instance* n = rt::world().nearestByPosition(self.x, self.y, kind);
    if (found) *found = n;
    return n ? rt::gap(self.bbox(), n->bbox()) : std::numeric_limits<double>::infinity();
}

inline void effectAt(rt::OneShotKind kind, const rt::Instance& at, double size, rt::Colour c) {
    rt::game().effects().effect(kind, at.x, at.y, size, c, rt::Layer::Above);
}

}  // namespace game

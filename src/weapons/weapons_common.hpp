#pragma once
// What the weapons share: one-shot effects at an instance, the ten-frame shake counter and ending a
// joint they keep.
#include "platform/particles/one_shot.hpp"
#include "platform/physics/physics.hpp"
#include "platform/runtime/game.hpp"

namespace game::weapons {

inline void effectAt(const rt::Instance& at, rt::OneShotKind kind, double size, rt::Colour c) {
    rt::game().effects().effect(kind, at.x, at.y, size, c, rt::Layer::Above);
}

// A counter that grows by 0.1 a frame reaches 1 on its tenth step; sums of 0.1 fall a hair short.
inline bool reachedOne(double counter) {
    return counter >= 1 - 1e-9;
}

// Ends a joint this piece keeps. `keepSet` leaves the handle naming the dead joint, for a slot that
// reads as taken until its owner clears it; deleting a joint already gone does nothing.
inline void cut(rt::JointH& j, bool keepSet = false) {
    rt::physics().destroyJoint(j);
    if (!keepSet) j = {};
}

}  // namespace game::weapons

namespace game::weapons {

// Whether the instance is of the kind or a member of the family; a kind still to come is no kind.
inline bool isA(const rt::Instance& i, rt::KindRef k) {
    return k.id != rt::kNoKind && i.kind->ancestors.test(static_cast<size_t>(k.id));
}

}  // namespace game::weapons

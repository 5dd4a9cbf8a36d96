#pragma once
// What the jointed pieces share: finding their partners, joining bodies, the big bomb's reach and
// one-shot effects at a piece.
#include "common/blast.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"

namespace game::joints {

// The instance of a kind or family whose position is closest to the point; nullptr if none.
inline rt::Instance* nearest(double x, double y, rt::KindRef kind) {
    return rt::world().nearestByPosition(x, y, kind);
}
inline rt::Instance* nearest(const rt::Instance& self, rt::KindRef kind) {
    return nearest(self.x, self.y, kind);
}

// Thresholds test strictly below; a kind with no instance is never near.
inline bool nearer(const rt::Instance& self, rt::KindRef kind, double limit) {
    return rt::world().distanceTo(self, kind) < limit;
}

// Within reach of the big bomb while its flag is up.
inline bool inBigBlast(const rt::Instance& self, double reach) {
    return blastReaches(self, &Globals::bang, kind::bomb_complete, reach);
}

inline void effectAt(rt::OneShotKind kind, const rt::Instance& at, double size, rt::Colour c) {
    rt::game().effects().effect(kind, at.x, at.y, size, c, rt::Layer::Above);
}

inline rt::Vec2 pos(const rt::Instance& i) {
    return {i.x, i.y};
}

// Ends a joint this piece keeps, once: a joint that already went with a body reads as dead and
// deleting it does nothing.
inline void cut(rt::JointH& j) {
    rt::physics().destroyJoint(j);
    j = {};
}

}  // namespace game::joints

#pragma once
// Small helpers that level play leans on everywhere: distance to a kind, reading another kind's field
// by name, and one-shot effects in the game's named colours.
#include <string_view>

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"
#include "platform/util/colour.hpp"

namespace game {

// "Within n px of the nearest X": the bounding-box gap to the nearest active instance of the kind or
// family, strictly below n. No instance of the kind: never within.
inline bool within(const rt::Instance& self, rt::KindRef kind, double px) {
    return rt::world().distanceTo(self, kind) < px;
}

// A numeric field of another kind's instance read by name (0 when the kind has no such field).
inline double fieldNum(const rt::Instance& inst, std::string_view name) {
    const rt::FieldEntry* f = inst.kind->field(name);
    return f ? f->get(inst).number() : 0.0;
}

// One-shot effects at a point, drawn above the instances.
inline void oneShot(rt::OneShotKind kind, double x, double y, double size, int colourBgr) {
    rt::game().effects().effect(kind, x, y, size, rt::Colour::fromBgr(colourBgr), rt::Layer::Above);
}

}  // namespace game

#pragma once
// The few services of level play, the effects and the teleporter that the mechanisms call, in one
// place, so the walls read the same whichever folder provides each.
#include "common/globals.hpp"
#include "effects/presets.hpp"
#include "platform/runtime/instance.hpp"
#include "play/shake.hpp"

namespace game::hooks {

// Level play's `screenShake` (low, high): moves the view once while `shaked` is 1 and clears it.
inline void screenShake(double low, double high) { game::screenShake(low, high); }

// The effects' first slot: `partStart` opens it on the instance, `partEnd` releases it, `partWall`
// bursts one blue sparkle from it.
inline void partStart(rt::Instance& inst) { game::partStart(inst); }
inline void partEnd(rt::Instance& inst) { game::partEnd(inst); }
inline void partWall(rt::Instance& inst) { game::partWall(inst); }
// `partEye` bursts one rainbow mote around the eye from its first slot.
inline void partEye(rt::Instance& inst) { game::partEye(inst); }

// The teleporter's portal transfer of a body that touches the entry portal `portal1`. The teleporter
// is not built yet: the body stays where it is.
inline void portalTransfer(rt::Instance& /*body*/, rt::Instance& /*entry*/) {}

// A shake request of range r: raise `shaked` and ask for a shake of -r .. r.
inline void shake(double range) { game::requestShake(-range, range); }

}  // namespace game::hooks

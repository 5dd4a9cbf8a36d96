#pragma once
// The few services of level play, the effects and the teleporter that the mechanisms call, in one
// place. Each is a stand-in until its own folder provides it; then the body here turns into a call of
// the real routine and nothing else in the mechanisms changes.
#include "common/globals.hpp"
#include "platform/runtime/instance.hpp"

namespace game::hooks {

// Level play's `screen_shake` (low, high): moves the view once while `shaked` is 1 and clears it.
// Stand-in: the view stays where it is.
inline void screenShake(double /*low*/, double /*high*/) {}

// The effects' first slot: `part_start` opens it on the instance, `part_end` releases it, `part_wall`
// bursts one blue sparkle from it. Stand-ins: no particles.
inline void partStart(rt::Instance& /*inst*/) {}
inline void partEnd(rt::Instance& /*inst*/) {}
inline void partWall(rt::Instance& /*inst*/) {}

// The teleporter's portal transfer of a body that touches the entry portal `portal1`. Stand-in: the
// body stays where it is.
inline void portalTransfer(rt::Instance& /*body*/, rt::Instance& /*entry*/) {}

// A shake request of range r: raise `shaked` and ask for a shake of -r .. r.
inline void shake(double range) {
    G().shaked = 1;
    screenShake(-range, range);
}

}  // namespace game::hooks

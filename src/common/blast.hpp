#pragma once
// The explosion broadcast. A bomb that goes off raises its game-wide flag for a few frames:
// `destroyer` (the plain bomb), `destroyer1` (green), `destroyer2` (red), `bang` (the big bomb).
// Every kind that reacts to a blast asks, each frame, whether its flag is up and whether that bomb
// kind stands within its own reach; nothing else carries the blast, so a reader is one call.
#include "common/globals.hpp"
#include "common/kinds.hpp"

namespace game {

// True while the flag is up and an instance of the bomb kind is closer than `reach` px (the gap from
// the reader's box to the bomb's box, strictly below). No such bomb in the room: never.
inline bool blastReaches(const rt::Instance& self, double Globals::*flag, rt::KindRef bomb, double reach) {
    return G().*flag == 1 && rt::world().distanceTo(self, bomb) < reach;
}

}  // namespace game

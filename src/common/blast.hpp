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

// One bomb kind's blast as a reader sees it: its flag, the bomb and the reach.
struct BlastReach {
    double Globals::*flag;
    rt::KindName bomb;
    double reach;
};

// What shatters a brittle piece (burnt walls, glass): any small bomb within 35 px, the big one within
// 60 px, tested in this order.
inline constexpr BlastReach kShatteringBlasts[] = {
    {&Globals::destroyer1, kind::bomb_green, 35},
    {&Globals::destroyer2, kind::bomb_red, 35},
    {&Globals::destroyer, kind::bomb, 35},
    {&Globals::bang, kind::bomb_complete, 60},
};

// True when any of the blasts reaches the reader.
template <size_t N>
bool anyBlastReaches(const rt::Instance& self, const BlastReach (&blasts)[N]) {
    for (const BlastReach& b : blasts)
        if (blastReaches(self, b.flag, b.bomb, b.reach)) return true;
    return false;
}

}  // namespace game

#pragma once
// Stand-ins for what the morphing blocks, loose pieces and the teleporter react to, on top of the
// walls' stand-ins (bombs, fires, flame shot): the bombs' family and the laser beam. Each steps
// aside for a kind the game registers, so a test meets the real kind wherever there is one.
#include <string>

#include "common/kinds.hpp"
#include "support/stand_ins.hpp"
#include "walls_fixtures.hpp"

namespace mechtest {

inline void kinds(rt::Registry& r) {
    using namespace game;
    test::standInFamily(r, kind::bomb_parent);
    test::standIn(r, kind::bomb,
                  {.family = kind::bomb_parent, .mask = rt::MaskShape{}, .body = test::looseBody()});
    test::standIn(r, kind::laser_beam, {.mask = rt::MaskShape{}});
    wallstest::kinds(r);
}

inline test::Options options() {
    test::Options o;
    o.kinds = kinds;
    return o;
}

inline test::RoomBuilder emptyRoom() {
    return test::RoomBuilder("t").gravity(0, 0);
}

inline int countEffects(test::TestGame& g, rt::OneShotKind kind, rt::Colour c) {
    return wallstest::countEffects(g, kind, c);
}

// A tap on a point in the next frame, run through.
inline void tapAt(test::TestGame& g, double x, double y) {
    g.script().tap(g.frame() + 1, {x, y});
    g.run(3);
}

}  // namespace mechtest

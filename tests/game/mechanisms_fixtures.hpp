#pragma once
// Stand-ins for what the morphing blocks, loose pieces and the teleporter react to, on top of the
// walls' stand-ins (bombs, fires, flame shot): the bombs' family and the laser beam. Each is
// registered only while the game has no kind of that name, so the tests use the real kinds once
// they exist.
#include <string>

#include "common/kinds.hpp"
#include "walls_fixtures.hpp"

namespace mechtest {

inline void kinds(rt::Registry& r) {
    if (r.find("bomb_parent") == rt::kNoKind) r.family<rt::Instance>("bomb_parent");
    wallstest::fixture(r, "bomb", wallstest::body(rt::BodyType::Dynamic), "bomb_parent");
    wallstest::fixture(r, "laser_beam", std::nullopt);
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

#pragma once
// Helpers for the menus tests: taps and presses on instances, rooms to land in, and a "bomb-like"
// ticker that shows whether time stood still. Kinds the game does not register are stand-ins with a
// box to press (support/stand_ins.hpp).
#include <string>
#include <string_view>

#include "common/kinds.hpp"
#include "support/harness.hpp"
#include "support/stand_ins.hpp"

namespace menus_test {

// A press and its release two frames later at a room point (view at the origin), then `after`
// frames more.
inline void tapAt(test::TestGame& g, rt::Vec2 p, int after = 0) {
    int f = g.frame() + 1;
    g.script().tap(f, p);
    g.run(3 + after);
}

inline rt::Vec2 at(test::TestGame& g, std::string_view kind) {
    rt::Instance* i = g.first(kind);
    EXPECT_NE(i, nullptr) << "no " << kind;
    return i ? rt::Vec2{i->x, i->y} : rt::Vec2{-1000, -1000};
}

// An empty room by that name, so that going there lands instead of falling back to the menu.
inline void addRoom(test::TestGame& g, const std::string& name) {
    g.game().rooms().add(test::RoomBuilder(name).def());
}

// Counts its own frames and fires its timer 30 frames after its creation, like a bomb's fuse.
struct Ticker : rt::Instance {
    int steps = 0;
    int firedAt = -1;
    void onCreate() override { timer[0] = 30; }
    void onStep() override { ++steps; }
    void onTimer0() override { firedAt = rt::game().frame(); }
    void onDraw() override {}
};

inline void registerTicker(rt::Registry& r) {
    r.kind<Ticker>("menus_ticker");
}

}  // namespace menus_test

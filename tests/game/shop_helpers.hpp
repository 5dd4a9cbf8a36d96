#pragma once
// Helpers for the shop tests: taps on room points and instances, the fake network, rooms to land in.
#include <string>
#include <string_view>

#include "common/kinds.hpp"
#include "platform/runtime/services.hpp"
#include "support/harness.hpp"

namespace shop_test {

inline rt::FakeNetworks& net(test::TestGame& g) {
    return static_cast<rt::FakeServices&>(g.game().services()).fake();
}

// A press next frame at a room point and its release two frames later, then one frame more.
inline void tapRoom(test::TestGame& g, rt::Vec2 p) {
    const rt::ViewState& v = g.game().world().view0();
    g.script().tap(g.frame() + 1, p - v.pos);
    g.run(4);
}

inline rt::Vec2 at(test::TestGame& g, std::string_view kind) {
    rt::Instance* i = g.first(kind);
    EXPECT_NE(i, nullptr) << "no " << kind;
    return i ? rt::Vec2{i->x, i->y} : rt::Vec2{-5000, -5000};
}

inline void tapOn(test::TestGame& g, std::string_view kind) {
    tapRoom(g, at(g, kind));
}

// An empty room by that name, so that going there lands.
inline void addRoom(test::TestGame& g, const std::string& name) {
    g.game().rooms().add(test::RoomBuilder(name).def());
}

// Runs until the instance's picture animation has played out (a pay button's), at most n frames.
inline bool runUntilGone(test::TestGame& g, std::string_view kind, int n = 120) {
    return g.runUntil([&] { return g.count(kind) == 0; }, n);
}

}  // namespace shop_test

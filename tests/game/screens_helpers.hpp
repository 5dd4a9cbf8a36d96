#pragma once
// Small helpers for the screens tests: taps on instances through the view and rooms to land in.
// Kinds the game does not register are stand-ins (support/stand_ins.hpp).
#include <fstream>
#include <sstream>
#include <string>

#include "common/kinds.hpp"
#include "support/harness.hpp"
#include "support/stand_ins.hpp"

namespace screens_test {

// A tap on a room point: press next frame, release two frames later, then one frame for the
// room change to apply.
inline void tapRoom(test::TestGame& g, rt::Vec2 p) {
    const rt::ViewState& v = g.game().world().view0();
    g.script().tap(g.frame() + 1, p - v.pos);
    g.run(4);
}

inline void tapOn(test::TestGame& g, std::string_view kind, rt::Vec2 offset = {}) {
    rt::Instance* i = g.first(kind);
    ASSERT_NE(i, nullptr) << "no " << kind << " to tap";
    tapRoom(g, rt::Vec2{i->x, i->y} + offset);
}

// An empty room by that name, so that going there lands instead of falling back to the menu.
inline void addRoom(test::TestGame& g, const std::string& name) {
    g.game().rooms().add(test::RoomBuilder(name).def());
}

inline std::string saveFileText(test::TestGame& g) {
    std::ifstream f(g.saveDir() + "/SaveGame.sav", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline int frameOf(test::TestGame& g, std::string_view kind) {
    rt::Instance* i = g.first(kind);
    return i ? static_cast<int>(i->frame) : -1;
}

}  // namespace screens_test

#pragma once
// Shared set-up of the level-play tests: rooms with a level controller and small readings of bodies.
// Elements the game does not register are stand-ins (support/stand_ins.hpp).
#include <cmath>
#include <string>

#include "common/kinds.hpp"
#include "support/harness.hpp"
#include "support/stand_ins.hpp"

namespace playtest {

// A level room without gravity: bodies stay where a test puts them until something moves them.
inline test::RoomBuilder flatRoom(const std::string& name = "t") {
    return test::RoomBuilder(name).gravity(0, 0);
}

// Runs the level's opening: the controller makes its furniture, and the white flash that holds the
// room for its first ten frames is over, so the pointer follows the finger.
inline void begin(test::TestGame& g, const test::RoomBuilder& b) {
    g.room(b);
    g.globals().fx = 1;
    g.run(1);
    g.runUntil([&] { return g.count("fade_out") == 0; }, 30);
}

// As begin, for rooms that end at once (no shape placed, or the last one scored): the score board's
// tap rating stays out of the scores the test reads. A level controller never counts double taps,
// so one set here holds.
inline void beginWithoutRating(test::TestGame& g, const test::RoomBuilder& b) {
    g.room(b);
    g.globals().fx = 1;
    g.globals().double_tap = 1;
    g.run(1);
    g.runUntil([&] { return g.count("fade_out") == 0; }, 30);
}

// The momentum a body got, from its speed in px per frame: metres per second = px/frame x 0.1 x 60.
inline double momentum(rt::Instance& i) {
    return i.phy().speed() * 6.0 * i.phy().mass();
}

inline double dist(const rt::Instance& i, double x, double y) {
    return std::hypot(i.x - x, i.y - y);
}

}  // namespace playtest

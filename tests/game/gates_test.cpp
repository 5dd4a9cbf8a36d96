// The pressure button and its sliding gates: a square on the button opens the gate and the freed
// button closes it, each gate kind's step and direction, the click that follows what was heard,
// and the first button ruling every gate.
#include "mechanisms/gates.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/kinds.hpp"
#include "support/harness.hpp"

namespace {

// A floor with the button on it, a vertical gate standing in the way with its closing stop, and
// its opening stop 40 px above.
test::RoomBuilder buttonAndGate() {
    // Each set call gives its field to the instance placed just before it, so the -1 belongs to
    // the gate. Y grows downward, so -1 opens toward the stop at 312 and closing leads back to the
    // one at 448.
    return test::RoomBuilder("t")
        .place("map_long", 200, 400)
        .place("przycisk", 200, 376)
        .place("map_long", 600, 500)
        .place("zastawka_y", 600, 400)
        .set("kierunek_y", -1)
        .place("zastawka_stoper_2", 600, 448)
        .place("zastawka_stoper", 600, 312);
}

TEST(PressureButton, ASquareOnTheButtonOpensItsGateAndTheFreedButtonClosesIt) {
    test::TestGame g;
    g.room(buttonAndGate().place("block", 200, 300));
    g.globals().fx = 1;
    rt::Instance& gate = *g.first("zastawka_y");
    auto& button = g.the<game::PressureButton>("przycisk");
    // The square has to fall from 300 onto the button first, so the press is awaited rather than
    // expected on a fixed frame.
    ASSERT_TRUE(g.runUntil([&] { return button.on == 1; }, 120)) << "the square falls onto the button";
    EXPECT_EQ(button.frame, 1);
    EXPECT_EQ(g.sounds().count("snd_button", rt::AudioAction::Play), 1);
    double closed = gate.y;
    g.run(30);
    EXPECT_NEAR(gate.y, closed - 30, 0.01) << "1 px a frame toward its opening side, up";
    EXPECT_TRUE(g.sounds().played("snd_button_engine"));
    g.run(100);
    double open = gate.y;
    EXPECT_TRUE(g.game().world().overlaps(gate, game::kind::zastawka_stoper))
        << "it stops at its opening stop";
    // Touching the stop does not prove a halt: a gate still moving at 1 px a frame would be 10 px
    // further on after this.
    g.run(10);
    EXPECT_EQ(gate.y, open);
    g.first("block")->destroy();
    g.run(2);
    EXPECT_EQ(button.on, 0);
    EXPECT_EQ(button.frame, 0);
    EXPECT_EQ(g.sounds().count("snd_button", rt::AudioAction::Play), 2) << "a click when it comes up";
    // The stops' centres are 136 px apart, so 200 frames at 1 px cover the whole way back.
    g.run(200);
    EXPECT_TRUE(g.game().world().overlaps(gate, game::kind::zastawka_stoper_2)) << "back at its closing stop";
    EXPECT_GT(gate.y, open + 20);
}

// The way each gate moves in 20 frames with the button held down, by its placed direction.
TEST(SlidingGates, StepTowardTheSignOfTheirDirection) {
    struct Case {
        const char* gate;
        const char* field;
        double direction;
        double dx, dy;
    };
    // Only the sign counts: directions 1 and 5 both give 2 px in 20 frames, or 0.1 px a frame. The
    // vertical gate makes 1 px a frame, hence 20.
    const Case cases[] = {
        {"zastawka", "kierunek_x", 1, 2, 0},      {"zastawka", "kierunek_x", 5, 2, 0},
        {"zastawka", "kierunek_x", -1, -2, 0},    {"zastawka", "kierunek_x", 0, 0, 0},
        {"zastawka_y", "kierunek_y", -1, 0, -20}, {"zastawka_y", "kierunek_y", 1, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gate) + " " + c.field + " " + std::to_string(c.direction));
        test::TestGame g;
        // Without gravity the square stays on the button, and with no stop marks in the room
        // nothing cuts the 20 frames of travel short.
        g.room(test::RoomBuilder("t")
                   .gravity(0, 0)
                   .place("przycisk", 200, 300)
                   .place("block", 200, 300)
                   .place(c.gate, 600, 300)
                   .set(c.field, c.direction));
        g.globals().fx = 1;
        // This frame lets the button register the square before the start position is read.
        g.run(1);
        rt::Instance& gate = *g.first(c.gate);
        double x = gate.x, y = gate.y;
        g.run(20);
        EXPECT_NEAR(gate.x - x, c.dx, 0.01);
        EXPECT_NEAR(gate.y - y, c.dy, 0.01);
        EXPECT_TRUE(g.sounds().played("snd_button_engine")) << "the motor hums even when it cannot move";
    }
}

TEST(PressureButton, TheClickFollowsOnlyWhatWasHeard) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 0).place("przycisk", 200, 300));
    auto& button = g.the<game::PressureButton>("przycisk");
    g.globals().fx = 1;
    rt::Instance& sq = rt::create(game::kind::block, 200, 300);
    g.run(2);
    EXPECT_EQ(g.sounds().count("snd_button", rt::AudioAction::Play), 1);
    // Sound goes off before the square does, so the release happens in silence: on drops to 0
    // while clicked keeps its 1.
    g.globals().fx = 0;
    sq.destroy();
    g.run(2);
    EXPECT_EQ(button.on, 0);
    EXPECT_EQ(button.clicked, 1) << "sound off: the flag stays where it was";
    g.globals().fx = 1;
    // The leftover clicked of 1 now disagrees with on at 0, which brings the missed click and
    // resets the flag. The count goes from 1 to 2.
    g.run(2);
    EXPECT_EQ(g.sounds().count("snd_button", rt::AudioAction::Play), 2) << "one click when sound returns";
    EXPECT_EQ(button.clicked, 0);
}

TEST(SlidingGates, EveryGateFollowsTheFirstButtonAndNoneMovesWithoutOne) {
    test::TestGame g;
    // The square lies on the button placed second, at y 500. The gate opens upward, so following
    // the free first button moves it down by 10 px in 10 frames.
    g.room(test::RoomBuilder("t")
               .gravity(0, 0)
               .place("przycisk", 200, 300)
               .place("przycisk", 200, 500)
               .place("block", 200, 500)
               .place("zastawka_y", 600, 300)
               .set("kierunek_y", -1));
    rt::Instance& gate = *g.first("zastawka_y");
    double y = gate.y;
    g.run(10);
    EXPECT_NEAR(gate.y, y + 10, 0.01) << "the second button is pressed, the first is free: the gate closes";
    // Both buttons go, leaving the gate none to follow. One frame passes before its resting place
    // is read.
    rt::with(game::kind::przycisk, [](rt::Instance& b) { b.destroy(); });
    g.run(1);
    double still = gate.y;
    g.run(10);
    EXPECT_EQ(gate.y, still);
}

}  // namespace

// The switches and what they open: each switch kind against each shape, the ghost walls and switch
// gates under each switch state, the speed gates against slow and fast bodies, the blockers against
// their own and other shapes, and the colour switches with their walls.
#include "mechanisms/switches.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "play/play_common.hpp"
#include "walls_fixtures.hpp"

namespace {

using wallstest::countEffects;
using wallstest::rightOf;

// Creates an instance of `kind` to the left of `of`, `gap` px between their boxes.
rt::Instance& leftOf(const rt::Instance& of, const char* kind, double gap) {
    // The new instance starts on top of `of`, because its box can be measured only once it exists.
    // It is then moved left by the overlap plus the gap: with 32 px boxes at x 300 and a gap of 10
    // that is 316 - 284 + 10 = 42, so its right side ends at 274. A negative gap leaves the two
    // overlapping.
    rt::Instance& i = rt::create(rt::KindRef::named(kind), of.x, of.y);
    i.phy().setPosition({i.x - (i.bbox().r - of.bbox().l + gap), i.y});
    return i;
}

// Without gravity, shapes stay where a test puts them, so the distances and overlaps hold from
// frame to frame.
test::RoomBuilder emptyRoom() {
    return test::RoomBuilder("t").gravity(0, 0);
}

// A shape pressed into the switch, resting there frame after frame.
struct SwitchCase {
    const char* sw;
    const char* shape;
    const char* state;  // the game-wide state afterwards
    // The switch's own look afterwards: 0 when the square set it, 1 when the triangle did. Before
    // any touch it shows the neutral frame.
    int frame;
    rt::Colour firework;
};

TEST(Switches, EachShapeSetsItsStateAndSoundsOnlyOnTheChange) {
    const SwitchCase cases[] = {
        {"ghost_trigger", "block", "true", 0, game::colours::green},
        {"ghost_trigger", "triangle", "false", 1, game::colours::navy},
        {"zbijak_trigger", "block", "1", 0, game::colours::blue},
        {"zbijak_trigger", "triangle", "2", 1, game::colours::navy},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(std::string(c.sw) + " touched by " + c.shape);
        test::TestGame g(wallstest::options());
        g.room(emptyRoom().place(c.sw, 300, 300));
        g.globals().fx = 1;
        // The two switch kinds keep their state in separate globals. The lambda reads the right
        // one anew on each call, so it serves both before and after the touch.
        auto state = [&] {
            return std::string(c.sw) == "ghost_trigger" ? g.globals().ghost_trigger_state
                                                        : g.globals().zbijak_trigger_state;
        };
        EXPECT_EQ(state(), "none");
        EXPECT_EQ(g.first(c.sw)->frame, game::kSwitchNeutralFrame);
        rightOf(*g.first(c.sw), c.shape, -8);  // pressed in: a triangle meets it with a corner
        // The shape stays in contact for all 30 frames, so a switch that reacted to contact
        // instead of to a change of state would click and fire many times over.
        g.run(30);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(g.first(c.sw)->frame, c.frame);
        EXPECT_EQ(g.sounds().count("snd_switch", rt::AudioAction::Play), 1) << "a resting shape clicks once";
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, c.firework), 1);
    }
}

TEST(Switches, AShapeOfTheOtherKindSwapsTheStateWithOneMoreClick) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom()
               .place("ghost_trigger", 300, 300)
               .place("ghostwall1", 500, 300)
               .place("ghostwall2", 600, 300));
    g.globals().fx = 1;
    // The square sets the state to "true", which opens ghostwall1 and leaves ghostwall2 solid.
    rt::Instance& square = rightOf(*g.first("ghost_trigger"), "block", -2);
    g.run(10);
    EXPECT_FALSE(g.first("ghostwall1")->phy().active());
    EXPECT_TRUE(g.first("ghostwall2")->phy().active());
    // The square has to go first. With both shapes touching, each would keep setting its own state
    // and the click count would mean nothing.
    square.destroy();
    leftOf(*g.first("ghost_trigger"), "triangle", -8);
    g.run(10);
    // One click from the square and one from the triangle; the ten frames each of them rested add
    // none.
    EXPECT_EQ(g.sounds().count("snd_switch", rt::AudioAction::Play), 2);
    EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, game::colours::navy), 1);
    EXPECT_TRUE(g.first("ghostwall1")->phy().active());
    EXPECT_FALSE(g.first("ghostwall2")->phy().active());
    EXPECT_DOUBLE_EQ(g.first("ghostwall2")->alpha, 0.4);
}

// Ghost walls under each state of the ghost switch: 's' solid and opaque, 'o' passable at 0.4.
TEST(GhostWalls, FollowTheSwitchStateAndKeepTheirLookWhileNoShapeHasTouchedIt) {
    struct Case {
        const char* state;
        // The letter expected for each wall. The state "true" opens the first wall and "false" the
        // second, so they are never both open; under "none" both are solid.
        char wall1, wall2;
    };
    const Case cases[] = {{"none", 's', 's'}, {"true", 'o', 's'}, {"false", 's', 'o'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        test::TestGame g(wallstest::options());
        g.room(emptyRoom().place("ghostwall1", 300, 300).place("ghostwall2", 400, 300));
        // Set by hand, with no switch in the room, and only after the room has started, because
        // starting a room puts the state back to "none".
        g.globals().ghost_trigger_state = c.state;
        g.run(2);
        for (auto [kind, want] : {std::pair{"ghostwall1", c.wall1}, std::pair{"ghostwall2", c.wall2}}) {
            rt::Instance& w = *g.first(kind);
            EXPECT_EQ(w.phy().active(), want == 's') << kind;
            EXPECT_DOUBLE_EQ(w.alpha, want == 's' ? 1 : 0.4) << kind;
            // A wall may show different looks, so only the upper bound is checked here, not one
            // fixed frame.
            EXPECT_LE(w.frame, 8);
            EXPECT_EQ(w.frameSpeed, 0) << "a wall's look never animates";
        }
    }
}

TEST(GhostWalls, AStateHoldingTheWallSolidCutsTheWarpBallsPassShort) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("ghostwall2", 300, 300));
    g.globals().ghost_trigger_state = "true";  // ghostwall2 stays solid
    // The ball overlaps the wall by 4 px, so they are in contact from the first frame.
    rightOf(*g.first("ghostwall2"), "whitehole", -4);
    g.globals().whole_active = 1;  // after the ball: a new warp ball starts inert
    g.run(1);
    // The green ring shows that the ball did act on the wall. Without this check the wall could be
    // solid at the end simply because nothing had happened.
    EXPECT_EQ(countEffects(g, rt::OneShotKind::Ring, game::colours::green), 1);
    g.first("whitehole")->destroy();
    g.run(1);
    EXPECT_TRUE(g.first("ghostwall2")->phy().active()) << "solid again on the next frame";
}

TEST(GhostWalls, EveryRoomStartsWithTheSwitchesUntouched) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("ghostwall1", 300, 300).place("zbijak_1_closed", 500, 300));
    // Both values would change this room if they survived the restart: "true" opens ghostwall1 and
    // "1" turns the closed gate into its open form. Finding both unchanged two frames later shows
    // that the reset comes before the walls read the state.
    g.globals().ghost_trigger_state = "true";
    g.globals().zbijak_trigger_state = "1";
    g.game().restart();
    g.run(2);
    EXPECT_EQ(g.globals().ghost_trigger_state, "none");
    EXPECT_EQ(g.globals().zbijak_trigger_state, "none");
    EXPECT_TRUE(g.first("ghostwall1")->phy().active());
    EXPECT_EQ(g.count("zbijak_1_closed"), 1);
}

// Each switch-gate form under each gate-switch state: the form standing afterwards.
TEST(SwitchGates, TurnIntoTheirOtherFormKeepingPlaceAndRotation) {
    // One row for each form, one column for each state. State "1" opens the first gate and closes
    // the second, "2" does the opposite, and "none" leaves each form as it was placed.
    struct Case {
        const char* form;
        const char* afterNone;
        const char* after1;
        const char* after2;
    };
    const Case cases[] = {
        {"zbijak_1_closed", "zbijak_1_closed", "zbijak_1_open", "zbijak_1_closed"},
        {"zbijak_1_open", "zbijak_1_open", "zbijak_1_open", "zbijak_1_closed"},
        {"zbijak_2_closed", "zbijak_2_closed", "zbijak_2_closed", "zbijak_2_open"},
        {"zbijak_2_open", "zbijak_2_open", "zbijak_2_closed", "zbijak_2_open"},
    };
    for (const Case& c : cases)
        for (auto [state, want] : {std::pair{"none", c.afterNone}, {"1", c.after1}, {"2", c.after2}}) {
            SCOPED_TRACE(std::string(c.form) + " under " + state);
            test::TestGame g(wallstest::options());
            // The last argument is the rotation. A gate that changes form has to hand its 30
            // degrees over to the new one.
            g.room(emptyRoom().place(c.form, 300, 300, 30));
            g.globals().zbijak_trigger_state = state;
            g.run(2);
            ASSERT_EQ(g.count(want), 1);
            // Looked up by the expected form, because a gate that turned is no longer found under
            // the kind the room placed.
            rt::Instance& gate = *g.first(want);
            EXPECT_EQ(gate.x, 300);
            // Compared with a tolerance, as the angle comes back from the physics body.
            EXPECT_NEAR(gate.phy().rotation(), 30, 1e-3);
            // The frame follows from the form's name: 1 for a name ending in "open", 0 for a
            // closed one.
            EXPECT_EQ(gate.frame, std::string(want).ends_with("open") ? 1 : 0);
            EXPECT_EQ(gate.frameSpeed, 0);
        }
}

// A movable body 20 px from a speed gate at a given speed: the form standing afterwards.
TEST(SpeedGates, ASlowBodyShutsTheGateAndAFastOneOpensIt) {
    // The two forms change at different speeds. At 2 the open gate shuts and at 12 the shut gate
    // opens, but at 8 each form stays as it is, so a body near one limit does not make the gate
    // flip back and forth.
    struct Case {
        const char* form;
        double speed;
        const char* after;
    };
    const Case cases[] = {
        {"speed_stoper", 2, "speed_stoper_solid"},
        {"speed_stoper", 8, "speed_stoper"},
        {"speed_stoper", 12, "speed_stoper"},
        {"speed_stoper_solid", 12, "speed_stoper"},
        {"speed_stoper_solid", 8, "speed_stoper_solid"},
        {"speed_stoper_solid", 2, "speed_stoper_solid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " at speed " + std::to_string(c.speed));
        test::TestGame g(wallstest::options());
        g.room(emptyRoom().place(c.form, 300, 300));
        rt::Instance& body = rightOf(*g.first(c.form), "walls_test_body", 200);
        body.phy().setPosition({body.x - 180, body.y});  // 20 px away
        // The body moves along the gate, not towards it, so the gate must judge by speed alone,
        // and one frame hardly changes the distance.
        body.phy().setVelocity({0, c.speed});
        g.run(1);
        EXPECT_EQ(g.count(c.after), 1);
        // If the gate changed, the old form must be gone; if it did not, the old form is the one
        // still standing.
        EXPECT_EQ(g.count(c.form), std::string(c.form) == c.after ? 1 : 0);
    }
}

TEST(SpeedGates, TheShutGateSoundsAtEveryCreationAndNothingHappensWithoutBodies) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("speed_stoper", 300, 300).place("speed_stoper_solid", 600, 300));
    // Sound is switched on only after the room has created its own shut gate, so that creation is
    // not among the sounds counted below.
    g.globals().fx = 1;
    g.run(5);
    EXPECT_EQ(g.count("speed_stoper"), 1);
    EXPECT_EQ(g.count("speed_stoper_solid"), 1);
    rt::Instance& body = rightOf(*g.first("speed_stoper"), "walls_test_body", 10);
    // A body at rest counts as slow, so the open gate shuts on the next frame and joins the one
    // placed by the room: 1 + 1 = 2.
    body.phy().setVelocity({0, 0});
    g.run(1);
    EXPECT_EQ(g.count("speed_stoper_solid"), 2);
    EXPECT_EQ(g.sounds().count("snd_speed_bloker", rt::AudioAction::Play), 1)
        << "only the new shut gate sounds";
}

// A shape 10 px from each blocker: whether the blocker brightens and sounds.
TEST(Blockers, BrightenAndSoundOnlyForTheirOwnShape) {
    // Blockers and shapes are listed in the same order, so equal indices make a matching pair: 3
    // of the 9 combinations brighten and sound, the other 6 do neither.
    const char* blockers[] = {"bloker_kwadrat", "bloker_kolo", "bloker_triojkat"};
    const char* shapes[] = {"block", "circle", "triangle"};
    for (int b = 0; b < 3; ++b)
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(std::string(blockers[b]) + " near a " + shapes[s]);
            test::TestGame g(wallstest::options());
            g.room(emptyRoom().place(blockers[b], 300, 300));
            g.globals().fx = 1;
            g.run(1);
            // The resting look is checked before the shape arrives, so the brightening can only
            // come from the shape.
            EXPECT_DOUBLE_EQ(g.first(blockers[b])->alpha, 0.5);
            rightOf(*g.first(blockers[b]), shapes[s], 10);
            g.run(3);
            bool own = b == s;
            EXPECT_DOUBLE_EQ(g.first(blockers[b])->alpha, own ? 1 : 0.5);
            // Three frames near the shape still give a single sound, not one for each frame.
            EXPECT_EQ(g.sounds().count("snd_bloker", rt::AudioAction::Play), own ? 1 : 0);
        }
}

TEST(Blockers, TheFlagFollowsTheShapeWhileSoundIsOffAndFreesBeyondTheReach) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("bloker_kwadrat", 300, 300));
    g.globals().fx = 0;
    rt::Instance& sq = rightOf(*g.first("bloker_kwadrat"), "block", 10);
    g.run(2);
    // The flag records that the shape has been noticed, even though no sound was played. This is
    // why switching sound on below stays silent.
    EXPECT_EQ(game::fieldNum(*g.first("bloker_kwadrat"), "sounded"), 1);
    g.globals().fx = 1;
    g.run(5);
    EXPECT_FALSE(g.sounds().played("snd_bloker")) << "no sound for a shape that stood there all along";
    // Widens the gap from 10 px to 50, beyond the blocker's reach, which clears the flag so that a
    // later approach counts as new.
    sq.phy().setPosition({sq.x + 40, sq.y});
    g.run(2);
    EXPECT_EQ(game::fieldNum(*g.first("bloker_kwadrat"), "sounded"), 0);
}

TEST(ColourSwitches, ABumpStepsTheColourOnceEveryThirtyFrames) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("match_1", 300, 300));
    g.globals().fx = 1;
    rightOf(*g.first("match_1"), "block", -2);  // pinned against the switch for good
    // The contact exists from the start, but a switch reacts only from its 30th frame on. Each
    // successor is a new switch with its own wait, so the steps come at frames 30, 60 and 90.
    g.run(29);
    EXPECT_EQ(g.count("match_1"), 1) << "not armed during its first 30 frames";
    g.run(1);
    EXPECT_EQ(g.count("match_2"), 1);
    // Each step has its own ring: red from match_1 to match_2, green from match_2 to match_3, and
    // blue from match_3 back to match_1.
    EXPECT_EQ(countEffects(g, rt::OneShotKind::Ring, game::colours::red), 1);
    g.run(30);
    EXPECT_EQ(g.count("match_3"), 1);
    EXPECT_EQ(countEffects(g, rt::OneShotKind::Ring, game::colours::green), 1);
    g.run(30);
    ASSERT_EQ(g.count("match_1"), 1);
    EXPECT_EQ(countEffects(g, rt::OneShotKind::Ring, game::colours::blue), 1);
    EXPECT_EQ(g.first("match_1")->frame, 0);
    // Three steps, one sound each, although the square pressed on the switch during all 90 frames.
    EXPECT_EQ(g.sounds().count("snd_match_3", rt::AudioAction::Play), 3);
}

TEST(ColourSwitches, TwoShapesInOneFrameMakeOneSuccessor) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("match_2", 300, 300));
    rt::Instance& sw = *g.first("match_2");
    rightOf(sw, "block", -2);
    leftOf(sw, "circle", -2);
    // Past the first step at frame 30 but well before the second at 60, so exactly one step can
    // have happened.
    g.run(40);
    EXPECT_EQ(g.count("match_3"), 1);
    // Counts the switches of every colour together. A second successor, or the old switch left
    // standing, would make it 2.
    EXPECT_EQ(g.count("match_parent"), 1);
}

// Colour walls against the colours the switches show: open only with exactly three of its colour.
TEST(ColourWalls, OpenWhileExactlyThreeSwitchesShowTheirColour) {
    struct Case {
        std::vector<const char*> switches;
        // Refers to match_wall_2 only. Four switches of its colour are as wrong as two, so the
        // wall must test for exactly three and not for at least three.
        bool open2;
    };
    const Case cases[] = {
        {{"match_2", "match_2", "match_2"}, true},
        {{"match_2", "match_2", "match_3"}, false},
        {{"match_2", "match_2", "match_2", "match_2"}, false},
    };
    for (const Case& c : cases) {
        // match_wall_1 is there for comparison: no case shows its colour on a switch, so it has to
        // stay solid throughout.
        test::RoomBuilder room = emptyRoom().place("match_wall_2", 300, 300).place("match_wall_1", 400, 300);
        double x = 500;
        // x grows before each use, so the switches stand at 550, 600, 650 and so on. They are 300
        // px below the walls, where they touch neither wall.
        for (const char* s : c.switches) room.place(s, x += 50, 600);
        test::TestGame g(wallstest::options());
        g.room(room);
        g.run(2);
        EXPECT_EQ(g.first("match_wall_2")->phy().active(), !c.open2);
        // An open colour wall fades to 0.2, fainter than the 0.4 of an open ghost wall.
        EXPECT_DOUBLE_EQ(g.first("match_wall_2")->alpha, c.open2 ? 0.2 : 1);
        EXPECT_TRUE(g.first("match_wall_1")->phy().active());
        EXPECT_EQ(g.first("match_wall_2")->frame, 1);
    }
}

TEST(ColourSwitches, SwitchesAndWallsLeaveWithTheScoreBoard) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("match_1", 300, 300).place("match_3", 400, 300).place("match_wall_3", 500, 300));
    g.run(2);
    // Creating the score board is what ends the colour puzzle; no switch is touched here.
    rt::create(game::kind::point_counter, 512, 384);
    g.run(2);
    // The family name covers match_1 and match_3 at once. The wall is checked by its own kind on
    // the next line.
    EXPECT_EQ(g.count("match_parent"), 0);
    EXPECT_EQ(g.count("match_wall_3"), 0);
}

}  // namespace

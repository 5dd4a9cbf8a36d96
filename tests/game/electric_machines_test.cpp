// The electron, the magnetron and the gravitron: switched by a tap, what each does to what stands
// near it, walking after the finger, and the gravity the gravitron hands to the tilt until its
// room ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "electric/machines.hpp"
#include "hazards_helpers.hpp"
#include "support/stand_ins.hpp"

namespace {

using hazardstest::impulsesOn;
using hazardstest::rightOf;
using test::RoomBuilder;
using test::TestGame;

test::Options options() {
    test::Options o;
    o.kinds = [](rt::Registry& r) {
        hazardstest::kinds(r);
        for (rt::KindName k : {game::kind::red_bug, game::kind::snake_head})
            test::standIn(r, k, {.mask = rt::MaskShape{}, .body = test::looseBody()});
    };
    return o;
}

// Impulses are added up by size, so pulls in different directions cannot cancel each other out in
// a sum.
double length(rt::Vec2 v) {
    return std::hypot(v.x, v.y);
}

// The tap is set for the next frame, as the current one is already over. Three frames pass before
// this returns, so a test that measures movement or impulses has to take its starting values after
// the call. Each tap switches over: a second one undoes the first.
void tapOn(TestGame& g, const rt::Instance& i) {
    g.script().tap(g.frame() + 1, {i.x, i.y});
    g.run(3);
}

// --- the electron: what comes near it -> whether it is stopped ---

TEST(Machines, TheElectronParalysesCreaturesWithin30Px) {
    struct Case {
        const char* name;
        const char* creature;
        double gap;
        bool on;
        bool stoppedBefore;  // something else stopped it first
        bool paralysed;
    } cases[] = {
        {"a red bug within 30 px of an electron on", "red_bug", 20, true, false, true},
        {"a snake head within 30 px", "snake_head", 20, true, false, true},
        {"a red bug 31 px off", "red_bug", 31, true, false, false},
        {"an electron off frees what is near", "red_bug", 20, false, false, false},
        {"an electron off frees also what something else stopped", "red_bug", 300, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g(options());
        hazardstest::start(g, hazardstest::flatRoom().place("elektron", 300, 400));
        rt::Instance& e = *g.first("elektron");
        rt::Instance& bug = rightOf(e, c.creature, c.gap);
        // Stopped by hand, 300 px away: the electron that is off must free it all the same, so
        // freeing depends neither on distance nor on who did the stopping.
        if (c.stoppedBefore) bug.phy().setActive(false);
        if (c.on) tapOn(g, e);
        g.run(2);
        EXPECT_EQ(e.as<game::Electron>().alive, c.on ? 1 : 0);
        EXPECT_EQ(bug.phy().active(), !c.paralysed);
        EXPECT_EQ(g.sounds().played("snd_elektron_hit"), c.paralysed);
        EXPECT_EQ(g.sounds().played("snd_elektron_ready"), c.on);
    }
}

TEST(Machines, SwitchingTheElectronOffFreesItsCreatures) {
    TestGame g(options());
    hazardstest::start(g, hazardstest::flatRoom().place("elektron", 300, 400).place("elektron", 600, 400));
    // The order of this list matters below: the bug is put beside the second electron while the
    // first one, which chooses the targets, stays off.
    auto electrons = g.game().world().all(game::kind::elektron);
    // A bug beside the second electron: the targets are chosen around the first, and the second
    // paralyses those within its own reach.
    rt::Instance& bug = rightOf(*electrons[1], "red_bug", 10);
    tapOn(g, *electrons[1]);
    g.run(1);
    EXPECT_FALSE(bug.phy().active());
    // Thirty more frames with the first electron still off: it must not undo what the one that is
    // on has done.
    g.run(30);
    EXPECT_FALSE(bug.phy().active()) << "it stays stopped while the electron is on";
    EXPECT_EQ(electrons[1]->frameSpeed, 0.1);
    // This is the second tap on the same electron, so it switches it off again.
    tapOn(g, *electrons[1]);
    EXPECT_TRUE(bug.phy().active()) << "an electron off frees every creature";
    EXPECT_EQ(electrons[1]->frame, 0);
    EXPECT_EQ(electrons[1]->frameSpeed, 0);
}

// --- walking after the finger ---

TEST(Machines, TheElectronAndMagnetronWalkTowardTheFinger) {
    struct Case {
        const char* name;
        const char* machine;
        bool on;
        const char* lock;
        bool wallAhead;
        // The walking rows give 15 px in 10 frames, 1.5 px a frame.
        double dx;  // after 10 frames
    } cases[] = {
        {"an electron off walks", "elektron", false, "none", false, 15},
        {"an electron on stays", "elektron", true, "none", false, 0},
        {"a magnetron walks on or off", "magnetron", true, "none", false, 15},
        {"with the lock on a kind nothing walks", "elektron", false, "square", false, 0},
        {"a wall in the way stops it", "elektron", false, "none", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g(options());
        hazardstest::start(g, hazardstest::flatRoom().place(c.machine, 300, 400).place("mouse", 100, 100));
        rt::Instance& m = *g.first(c.machine);
        // A gap of 1 px is less than one step of 1.5 px, so even the first step would run into the
        // wall and the machine may not move at all.
        if (c.wallAhead) rightOf(m, "map", 1);
        if (c.on) tapOn(g, m);
        g.globals().lock = c.lock;
        // The pointer stays where the finger was lifted, 80 px right of the machine.
        g.script().tap(g.frame() + 1, {m.x + 80, m.y});
        g.run(3);
        // Taken after the tap has passed, so the ten measured frames all have the finger's place
        // already set.
        double x0 = m.x;
        g.run(10);
        EXPECT_NEAR(m.x - x0, c.dx, 0.01);
    }
}

// --- the magnetron ---

TEST(Machines, TheMagnetronIsDrawnToABrickOncePerRankAndPullsItOncePerRank) {
    TestGame g(options());
    hazardstest::start(g, hazardstest::flatRoom().place("magnetron", 300, 400));
    rt::Instance& m = *g.first("magnetron");
    rt::Instance& brick = rightOf(m, "brick", 60);
    // The number of the frame about to run, so that impulsesOn leaves out what earlier frames
    // applied. It is taken again before the second measurement for the same reason.
    int from = g.frame() + 1;
    g.run(1);
    EXPECT_TRUE(impulsesOn(g, m, from).empty()) << "off, it pulls nothing";
    tapOn(g, m);
    // The magnetron has already been pulling during the frames of the tap. Clearing both speeds
    // keeps the pair from drifting together on that earlier pull while the one frame is measured.
    m.phy().setVelocity({0, 0});
    brick.phy().setVelocity({0, 0});
    from = g.frame() + 1;
    g.run(1);
    double self = 0, pulled = 0;
    for (const auto& r : impulsesOn(g, m, from)) self += length(r.impulse);
    for (const auto& r : impulsesOn(g, brick, from)) pulled += length(r.impulse);
    // One brick fills all five ranks, so it counts five times: five pulls on the magnetron here
    // and 5 * 30 = 150 on the brick below.
    EXPECT_NEAR(self, 5 * game::kMagnetronSelfPull, 1e-6) << "five brick ranks, one brick";
    EXPECT_NEAR(pulled, 5 * 30, 1e-6);
    EXPECT_TRUE(g.sounds().played("snd_magnetron"));
}

// --- the gravitron ---

TEST(Machines, TheGravitronHandsGravityToTheTiltUntilItsRoomEnds) {
    TestGame g(options());
    hazardstest::start(g, RoomBuilder("t").gravity(0, 10).place("gravitron", 500, 400));
    // The room places the gravitron alone; its four walls and the switch graviton_back come with
    // it.
    EXPECT_EQ(g.count("gravitron_wall"), 4);
    rt::Instance& sw = *g.first("graviton_back");
    EXPECT_EQ(sw.x, 500);
    // The two parts differ in size and sign so that a mix-up would show: gravity's x comes from
    // the tilt's second part, -0.2, and its y from the first, 0.1.
    g.script().tilt(g.frame() + 1, {0.1, -0.2});
    g.run(2);
    EXPECT_EQ(rt::physics().gravity().y, 10) << "off: the room's gravity";
    tapOn(g, sw);
    rt::Vec2 grav = rt::physics().gravity();
    EXPECT_NEAR(grav.x, -0.2 * game::kGravityFactor, 1e-6);
    EXPECT_NEAR(grav.y, 0.1 * game::kGravityFactor, 1e-6);
    g.script().tilt(g.frame() + 1, {0.33, 0.33});
    g.run(2);
    EXPECT_NEAR(rt::physics().gravity().x, 0.33 * game::kGravityFactor, 1e-6) << "it follows the tilt";
    // Switched off, the last gravity stays.
    tapOn(g, sw);
    // Were the gravitron still on, this tilt would turn gravity's x to -1 * kGravityFactor, so the
    // old 0.33 shows that it no longer follows.
    g.script().tilt(g.frame() + 1, {0, -1});
    g.run(2);
    EXPECT_NEAR(rt::physics().gravity().x, 0.33 * game::kGravityFactor, 1e-6);
    EXPECT_TRUE(g.sounds().played("snd_gravitron"));
    // The next room starts with its own gravity again, and so does a restart.
    tapOn(g, sw);
    g.game().restart();
    g.run(2);
    EXPECT_EQ(rt::physics().gravity().x, 0);
    EXPECT_EQ(rt::physics().gravity().y, 10);
    // The switch is looked up again because sw points to the instance from before the restart.
    tapOn(g, *g.first("graviton_back"));
    EXPECT_NE(rt::physics().gravity().x, 0);
    g.game().goTo("room_2");
    g.run(2);
    EXPECT_EQ(g.roomName(), "room_2");
    // Compared with the room's own data, so the test does not depend on which gravity room_2 is
    // given.
    EXPECT_EQ(rt::physics().gravity().x, g.game().room().gravity.x);
    EXPECT_EQ(rt::physics().gravity().y, g.game().room().gravity.y);
}

// A shape that has lain still long enough to sleep must still roll when the world is tilted.
TEST(Machines, TheGravitronSetsRestingShapesRolling) {
    TestGame g(options());
    hazardstest::start(g, RoomBuilder("t")
                              .gravity(0, 10)
                              .place("map_long", 500, 500)
                              .place("block", 500, 468)
                              .place("gravitron", 200, 300));
    // Time for the square to settle on the floor and fall asleep; its resting place is read
    // afterwards, so the settling does not count as rolling.
    g.run(180);
    rt::Instance& square = *g.first("block");
    double restX = square.x;
    tapOn(g, *g.first("graviton_back"));
    // The tilt's second part is positive, which makes gravity's x positive, so the square has to
    // go right, the way the check below looks.
    g.script().tilt(g.frame() + 1, {0.33, 0.33});
    g.run(60);
    EXPECT_GT(square.x, restX + 5) << "the square lies where it slept";
}

TEST(Machines, TheMachinesDimAtTheLevelsEnd) {
    TestGame g(options());
    hazardstest::start(g, hazardstest::flatRoom()
                              .place("elektron", 200, 400)
                              .place("magnetron", 400, 400)
                              .place("gravitron", 700, 400));
    g.run(1);
    for (const char* k : {"elektron", "magnetron", "gravitron"}) EXPECT_EQ(g.first(k)->alpha, 1) << k;
    // Creating the point counter is what marks the level's end for the machines. It is made after
    // the check at full alpha, so the change can come from nothing else in this test.
    rt::create(game::kind::point_counter, 512, 460);
    g.run(1);
    // One frame is enough to reach 0.2: the dimming is a single step, not a fade.
    for (const char* k : {"elektron", "magnetron", "gravitron"}) EXPECT_EQ(g.first(k)->alpha, 0.2) << k;
}

}  // namespace

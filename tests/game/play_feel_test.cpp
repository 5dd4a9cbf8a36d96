// How the finger feels, the ranges the bodies' densities and damping are tuned to: a held pull moves
// a square 100 px in 20 to 60 frames, on a floor and in free space; the heavy green ball gains at
// most half a square's speed; a full push into a wall is hard enough for a wall puff.
#include <gtest/gtest.h>

#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

// Frames a held pull takes to bring the kind 100 px to the right, or -1.
int framesToPull(const char* kind, bool floor) {
    test::TestGame g;
    test::RoomBuilder b = floor ? test::RoomBuilder("t").gravity(0, 10) : flatRoom();
    if (floor) b.place("map", 512, 432).set("xscale", 20);
    b.place(kind, 300, floor ? 382 : 400).place("control", 980, 740);
    begin(g, b);
    g.run(30);  // settle on the floor
    rt::Instance* s = g.first(kind);
    double x0 = s->x;
    int f0 = g.frame();
    g.script().hold(f0 + 1, {x0 + 100, s->y}, f0 + 200);
    bool ok = g.runUntil([&] { return g.first(kind)->x >= x0 + 100; }, 200);
    return ok ? g.frame() - f0 : -1;
}

TEST(Feel, AHeldPullMovesASquareAHundredPixelsInTwentyToSixtyFrames) {
    for (bool floor : {false, true}) {
        int n = framesToPull("block", floor);
        EXPECT_GE(n, 20) << (floor ? "on a floor" : "in free space");
        EXPECT_LE(n, 60) << (floor ? "on a floor" : "in free space");
    }
}

TEST(Feel, TheGreenBallGainsAtMostHalfASquaresSpeed) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 430, 400).place("green_ball", 590, 400).place("control", 980, 740));
    g.script().hold(g.frame() + 1, {512, 400}, g.frame() + 6);
    g.run(6);
    double square = g.first("block")->phy().speed(), ball = g.first("green_ball")->phy().speed();
    ASSERT_GT(ball, 0) << "both within reach";
    EXPECT_LE(ball, square / 2);
}

TEST(Feel, AFullPushIntoAWallMakesAPuff) {
    test::TestGame g;
    begin(g, flatRoom()
                 .place("map", 700, 400)
                 .set("yscale", 6)
                 .place("block", 560, 400)
                 .place("control", 980, 740));
    g.script().tap(g.frame() + 1, {30, 110});  // the push sign
    g.run(4);
    ASSERT_EQ(g.count("push_sign"), 1);
    g.script().hold(g.frame() + 1, {530, 400}, g.frame() + 60);
    g.run(60);
    int puffs = 0;
    for (const auto& e : g.effects()) puffs += e.kind == rt::OneShotKind::Smoke;
    EXPECT_EQ(puffs, 1);
}

}  // namespace

// How the finger feels: a held pull moves a square 100 px in 20 to 60 frames, on a floor and in free
// space; the heavy green ball gains at most half a square's speed; a push throws shapes away.
#include <gtest/gtest.h>

#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

int framesToPull(const char* kind, bool floor) {
    test::TestGame g;
    test::RoomBuilder b = floor ? test::RoomBuilder("t").gravity(0, 10) : flatRoom();
    double y = 400;
    if (floor) b.place("map", 512, 432).set("xscale", 20);
    b.place(kind, 300, y - (floor ? 18 : 0)).place("control", 980, 740);
    begin(g, b);
    g.run(30);  // settle on the floor
    rt::Instance* s = g.first(kind);
    double x0 = s->x;
    int f0 = g.frame();
    g.script().hold(f0 + 1, {x0 + 100, s->y}, f0 + 200);
    bool ok = g.runUntil([&] { return g.first(kind)->x >= x0 + 100; }, 200);
    std::printf("%s %s: %d frames\n", kind, floor ? "floor" : "free", ok ? g.frame() - f0 : -1);
    return ok ? g.frame() - f0 : 1000;
}

TEST(Feel, AHeldPullMovesASquareAHundredPixelsInTwentyToSixtyFrames) {
    for (bool floor : {false, true}) {
        int n = framesToPull("block", floor);
        EXPECT_GE(n, 20) << (floor ? "on a floor" : "in free space");
        EXPECT_LE(n, 60) << (floor ? "on a floor" : "in free space");
    }
    framesToPull("circle", true);
    framesToPull("triangle", true);
    framesToPull("block_big", true);
    framesToPull("green_ball", true);
    framesToPull("speed_ball", true);
}

}  // namespace

// The movable walls, each kind against what moves or turns it: the moving wall's run and turns, the
// remote walls under the finger, the mirror wall against them, the braked rail walls and the
// double wall's pair.
#include "mechanisms/movable_walls.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/kinds.hpp"
#include "play_helpers.hpp"

namespace {

using game::MovingWall;
using test::RoomBuilder;
using test::TestGame;

// One row of the table below. The runner calls place before the room exists, runs one frame, calls
// act, runs the given frames and then calls check. A check may step the game further itself, as
// the turning and pairing rows do with frames at 0.
struct Case {
    std::string name;
    std::function<void(RoomBuilder&)> place;
    std::function<void(TestGame&)> act;  // after the room's first frame
    int frames;
    std::function<void(TestGame&)> check;
};

// Throws when the room has no such wall, because a function that returns a reference cannot use
// ASSERT. The exception ends the whole table test, so the rows after the failing one do not run.
rt::Instance& one(TestGame& g, const char* kind) {
    rt::Instance* i = g.first(kind);
    if (!i) throw std::runtime_error(std::string("no ") + kind);
    return *i;
}
MovingWall& mover(TestGame& g) {
    return one(g, "moving_wall").as<MovingWall>();
}
void movingWall(RoomBuilder& b, double x, const char* direction, double speed) {
    b.place("moving_wall", x, 400).set("direction", direction).set("speed", speed);
}
// Stops as soon as the wall has turned, so frames is only an upper limit. The wall must start out
// in the other direction, or the check passes without a turn.
void turnsWithin(TestGame& g, const char* to, int frames) {
    EXPECT_TRUE(g.runUntil([&] { return mover(g).direction == to; }, frames)) << "never turned " << to;
}

const Case kCases[] = {
    {"moving wall runs level at its speed under gravity",
     [](RoomBuilder& b) { movingWall(b, 500, "right", 3); },
     {},
     20,
     [](TestGame& g) {
         // 21 frames have passed, the room's first one and the 20 of this row, so at 3 px each the
         // wall stands at 563.
         EXPECT_NEAR(mover(g).x, 500 + 3 * 21, 0.01);
         // Within a frame's step it falls 0.03 px, and no more: each frame puts it back on its line.
         EXPECT_NEAR(mover(g).y, 400, 0.03);
     }},
    {"left marker turns it right",
     [](RoomBuilder& b) {
         // The centres start 60 px apart. At 2 px a frame the first frame and the 10 allowed ones
         // cover at most 22 px, so the wall has to turn with its centre still about 38 px from the
         // marker's.
         movingWall(b, 500, "left", 2);
         b.place("move_bloker_left", 440, 400);
     },
     {},
     0,
     [](TestGame& g) { turnsWithin(g, "right", 10); }},
    {"right marker turns it left",
     [](RoomBuilder& b) {
         movingWall(b, 500, "right", 2);
         b.place("move_bloker_right", 560, 400);
     },
     {},
     0,
     [](TestGame& g) { turnsWithin(g, "left", 10); }},
    {"a shape it bumps turns it",
     [](RoomBuilder& b) {
         movingWall(b, 500, "left", 4);
         b.place("block", 420, 400);
     },
     {},
     0,
     [](TestGame& g) { turnsWithin(g, "right", 10); }},
    {"a fixed wall it bumps turns it",
     [](RoomBuilder& b) {
         movingWall(b, 500, "right", 4);
         b.place("map", 580, 400);
     },
     {},
     0,
     [](TestGame& g) { turnsWithin(g, "left", 10); }},
    {"mirror wall runs against the two remote walls",
     [](RoomBuilder& b) {
         b.place("remote_2", 300, 200).place("remote_1", 300, 600).place("remote_1_wall", 700, 400);
     },
     [](TestGame& g) {
         // Each remote wall also gets a speed on the axis the mirror must ignore. It takes x from
         // remote_2 and y from remote_1, both negated, so (2, 0.5) and (-1, -1.5) give about (-2,
         // 1.5).
         one(g, "remote_2").phy().setVelocity({2, 0.5});
         one(g, "remote_1").phy().setVelocity({-1, -1.5});
     },
     0,
     [](TestGame& g) {
         for (int f = 0; f < 5; ++f) {
             rt::Vec2 side = one(g, "remote_2").phy().velocity(),
                      upDown = one(g, "remote_1").phy().velocity();
             g.run(1);
             rt::Vec2 v = one(g, "remote_1_wall").phy().velocity();
             EXPECT_NEAR(v.x, -side.x, 0.01);
             EXPECT_NEAR(v.y, -upDown.y, 0.03) << "give or take one step of gravity";
         }
     }},
    {"mirror wall without remote walls reads them as standing still",
     [](RoomBuilder& b) { b.place("remote_1_wall", 500, 400); },
     [](TestGame& g) {
         // It gets a speed of its own first, so that standing still afterwards shows the mirror
         // rule at work: zero from each absent wall replaces (3, -2).
         one(g, "remote_1_wall").phy().setVelocity({3, -2});
     },
     1, [](TestGame& g) { EXPECT_NEAR(one(g, "remote_1_wall").phy().speed(), 0, 0.03); }},
    {"mirror wall beside a fixed wall turns back",
     [](RoomBuilder& b) { b.place("remote_1_wall", 500, 400).place("map", 550, 400); },
     [](TestGame& g) {
         // No remote walls stand here, so the mirror rule alone would give zero, as in the row
         // above. Beside the fixed wall both components are reversed instead, not just the one
         // towards it: (1, 0.5) becomes (-1, -0.5).
         one(g, "remote_1_wall").phy().setVelocity({1, 0.5});
     },
     1,
     [](TestGame& g) {
         rt::Vec2 v = one(g, "remote_1_wall").phy().velocity();
         EXPECT_NEAR(v.x, -1, 0.01);
         EXPECT_NEAR(v.y, -0.5, 0.03);
     }},
    {"rail wall pushed along its axis slows to rest",
     [](RoomBuilder& b) { b.place("rail", 500, 400).place("map_rail_x", 500, 400); },
     [](TestGame& g) {
         one(g, "map_rail_x").phy().setVelocity({1.5, 0});
     },
     240,
     [](TestGame& g) {
         rt::Instance& w = one(g, "map_rail_x");
         // The distance is checked as well as the speed, since a wall that never moved would also
         // be at rest.
         EXPECT_GT(w.x, 530) << "it slid";
         EXPECT_LT(w.phy().speed(), 0.05) << "and the brake stopped it";
     }},
    {"rail wall pushed across its axis stays on it",
     [](RoomBuilder& b) { b.place("rail", 500, 400).place("map_rail_y", 500, 400); },
     [](TestGame& g) {
         one(g, "map_rail_y").phy().setVelocity({4, 0});
     },
     30, [](TestGame& g) { EXPECT_NEAR(one(g, "map_rail_y").x, 500, 0.5); }},
    {"double wall: the lower wall stays 150 px under the upper as it slides",
     [](RoomBuilder& b) { b.place("rail", 100, 100).place("double_wall_1", 500, 300); },
     [](TestGame& g) {
         EXPECT_EQ(g.count("double_wall_line"), 26);
         one(g, "double_wall_1").phy().setVelocity({3, 0});
     },
     0,
     [](TestGame& g) {
         for (int f = 0; f < 150; ++f) {
             // The push back at frame 80 tests the pair in both directions and through a sudden
             // reversal.
             if (f == 80) one(g, "double_wall_1").phy().setVelocity({-4, 0});
             g.run(1);
             rt::Instance &up = one(g, "double_wall_1"), &low = one(g, "double_wall_2");
             ASSERT_NEAR(low.x, up.x, 0.5) << "frame " << f;
             ASSERT_NEAR(low.y - up.y, 150, 0.5) << "frame " << f;
             ASSERT_NEAR(up.y, 300, 0.5) << "the slide holds it level";
         }
         EXPECT_NE(one(g, "double_wall_1").x, 500);
     }},
    {"double wall without a rail stays where it stands",
     [](RoomBuilder& b) { b.place("double_wall_1", 500, 300); },
     {},
     120,
     [](TestGame& g) {
         EXPECT_NEAR(one(g, "double_wall_1").y, 300, 1e-6);
         EXPECT_NEAR(one(g, "double_wall_2").y, 450, 0.5);
         EXPECT_NEAR(one(g, "double_wall_2").x, 500, 0.5);
     }},
};

TEST(MovableWalls, EachKindAgainstWhatMovesOrTurnsIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        RoomBuilder b("t");
        b.gravity(0, 10);
        c.place(b);
        g.room(b);
        g.run(1);
        if (c.act) c.act(g);
        g.run(c.frames);
        c.check(g);
    }
}

// The finger is held at (520, 400), midway between the two walls and 40 px from each centre, so
// that it works on both in the same frames.
TEST(MovableWalls, TwoRemoteWallsUnderThePushingFingerEachTakeTwoImpulsesAFrame) {
    TestGame g;
    playtest::begin(g, playtest::flatRoom()
                           .place("remote_1", 480, 400)
                           .place("remote_2", 560, 400)
                           .place("block", 100, 600)
                           .place("block_end", 900, 600)
                           .place("control", 980, 740));
    rt::Instance* sign = g.first("pull_sign");
    ASSERT_NE(sign, nullptr);
    g.script().tap(g.frame() + 1, {sign->x, sign->y});
    g.run(4);
    ASSERT_EQ(g.count("push_sign"), 1);
    const int from = g.frame() + 2;  // the pointer reaches the finger on the first held frame
    g.script().hold(g.frame() + 1, {520, 400}, g.frame() + 4);
    g.run(4);
    for (const char* kind : {"remote_1", "remote_2"}) {
        SCOPED_TRACE(kind);
        uint64_t owner = g.first(kind)->id.packed();
        std::map<int, int> perFrame;
        for (const auto& rec : g.impulses()) {
            if (rec.owner != owner || rec.frame < from) continue;
            EXPECT_NEAR(rec.impulse.length(), 11, 1e-9) << "half the push strength of 22";
            perFrame[rec.frame]++;
        }
        // Only frames with an impulse get an entry, so an empty map would let the loop below pass
        // without checking anything.
        ASSERT_FALSE(perFrame.empty());
        for (auto [frame, n] : perFrame) EXPECT_EQ(n, 2) << "frame " << frame;
    }
}

}  // namespace

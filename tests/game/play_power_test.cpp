// The finger power: its ranks and the many and single signs, its reach to the pointer, its
// strengths under the power lock, the signs, the pointer's tap bursts, the nearest query and the
// second finger's pull circle.
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "platform/util/geom.hpp"
#include "play/power.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;
using playtest::momentum;

constexpr rt::Vec2 P{515, 401};  // the finger, a little off the grid so no two squares tie

// Holds the finger at P for two frames (the pointer reaches P on the first) and returns which of
// the instances moved.
std::vector<bool> holdAndSee(test::TestGame& g, const std::vector<rt::Instance*>& bodies, rt::Vec2 at = P) {
    int f = g.frame() + 1;
    g.script().hold(f, at, f + 1);
    g.run(2);
    std::vector<bool> moved;
    for (rt::Instance* b : bodies) moved.push_back(b->phy().speed() > 0);
    return moved;
}

std::vector<rt::Instance*> all(test::TestGame& g, const char* kind) {
    return g.game().world().all(rt::KindRef::named(kind));
}

void pressSign(test::TestGame& g, const char* sign) {
    rt::Instance* s = g.first(sign);
    ASSERT_NE(s, nullptr) << sign;
    g.script().tap(g.frame() + 1, {s->x, s->y});
    g.run(4);
}

TEST(Power, RanksFollowTheCountSign) {
    struct Case {
        int squares;
        bool single;
        int moved;
    } cases[] = {{3, false, 3}, {3, true, 1}, {12, false, 10}, {12, true, 1}};
    for (const Case& c : cases) {
        test::TestGame g;
        test::RoomBuilder b = flatRoom();
        // A grid 40 px apart around the finger, nearest first: all within reach, none touching.
        const rt::Vec2 grid[] = {{20, 0}, {-20, 0}, {20, 40}, {20, -40}, {-20, 40}, {-20, -40},
                                 {60, 0}, {-60, 0}, {60, 40}, {60, -40}, {-60, 40}, {-60, -40}};
        for (int k = 0; k < c.squares; ++k) b.place("block", 512 + grid[k].x, 400 + grid[k].y);
        b.place("control", 980, 740);
        begin(g, b);
        if (c.single) pressSign(g, "many");
        ASSERT_EQ(g.count("single"), c.single ? 1 : 0);
        auto moved = holdAndSee(g, all(g, "block"));
        int n = 0;
        for (size_t k = 0; k < moved.size(); ++k) n += moved[k];
        EXPECT_EQ(n, c.moved) << c.squares << " squares, " << (c.single ? "single" : "many");
        // The nearest always moves; with twelve, the two farthest corners never do.
        EXPECT_TRUE(moved[0]);
        if (c.squares == 12 && !c.single) {
            EXPECT_FALSE(moved[10] || moved[11]);
        }
    }
}

TEST(Power, ReachEndsAtAHundredAndTenPixelsFromThePointersBox) {
    for (double gap : {109.0, 110.0}) {
        test::TestGame g;
        // 650 px is a whole number of half metres, so the body reads back exactly where it was put.
        begin(g, flatRoom().place("block", 650, 400).place("control", 980, 740));
        rt::Instance& sq = *g.first("block");
        // The pointer's box is 8 px around the finger, the square's 16 px around its centre.
        rt::Vec2 finger{650 - 16 - gap - 8, 400};
        g.script().hold(g.frame() + 1, finger, g.frame() + 2);
        g.run(1);  // the pointer comes to the finger after the power's turn
        ASSERT_DOUBLE_EQ(rt::gap(sq.bbox(), g.first("mouse")->bbox()), gap);
        g.run(1);
        EXPECT_EQ(sq.phy().speed() > 0, gap < 110) << gap;
    }
}

TEST(Power, TheLockChoosesTheKindAndTheSignsTheStrength) {
    struct Case {
        const char* lock;
        const char* kind;
        bool push;
        double impulse;  // 0: not moved
    } cases[] = {
        {"none", "block", false, 20},  {"none", "block", true, 10},    {"square", "block", false, 20},
        {"circle", "block", false, 0}, {"circle", "circle", true, 10}, {"no such lock", "block", false, 0},
    };
    for (const Case& c : cases) {
        test::TestGame g;
        begin(g, flatRoom().place(c.kind, P.x + 40, P.y).place("control", 980, 740));
        if (c.push) pressSign(g, "pull_sign");
        g.globals().lock = c.lock;
        rt::Instance& s = *g.first(c.kind);
        holdAndSee(g, {&s});
        EXPECT_NEAR(momentum(s), c.impulse, c.impulse * 0.01 + 1e-9) << c.lock << " " << c.kind;
        if (c.impulse > 0) {
            EXPECT_EQ(s.phy().vx() > 0, c.push) << "push away from the finger, pull toward it";
        }
    }
}

TEST(Power, ATouchOnTheOriginPushesTowardPlusX) {
    test::TestGame g;
    // A point the body reads back exactly, so the touch lies on its origin.
    const rt::Vec2 origin{520, 400};
    begin(g, flatRoom().place("block", origin.x, origin.y).place("control", 980, 740));
    pressSign(g, "pull_sign");
    rt::Instance& s = *g.first("block");
    holdAndSee(g, {&s}, origin);
    EXPECT_GT(s.phy().vx(), 0);
    EXPECT_NEAR(s.phy().vy(), 0, 1e-9);
}

TEST(Power, ABoxHoldingTheTouchRanksAheadOfANearerCentre) {
    test::TestGame g;
    // The big square's box holds the finger, though the small square's centre is nearer.
    begin(g, flatRoom()
                 .place("block_big", P.x + 28, P.y)
                 .place("block", P.x - 26, P.y)
                 .place("control", 980, 740));
    pressSign(g, "many");
    auto moved = holdAndSee(g, {g.first("block_big"), g.first("block")});
    EXPECT_TRUE(moved[0]);
    EXPECT_FALSE(moved[1]);
}

TEST(Power, NearClampsItsRankAndBreaksTiesByCreation) {
    test::TestGame g;
    begin(g, flatRoom()
                 .place("block", 100, 0)
                 .place("block", 300, 0)
                 .place("block", 200, 0)
                 .place("block", 200, 300));
    auto b = all(g, "block");
    rt::World& w = g.game().world();
    // From (200, -100): the third is nearest; the first and second stand at one gap, the first
    // created first; the fourth is farthest.
    struct Case {
        int n;
        rt::Instance* want;
    } cases[] = {{-4, b[2]}, {0, b[2]}, {1, b[2]}, {2, b[0]}, {3, b[1]}, {4, b[3]}, {9, b[3]}};
    for (const Case& c : cases) EXPECT_EQ(w.near(200, -100, game::kind::block, c.n), c.want) << "n = " << c.n;
    EXPECT_EQ(w.near(0, 0, game::kind::circle, 1), nullptr);
}

TEST(Power, ADiamondHoldsThePowerOffButNotTheRopeVariant) {
    test::TestGame g;
    begin(g, flatRoom().place("block", P.x + 40, P.y).place("diamond", 100, 600).place("control", 980, 740));
    rt::Instance& s = *g.first("block");
    holdAndSee(g, {&s});
    EXPECT_EQ(s.phy().speed(), 0) << "can_move is 0 while a diamond exists";
    EXPECT_EQ(g.globals().can_move, 0);
    // The finger is still down at P: the rope links' variant ignores can_move.
    g.script().hold(g.frame() + 1, P, g.frame() + 1);
    g.run(1);
    game::powerControlLinka(game::kind::block, 20, 20);
    EXPECT_NEAR(momentum(s), 20, 0.2);
}

TEST(Power, ASignPressPlaysTheChangerAndFlipsThePower) {
    test::TestGame g;
    begin(g, flatRoom().place("block", P.x + 40, P.y).place("control", 980, 740));
    rt::Instance* pull = g.first("pull_sign");
    rt::InstanceId id = pull->id;
    double frame = pull->frame;
    pressSign(g, "pull_sign");
    EXPECT_TRUE(g.sounds().played("snd_changer"));
    ASSERT_EQ(g.count("pull_sign"), 0);
    rt::Instance* push = g.first("push_sign");
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->id, id) << "the same instance, changed in place";
    EXPECT_DOUBLE_EQ(push->xscale, 1.6);
    EXPECT_DOUBLE_EQ(push->frameSpeed, 0.1);
    EXPECT_GT(push->frame, frame) << "its animation goes on";
    rt::Instance& s = *g.first("block");
    holdAndSee(g, {&s});
    EXPECT_GT(s.phy().vx(), 0) << "now it pushes";
}

TEST(Power, ThePointerBurstsEveryThirtyHeldFramesUnderThePullSignOnly) {
    for (bool push : {false, true}) {
        test::TestGame g;
        begin(g, flatRoom().place("control", 980, 740));
        if (push) pressSign(g, "pull_sign");
        int f = g.frame() + 1;
        g.script().hold(f, {600, 300}, f + 89).release(f + 90, {600, 300});
        auto& m = g.the<game::Pointer>("mouse");
        g.run(29);
        EXPECT_EQ(m.efekt_time, push ? 0 : 29);
        g.run(1);
        EXPECT_EQ(m.efekt_time, 0) << "the 30th held frame bursts and starts again";
        g.run(10);
        EXPECT_EQ(m.efekt_time, push ? 0 : 10);
        EXPECT_DOUBLE_EQ(m.x, 600);
        g.run(51);
        EXPECT_EQ(m.efekt_time, 0) << "a release starts the count again";
    }
}

TEST(Power, ThePullCirclePushesShapesAwayFromTheSecondFingerUnderThePullSignOnly) {
    for (bool push : {false, true}) {
        test::TestGame g;
        begin(g, flatRoom().place("block", 860, 700).place("control", 900, 700));
        if (push) pressSign(g, "pull_sign");
        g.globals().lock = "circle";  // the first finger's own power leaves the square alone
        int f = g.frame() + 1;
        g.script().hold(f, {900, 700}, f + 3).finger1(f, {800, 700}, f + 3);
        g.run(3);
        ASSERT_EQ(g.count("pull_circle"), 1) << "a hold on the controller makes one";
        rt::Instance& s = *g.first("block");
        if (push) {
            EXPECT_EQ(s.phy().speed(), 0);
        } else {
            EXPECT_GT(s.phy().vx(), 0) << "away from the second finger";
        }
    }
}

}  // namespace

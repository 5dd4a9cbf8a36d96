// The force helpers: a step toward a point, the bomb blasts pushing each body once, and the magnets.
#include <gtest/gtest.h>

#include "platform/util/geom.hpp"
#include "play/forces.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;
using playtest::momentum;

// A bomb, a loose brick and the magnets come from other folders; bodiless stand-ins serve,
// and the bricks are movable bodies outside `mobile_parent`.
struct Brick : rt::Instance {};
void standIns(rt::Registry& r) {
    test::standIn(r, "test_bomb");
    test::standIn(r, game::kind::magnetron);
    test::standIn(r, game::kind::push_head);
    rt::BodyDef b;
    // A dynamic body can take up an impulse, which gives the blast test a speed to read.
    b.type = rt::BodyType::Dynamic;
    r.kind<Brick>("test_brick").body(b);
}

TEST(Forces, PhyMoveStepsExactlyTheStepTowardThePoint) {
    // The body starts at x = 300. The step is not cut short at the target: toward 301 by 1.5 it
    // lands on 301.5, past the point. A target at the body's own place gives no direction, so even
    // a step of 5 leaves it at 300.
    struct Case {
        double tx, step, expect;
    } cases[] = {{301, 1.5, 301.5}, {300, 5, 300}, {310, 2, 302}, {290, 0.1, 299.9}};
    for (const Case& c : cases) {
        test::TestGame g;
        begin(g, flatRoom().place("block", 300, 400));
        rt::Instance& s = *g.first("block");
        game::phyMove(s, c.tx, 400, c.step);
        EXPECT_NEAR(s.x, c.expect, 1e-4) << "to " << c.tx << " by " << c.step;
        EXPECT_EQ(s.phy().speed(), 0) << "no change of speed";
        // A frame of physics follows, so a move made on the instance but not on its body would
        // show here.
        g.run(1);
        EXPECT_NEAR(s.x, c.expect, 1e-4) << "the body is there too";
    }
}

TEST(Forces, ABlastPushesEachBodyInRangeOnce) {
    struct Case {
        int inRange;
        bool extended;  // pushOutExt on the bricks instead of pushOut
    } cases[] = {{3, false}, {1, false}, {2, true}, {15, false}};
    for (const Case& c : cases) {
        test::TestGame g({.kinds = standIns});
        test::RoomBuilder b = flatRoom().place("test_bomb", 500, 400);
        const char* kind = c.extended ? "test_brick" : "block";
        // Rows of five, 60 px apart, above and below the bomb: all within 200 px of it.
        const double rows[] = {320, 480, 560};
        // k % 5 picks the column and k / 5 the row: k = 7 stands at x = 380 + 120 = 500, y = 480.
        for (int k = 0; k < c.inRange; ++k) b.place(kind, 380 + 60 * (k % 5), rows[k / 5]);
        b.place("circle", 900, 400);      // out of range
        b.place("test_brick", 100, 700);  // another kind, out of range
        begin(g, b);
        rt::Instance& bomb = *g.first("test_bomb");
        if (c.extended) {
            game::pushOutExt(bomb, 200, 100, rt::KindRef::named(kind));
        } else {
            game::pushOut(bomb, 200, 100);
        }
        // The room has no gravity, so a body with any speed was hit by the blast. With strength
        // 100 one hit gives 50 and a second would give 100. The far brick is in this list too in
        // the extended case, and its zero speed leaves it out.
        int pushed = 0;
        for (rt::Instance* i : g.game().world().all(rt::KindRef::named(kind))) {
            if (i->phy().speed() == 0) continue;
            EXPECT_NEAR(momentum(*i), 50, 0.5) << kind << ": one impulse of strength / 2, never two";
            EXPECT_LT(rt::gap(i->bbox(), bomb.bbox()), 200);
            ++pushed;
        }
        EXPECT_EQ(pushed, std::min(c.inRange, 13)) << "the 13 nearest at most";
        EXPECT_EQ(g.first("circle")->phy().speed(), 0) << "out of range";
    }
}

TEST(Forces, ABlastCentresOnTheBombThatCallsIt) {
    test::TestGame g({.kinds = standIns});
    begin(g, flatRoom().place("test_bomb", 100, 100).place("test_bomb", 600, 400).place("block", 700, 400));
    // The second bomb is 100 px from the block, while the first is about 671 px away, well beyond
    // the range of 200. A blast centred on the first would leave the block at rest.
    game::pushOut(*g.game().world().all(rt::KindRef::named("test_bomb"))[1], 200, 100);
    rt::Instance& s = *g.first("block");
    EXPECT_NEAR(momentum(s), 50, 0.5);
}

TEST(Forces, MagnetsPullOncePerFieldAndPushOncePerBody) {
    test::TestGame g({.kinds = standIns});
    begin(g, flatRoom().place("magnetron", 500, 400).place("push_head", 100, 700).place("block", 560, 400));
    rt::Instance& s = *g.first("block");
    game::MagnetTargets same;
    // All nine fields point at the same block, so the pull adds up to 9 x 30 = 270, while the push
    // below gives its 140 once.
    same.fill(&s);
    game::magnetPull(same);
    EXPECT_NEAR(momentum(s), 9 * 30, 1) << "nine fields, nine pulls toward the magnetron";
    EXPECT_LT(s.phy().vx(), 0);
    // The speed is cleared so that the push is measured alone, and the block is put 60 px to the
    // right of the head, which makes a push away from it a positive vx.
    s.phy().setVelocity({0, 0});
    s.phy().setPosition({160, 700});
    game::magnetPush(same);
    EXPECT_NEAR(momentum(s), 140, 1) << "one movable body: pushed once";
    EXPECT_GT(s.phy().vx(), 0) << "away from the head";
    game::MagnetTargets none;
    s.phy().setVelocity({0, 0});
    game::magnetPull(none);
    game::magnetPush(none);
    EXPECT_EQ(s.phy().speed(), 0);
}

}  // namespace

// The cannon arena's board (the boxed circle base, armoured walls that never overlap) and the bugs
// defence (the 90-second count, the defended mascot, the drops).
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "modes/bugs_defence.hpp"
#include "platform/util/geom.hpp"
#include "support/harness.hpp"

namespace {

// The circles are optional because the controller builds the circle base and its box only for a
// board that has circles.
test::RoomBuilder arena(bool circles) {
    test::RoomBuilder b("cannon_arena");
    if (circles) b.place("circle", 300, 600).place("circle", 360, 600);
    b.place("cannon_arena_controller", 980, 740);
    return b;
}

TEST(CannonArena, TheCircleBaseStartsBoxedInAndAwake) {
    // The base's place depends on the seed, so the box and the height range are checked for ten
    // different boards.
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        test::Options o;
        o.seed = seed;
        test::TestGame g(o);
        g.room(arena(true));
        g.run(20);
        rt::Instance* base = g.first("circle_end");
        ASSERT_TRUE(base);
        EXPECT_TRUE(base->phy().active()) << "it takes circles from the first frame";
        EXPECT_GE(base->y, 190);
        EXPECT_LE(base->y, 290);
        int box = 0;
        rt::with(game::kind::map, [&](rt::Instance& w) {
            // The sum of both offsets is 32 for a wall piece straight beside, above or below the
            // base, while a corner piece 32 away both ways gives 64 and is not counted. The
            // tolerance allows for rounding.
            double d = std::abs(w.x - base->x) + std::abs(w.y - base->y);
            if (std::abs(d - 32) < 0.01) ++box;
        });
        EXPECT_EQ(box, 4);
        EXPECT_EQ(g.count("m_circle"), 1);
    }
    // The counterpart without circles: the controller must then make neither the base nor its
    // walls nor the m_circle.
    test::TestGame none;
    none.room(arena(false));
    none.run(5);
    EXPECT_EQ(none.count("circle_end"), 0);
    EXPECT_EQ(none.count("map"), 0);
    EXPECT_EQ(none.count("m_circle"), 0);
}

TEST(CannonArena, TwoArmouredWallsNeverStayOverlapping) {
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        test::Options o;
        o.seed = seed;
        test::TestGame g(o);
        g.room(arena(true));
        // Overlaps are judged only after 20 frames, because the rule is that no two walls stay
        // overlapping, not that none ever start so.
        g.run(20);
        std::vector<rt::Box> boxes;
        rt::with(game::kind::panzer_wall, [&](rt::Instance& w) { boxes.push_back(w.bbox()); });
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const rt::Box &a = boxes[i], &b = boxes[j];
                // The comparisons are strict, so walls that only touch pass: one ending at 32 and
                // one starting at 32 fail 32 < 32. All four must hold for a real overlap.
                EXPECT_FALSE(a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b)
                    << "walls " << a.l << "," << a.t << " and " << b.l << "," << b.t;
            }
    }
}

// No bugs are placed here, only the mascot, its bubble and the controller that runs the count.
test::RoomBuilder defence() {
    test::RoomBuilder b("bugs_defence");
    b.place("defender_mascot", 512, 660)
        .place("defender_opis", 640, 570)
        .place("bug_defender_controller", 980, 740);
    return b;
}

TEST(BugsDefence, NinetySecondsWinTheRunWithTheGodPopUp) {
    test::TestGame g;
    g.room(defence());
    // The start flash holds the controller for its first frames; the count is of its own frames.
    g.run(30);
    ASSERT_EQ(g.count("defender_mascot"), 1);
    // Ninety seconds at 60 frames are 5400, and the extra 60 leave a second of slack for frames in
    // which the controller was held.
    ASSERT_TRUE(g.runUntil([&] { return g.count("point_counter") == 1; }, 90 * 60 + 60));
    EXPECT_EQ(g.count("defender_mascot"), 0);
    auto& c = g.the<game::BugDefenderController>("bug_defender_controller");
    EXPECT_EQ(c.seconds, 90);
    EXPECT_EQ(c.end, 1);
    EXPECT_EQ(g.count("point_counter"), 1);
    EXPECT_GE(g.count("god"), 1) << "the GOD pop-up; the tap rating may bring a second";
    // These 120 frames and the 80 below make 200, which is 20 more than the three seconds of 180
    // frames before the board banks.
    g.run(120);
    EXPECT_GE(g.globals().punkty, 100);
    g.run(80);  // the board banks three seconds after it opened
    EXPECT_EQ(g.saveReal("POINTS", "BUGS", 0), g.globals().bugs) << "the frozen bugs left are the result";
    EXPECT_EQ(g.saveReal("POINTS", "FINAL", 0), g.globals().punkty);
    EXPECT_EQ(g.globals().sekundy, 0) << "the level clock stands in this mode";
    EXPECT_GT(c.seconds, 90) << "the count goes on under the board";
}

TEST(BugsDefence, TheMascotFollowsTheFingerAndACatchLosesTheRunOnce) {
    test::TestGame g;
    g.room(defence());
    g.run(20);
    double x0 = g.first("defender_mascot")->x;
    // The finger stays to the right of the mascot's start at 512 for the whole run, so following
    // it must raise x; the margin of 20 rules out mere jitter.
    g.script().hold(g.frame() + 1, {900, 300}, g.frame() + 120, rt::Vec2{900, 300});
    g.run(120);
    EXPECT_GT(g.first("defender_mascot")->x, x0 + 20);
    EXPECT_EQ(g.count("defender_opis"), 0) << "a touch sends the bubble away";
    auto& m = g.the<game::DefenderMascot>("defender_mascot");
    // The handler is called twice before another frame runs, as when two bugs touch the mascot in
    // one step; a single fail must come of it.
    m.caught(m);
    m.caught(m);
    g.run(1);
    EXPECT_EQ(g.count("defender_mascot"), 0);
    EXPECT_EQ(g.count("fail"), 1);
}

}  // namespace

// The galaxy and stinky marks: they ride on one shape, pay (+10 or -20) once that shape is gone for
// any reason, and go without pay when their 15 s run out. Also the spawn schedule making bonuses
// under a fixed seed.
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "play/bonuses.hpp"
#include "play/control.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

void holdSpawns(test::TestGame& g) {
    g.the<game::Control>("control").level_timer = 1e9;
}

struct MarkCase {
    const char* kind;
    const char* popUp;
    double pay;
    double game::Globals::*counter;
    const char* soundIn;
    const char* soundOut;
};
const MarkCase kMarks[] = {
    {"bonus_maker", "galaxy10", 10, &game::Globals::galaxy, "snd_galaxy", "snd_galaxy_end"},
    {"stinky", "stinky20", -20, &game::Globals::stinky_count, "snd_stinky_in", "snd_stinky_gone"},
};

TEST(Marks, RideOnTheirShapeAndPayWhenItIsGone) {
    for (const MarkCase& c : kMarks) {
        test::TestGame g;
        begin(g, flatRoom().place("block", 300, 400).place("circle", 600, 400).place("control", 980, 740));
        holdSpawns(g);
        g.globals().punkty = 50;
        rt::create(rt::KindRef::named(c.kind), 680, 740);
        EXPECT_TRUE(g.sounds().played(c.soundIn)) << c.kind;
        auto& mark = g.the<game::Mark>(c.kind);
        rt::Instance* shape = mark.random_id.get();
        ASSERT_NE(shape, nullptr) << c.kind << " follows one of the two shapes";
        g.run(1);
        EXPECT_EQ(mark.x, shape->x) << c.kind;
        EXPECT_EQ(mark.y, shape->y);
        double lastX = shape->x, lastY = shape->y;
        shape->destroy();
        g.run(1);
        EXPECT_EQ(g.count(c.kind), 0) << c.kind << " goes with its shape";
        ASSERT_EQ(g.count(c.popUp), 1) << c.kind;
        EXPECT_EQ(g.first(c.popUp)->x, lastX) << "the pop-up stands where the shape was last seen";
        EXPECT_EQ(g.first(c.popUp)->y, lastY);
        EXPECT_EQ(g.globals().punkty, 50 + c.pay) << c.kind;
        EXPECT_EQ(g.globals().*(c.counter), 1) << c.kind;
    }
}

TEST(Marks, PayNothingWhenTheirTimeRunsOut) {
    for (const MarkCase& c : kMarks) {
        test::TestGame g;
        begin(g, flatRoom().place("block", 300, 400).place("control", 980, 740));
        holdSpawns(g);
        g.globals().punkty = 50;
        rt::create(rt::KindRef::named(c.kind), 680, 740);
        g.run(game::kMarkLife - 1);
        ASSERT_EQ(g.count(c.kind), 1) << c.kind;
        g.run(1);
        EXPECT_EQ(g.count(c.kind), 0) << c.kind << ": 15 s";
        EXPECT_TRUE(g.sounds().played(c.soundOut)) << c.kind;
        EXPECT_EQ(g.count(c.popUp), 0);
        EXPECT_EQ(g.globals().punkty, 50) << c.kind << ": no pay on expiry";
        EXPECT_EQ(g.globals().*(c.counter), 0);
    }
}

TEST(Marks, WithoutAShapeAMarkPaysOnItsFirstFrame) {
    test::TestGame g;
    // A frozen square keeps the level running but is no member of the shapes' family.
    begin(g, flatRoom().place("block_frozen", 300, 400).place("control", 980, 740));
    holdSpawns(g);
    g.globals().punkty = 5;
    rt::create(game::kind::bonus_maker, 680, 740);
    g.run(1);
    EXPECT_EQ(g.count("bonus_maker"), 0);
    EXPECT_EQ(g.globals().punkty, 15);
}

TEST(Marks, TwoMarksOnOneShapeBothAct) {
    test::TestGame g;
    // The frozen square keeps the level (and its score board's tap rating) away.
    begin(g, flatRoom().place("block", 300, 400).place("block_frozen", 600, 400).place("control", 980, 740));
    holdSpawns(g);
    g.globals().punkty = 50;
    rt::create(game::kind::bonus_maker, 680, 740);
    rt::create(game::kind::stinky, 680, 740);
    g.run(2);
    g.first("block")->destroy();
    g.run(1);
    EXPECT_EQ(g.count("galaxy10"), 1);
    EXPECT_EQ(g.count("stinky20"), 1);
    EXPECT_EQ(g.globals().punkty, 40) << "+10 and -20";
}

TEST(Marks, ASeededRunRepeatsTheMarksChoice) {
    // The mark's fresh seed comes from the game's own generator, so the same seed picks the same shape.
    auto pick = [](uint64_t seed) {
        test::Options o;
        o.seed = seed;
        test::TestGame g(o);
        test::RoomBuilder b = flatRoom();
        for (int k = 0; k < 8; ++k) b.place("block", 100 + 60 * k, 400);
        begin(g, b.place("control", 980, 740));
        holdSpawns(g);
        rt::create(game::kind::bonus_maker, 680, 740);
        return g.the<game::Mark>("bonus_maker").random_id.get()->x;
    };
    EXPECT_EQ(pick(3), pick(3));
    bool differs = false;
    for (uint64_t s = 4; s < 12 && !differs; ++s) differs = pick(s) != pick(3);
    EXPECT_TRUE(differs) << "the choice is random across seeds";
}

TEST(SpawnSchedule, BonusesAppearByTheScheduleUnderAFixedSeedAndPay) {
    // Tapped now and then so the idle gate stays open; the seed fixes which rolls come up. A few
    // seeds in turn, so the test does not hang on one stream's luck.
    bool seen = false;
    for (uint64_t seed = 7; seed < 13 && !seen; ++seed) {
        test::Options o;
        o.seed = seed;
        test::TestGame g(o);
        begin(g, flatRoom()
                     .place("block", 900, 600)
                     .place("triangle", 950, 600)
                     .place("block_end", 800, 100)
                     .place("triangle_end", 900, 100)
                     .place("control", 980, 740));
        game::Control& c = g.the<game::Control>("control");
        g.globals().punkty = 30;  // within every score condition of the schedule
        game::Mark* mark = nullptr;
        double before = 0;
        for (int f = 0; f < 6000 && !mark; ++f) {
            if (f % 1000 == 0) g.script().tap(g.frame() + 1, {700, 700});
            before = c.bonus_counter;
            g.run(1);
            if (rt::Instance* m = g.first("bonus_maker")) mark = &m->as<game::Mark>();
        }
        if (!mark) continue;
        seen = true;
        // Made in a rolling frame, the 400th counted one, 300 px left of the controller; it rides on
        // its shape from its next frame.
        EXPECT_EQ(before, 399) << "seed " << seed;
        EXPECT_EQ(c.bonus_counter, 0);
        EXPECT_EQ(mark->x, c.x - 300);
        EXPECT_EQ(mark->y, c.y);
        rt::Instance* shape = mark->random_id.get();
        ASSERT_NE(shape, nullptr);
        double score = g.globals().punkty;
        shape->destroy();
        g.run(1);
        EXPECT_EQ(g.count("galaxy10"), 1);
        EXPECT_EQ(g.globals().punkty, score + 10);
    }
    EXPECT_TRUE(seen) << "no galaxy mark in 6000 frames under seeds 7 to 12";
}

}  // namespace

// The crystal that pays while it stays free, and the gravity star with its weightless period.
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "platform/gfx/draw_log.hpp"
#include "platform/particles/one_shot.hpp"
#include "play/bonuses.hpp"
#include "play/control.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

// Follows the crystal's payments and the gravity star's effects frame by frame. Most checks come
// in pairs, one frame before an event and on the event itself, so the frame counts in the run
// calls are exact and depend on the runs before them. Crystals pay into the score and into a total
// of their own; a star that reaches a triangle base pays once and leaves a counter instance, which
// holds gravity at zero and later restores it. The room must contain a control, because the helper
// here writes to its level_timer.
void holdSpawns(test::TestGame& g) {
    g.the<game::Control>("control").level_timer = 1e9;
}

// All three properties must match exactly, so an effect of the right kind in another size or
// colour is not counted.
int oneShots(test::TestGame& g, rt::OneShotKind kind, double size, rt::Colour c) {
    int n = 0;
    for (const rt::OneShotRecord& e : g.effects())
        if (e.kind == kind && e.size == size && e.colour == c) ++n;
    return n;
}

TEST(Cristal, PaysFourForEveryThirtyFreeFrames) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 900, 600).place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::cristal, 400, 400);
    EXPECT_TRUE(g.sounds().played("snd_cristal_create"));
    g.run(29);
    EXPECT_EQ(g.globals().punkty, 0);
    g.run(1);
    EXPECT_EQ(g.globals().punkty, 4);
    EXPECT_EQ(g.globals().cristal_points, 4);
    // Sixty more frames bring two more payments: 4 + 2 * 4 = 12, in the score and in the crystal's
    // own total alike.
    g.run(60);
    EXPECT_EQ(g.globals().punkty, 12);
    EXPECT_EQ(g.globals().cristal_points, 12);
    const rt::DrawRecord* warning = g.draws().findText("DO NOT LET THE CRYSTAL CRUSH!!");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->pos, (rt::Vec2{400, 148}));
    EXPECT_DOUBLE_EQ(warning->alpha, 0.9);
}

TEST(Cristal, BreaksOnAFixedWallAShapeOrAStone) {
    for (const char* breaker : {"map", "block", "stoned_square"}) {
        test::TestGame g;
        begin(g, flatRoom().place("circle", 900, 600).place("control", 980, 740));
        holdSpawns(g);
        rt::create(game::kind::cristal, 400, 400);
        // Twenty frames are fewer than the thirty a payment takes, so the crystal breaks in the
        // middle of its first count.
        g.run(20);
        rt::create(rt::KindRef::named(breaker), 400, 430);  // touching its lower tip
        g.run(2);
        EXPECT_EQ(g.count("cristal"), 0) << "broken by " << breaker;
        EXPECT_TRUE(g.sounds().played("snd_cristal_end")) << breaker;
        EXPECT_EQ(oneShots(g, rt::OneShotKind::Explosion, 3, rt::Colour::fromBgr(8388608)), 1) << "navy";
        // Read after the break, so that the comparison sees later payments alone; a crystal still
        // paying would add at least one within the next 60 frames.
        double paid = g.globals().punkty;
        g.run(60);
        EXPECT_EQ(g.globals().punkty, paid) << "no more pay once broken";
    }
}

TEST(Cristal, EndsTheSameWayAfterFifteenSeconds) {
    test::TestGame g;
    begin(g, flatRoom().place("circle", 900, 600).place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::cristal, 400, 400);
    g.run(game::kCristalLife - 1);
    ASSERT_EQ(g.count("cristal"), 1);
    g.run(1);
    EXPECT_EQ(g.count("cristal"), 0);
    EXPECT_TRUE(g.sounds().played("snd_cristal_end"));
    // Its last frame is the timer's, before its own step: 899 free frames, 29 payments.
    EXPECT_EQ(g.globals().cristal_points, 4 * ((game::kCristalLife - 1) / 30));
}

TEST(GravityStar, InATriangleBasePaysFiveAndTakesTheGravityAwayForTenSeconds) {
    test::TestGame g;
    // The room's gravity of 4 differs from the 10 set at the end, so restoring the room's own
    // value would be noticed.
    begin(g, test::RoomBuilder("t")
                 .gravity(0, 4)
                 .place("triangle", 900, 300)
                 .place("triangle_end", 300, 300)
                 .place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::gravity_star, 600, 200);
    EXPECT_TRUE(g.sounds().played("snd_gravity_star_make"));
    EXPECT_EQ(g.count("gravity_napis"), 1) << "its caption";
    g.run(40);
    EXPECT_EQ(g.count("gravity_napis"), 0) << "the caption sparkles for 40 frames";
    ASSERT_EQ(g.count("gravity_star"), 1);
    // The star is moved onto the centre of the triangle base through its body, and a single frame
    // is then enough for the base to take it.
    g.first("gravity_star")->phy().setPosition({300, 300});
    g.run(1);
    EXPECT_EQ(g.count("gravity_star"), 0);
    EXPECT_EQ(g.globals().gravity_star_count, 1);
    EXPECT_EQ(g.count("point_5"), 1);
    EXPECT_EQ(g.globals().punkty, 5);
    EXPECT_EQ(oneShots(g, rt::OneShotKind::Star, 3, rt::Colour::fromBgr(8388736)), 1) << "a purple star";
    ASSERT_EQ(g.count("gravity_star_counter"), 1);
    EXPECT_EQ(g.game().physics().gravity(), (rt::Vec2{0, 0}));
    // The period ends on exactly its last frame: gravity is still zero one frame earlier.
    g.run(game::kWeightlessFrames - 1);
    EXPECT_EQ(g.game().physics().gravity(), (rt::Vec2{0, 0}));
    g.run(1);
    EXPECT_TRUE(g.sounds().played("snd_gravity_end"));
    EXPECT_EQ(g.game().physics().gravity(), (rt::Vec2{0, 10})) << "always (0, 10), whatever the room had";
    g.run(44);
    EXPECT_EQ(g.count("gravity_star_counter"), 1);
    g.run(1);
    EXPECT_EQ(g.count("gravity_star_counter"), 0) << "45 frames after the period";
}

TEST(GravityStar, ASecondPeriodKeepsTheLevelWeightlessUntilItEnds) {
    test::TestGame g;
    begin(g, flatRoom().place("triangle", 900, 300).place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::gravity_star_counter, 0, 0);
    g.run(300);
    rt::create(game::kind::gravity_star_counter, 0, 0);
    // Together with the 300 frames above this completes the first period, while the second, begun
    // 300 frames later, has 300 left. Its counter keeps gravity at zero and holds back the end
    // sound.
    g.run(game::kWeightlessFrames - 300);
    EXPECT_EQ(g.game().physics().gravity(), (rt::Vec2{0, 0}))
        << "the first period's end leaves it weightless";
    EXPECT_FALSE(g.sounds().played("snd_gravity_end"));
    g.run(45);
    EXPECT_EQ(g.count("gravity_star_counter"), 1) << "the first one goes 45 frames after its period";
    // 45 + 254 = 299 frames have now passed since the first period ended, one short of the second
    // one's end.
    g.run(300 - 46);
    EXPECT_EQ(g.game().physics().gravity(), (rt::Vec2{0, 0}));
    g.run(1);
    EXPECT_EQ(g.game().physics().gravity(), (rt::Vec2{0, 10})) << "back with the later period's end";
    EXPECT_EQ(g.sounds().count("snd_gravity_end", rt::AudioAction::Play), 1);
}

TEST(GravityStar, GoesAfterFifteenSecondsWithAYellowStar) {
    test::TestGame g;
    begin(g, flatRoom().place("triangle", 900, 300).place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::gravity_star, 600, 200);
    g.run(game::kGravityStarLife);
    EXPECT_EQ(g.count("gravity_star"), 0);
    EXPECT_EQ(oneShots(g, rt::OneShotKind::Star, 2, rt::Colour::fromBgr(65535)), 1);
    // Running out of time does not count as a collected star, and its yellow star of size 2
    // differs from the purple one of size 3 that a base gives.
    EXPECT_EQ(g.globals().gravity_star_count, 0);
}

TEST(GravityStar, TheFingerPushesItWhateverTheLock) {
    test::TestGame g;
    begin(g, flatRoom().place("triangle", 900, 300).place("control", 980, 740));
    holdSpawns(g);
    // The lock names another shape than the star, so movement here shows that the lock does not
    // hold the star back.
    g.globals().lock = "square";
    rt::Instance& star = rt::create(game::kind::gravity_star, 500, 400);
    g.script().hold(g.frame() + 1, {500, 460}, g.frame() + 10);  // pull sign: toward the finger
    g.run(11);
    // The star starts at 400 with the finger at 460, so a larger y means movement toward the
    // finger, and more than 2 px of it is asked for.
    EXPECT_GT(star.y, 402);
}

}  // namespace

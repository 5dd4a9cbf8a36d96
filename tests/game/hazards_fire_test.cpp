// Fire and freezing: how a fire cell spreads and ends, the big fire, the burning fireball and its
// partners, unlit fires lit by bombs, the glow, the rests, the blue fire and its freezing balls.
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/fire.hpp"
#include "hazards_helpers.hpp"
#include "platform/util/geom.hpp"

namespace {

using hazardstest::effects;
using hazardstest::flatRoom;
using hazardstest::rightOf;
using hazardstest::start;
using K = rt::OneShotKind;

// Both values read the same forwards and backwards, 0x404040 and 0x800080, so the BGR reading in
// effects() gives the same colour as an RGB one would.
constexpr int kDarkGrey = 4210752, kPurple = 8388736;

// Builds the piece on top of `of` first, because its box must exist before it can be measured,
// then lifts it until its bottom edge lies `gap` above the top edge of `of`. With a bottom at 416,
// a top at 384 and a gap of 61, the bottom belongs at 323, so the piece moves up 93. Shifting by a
// difference of edges works wherever the origin sits inside the box.
rt::Instance& above(const rt::Instance& of, const char* kind, double gap) {
    rt::Instance& i = rt::create(rt::KindRef::named(kind), of.x, of.y);
    i.phy().setPosition({i.x, i.y - (i.bbox().b - (of.bbox().t - gap))});
    return i;
}

TEST(FireCells, SpreadToThePlainWallsWithin60PxThatStoodThereAtTheirCreation) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom());
    // Walls first, so the cell records them.
    rt::Instance& probe = rt::create(game::kind::fire_flame, 400, 400);
    // The probe stands exactly where the real cell will be made, so gaps measured from its box
    // hold for that cell too. The 59 and 61 px walls lie on either side of the 60 px limit.
    rt::Instance& right = rightOf(probe, "map", 59);
    // A reference object is kept for each piece that may vanish: `!ref` turns true once the piece
    // is gone, while the plain C++ reference must not be read after that.
    const rt::InstanceRef rightRef(&right);
    rt::Instance& farAbove = above(probe, "map", 61);
    const rt::InstanceRef farAboveRef(&farAbove);
    // The probe has to go before the real cell is made. It lasts far less than the 11 frames a
    // cell needs before it spreads, so it cannot light a wall itself.
    probe.destroy();
    g.run(1);
    rt::Instance& cell = rt::create(game::kind::fire_flame, 400, 400);
    const rt::InstanceRef cellRef(&cell);
    rt::Instance& lateWall = rt::create(game::kind::map, 400, 460);  // made after the cell: not its target
    const rt::InstanceRef lateWallRef(&lateWall);
    rt::Instance& round = rightOf(right, "map_round", 200);
    const rt::InstanceRef roundRef(&round);
    round.phy().setPosition({400, 340 - 59 - 16});  // not a plain wall: never a target
    // No frame runs between the cell's creation and this reading, so g.frame() - made is the age
    // of the cell.
    int made = g.frame();
    ASSERT_TRUE(g.runUntil([&] { return !rightRef; }, 20));
    EXPECT_GE(g.frame() - made, 11) << "no spreading before age 11";
    EXPECT_EQ(g.count("map_wasted"), 1) << "the wall burnt into its burnt form";
    // A cell already burning when the wall goes has at most 30 frames left, so after 40 frames the
    // count of zero below also shows that no further cells were lit.
    g.run(40);
    EXPECT_FALSE(!farAboveRef) << "61 px away";
    EXPECT_TRUE(!cellRef) << "a cell lives 30 frames";
    EXPECT_EQ(g.count("map_wasted"), 1) << "neither the late wall nor the round wall was set alight";
    EXPECT_FALSE(!lateWallRef);
    EXPECT_FALSE(!roundRef);
    EXPECT_EQ(g.count("fire_flame"), 0);
}

TEST(FireCells, LiveThirtyFrames) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom());
    rt::Instance& cell = rt::create(game::kind::fire_flame, 400, 400);
    const rt::InstanceRef cellRef(&cell);
    // Age goes up by one per frame run: 29 frames leave the cell alive at age 29, and the
    // thirtieth removes it.
    g.run(29);
    EXPECT_FALSE(!cellRef);
    EXPECT_EQ(cell.as<game::FireCell>().age, 29);
    g.run(1);
    EXPECT_TRUE(!cellRef);
}

// A wall of plain walls burns through from one end, a few walls at a time, and ends burnt.
TEST(FireCells, SpreadThroughAWallOfBricksFrameByFrame) {
    test::TestGame g(hazardstest::options());
    test::RoomBuilder b = flatRoom();
    // Twelve columns of three walls at a 32 px pitch make 36 walls, with x from 300 to 652 and y
    // from 300 to 364. The cell starts left of them, level with the middle row, so the fire has to
    // travel the whole length.
    for (int col = 0; col < 12; ++col)
        for (int row = 0; row < 3; ++row) b.place("map", 300 + 32 * col, 300 + 32 * row);
    start(g, b);
    rt::create(game::kind::fire_flame, 250, 332);
    int most = 0, firstBurnt = -1, lastBurnt = -1;
    // One frame at a time, so that a rise in burnt walls can be pinned to its frame. The limit of
    // 400 stops the loop if the fire dies early, and the zero count below then fails.
    for (int f = 0; f < 400 && g.count("map") > 0; ++f) {
        int before = g.count("map_wasted");
        g.run(1);
        most = std::max(most, g.count("fire_flame"));
        if (g.count("map_wasted") > before) {
            if (firstBurnt < 0) firstBurnt = g.frame();
            lastBurnt = g.frame();
        }
    }
    EXPECT_EQ(g.count("map"), 0) << "every wall burnt";
    EXPECT_EQ(g.count("map_wasted"), 36);
    // Twelve columns taken two at a time are six steps with five waits between them, and five
    // waits of 11 frames give the bound of 55.
    EXPECT_GT(lastBurnt - firstBurnt, 5 * 11) << "burning takes a step of at least 11 frames per two columns";
    // `most` is the highest number of cells alive at once, not the total ever lit. Its limit is 5
    // * 36 = 180.
    EXPECT_LE(most, 5 * 36) << "each cell plants at most five cells on walls";
    g.run(60);
    EXPECT_EQ(g.count("fire_flame"), 0) << "and the fire goes out";
}

TEST(FireCells, TakeTheBricksBesideThemAndBurnWhereTheyLay) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom());
    rt::Instance& probe = rt::create(game::kind::fire_flame, 400, 400);
    rt::Instance& brick = rightOf(probe, "brick", 30);
    const rt::InstanceRef brickRef(&brick);
    rt::Instance& farBrick = rightOf(brick, "brick", 100);
    const rt::InstanceRef farBrickRef(&farBrick);
    probe.destroy();
    g.run(1);
    rt::create(game::kind::fire_flame, 400, 400);
    // The position is copied now because the brick is destroyed during the frames that follow and
    // can no longer be read afterwards.
    double bx = brick.x;
    g.run(11);
    EXPECT_TRUE(!brickRef);
    EXPECT_FALSE(!farBrickRef);
    // One smoke for one brick taken: the far brick, 100 px beyond the first, must add none.
    EXPECT_EQ(effects(g, K::Smoke, 2, kDarkGrey), 1);
    bool cellThere = false;
    // The comparison is exact, since the new cell takes the brick's own x. The first cell stands
    // at x 400, left of the brick, so it cannot be mistaken for the new one.
    for (rt::Instance* c : g.game().world().all(game::kind::fire_flame)) cellThere = cellThere || c->x == bx;
    EXPECT_TRUE(cellThere) << "a new cell where the brick lay";
}

TEST(BigFire, LightsACellAndBurns120Frames) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom().place("fire", 400, 400));
    // No frame has run yet, so the cell must come with the creation of the big fire and not from
    // its first step.
    ASSERT_EQ(g.count("fire_flame"), 1);
    EXPECT_EQ(g.first("fire_flame")->x, 400);
    g.run(119);
    EXPECT_EQ(g.count("fire"), 1);
    g.run(1);
    EXPECT_EQ(g.count("fire"), 0);
    EXPECT_EQ(effects(g, K::Smoke, 2, kDarkGrey), 1);
}

TEST(Fireballs, IgniteTheirPartnersAndStandAgainstOtherWalls) {
    struct Case {
        const char* partner;
        bool ignites;
    } cases[] = {
        {"map", true}, {"block_frozen", true}, {"brick", true}, {"map_long", false}, {"map_wasted", false}};
    // Each partner gets a fresh game, so sounds, flags and cells left by one case cannot satisfy
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partner);
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place(c.partner, 400, 400));
        // Starts at 0 so that the 1 expected after an ignition can only have been written during
        // the two frames run below.
        g.globals().can_move = 0;
        // A gap of -3 makes the two boxes overlap by 3 px, so the pair is in contact from the
        // start and no push is needed to bring them together.
        rt::Instance& ball = rightOf(*g.first(c.partner), "wegiel_fire", -3);
        const rt::InstanceRef ballRef(&ball);
        double bx = ball.x;
        g.run(2);
        EXPECT_EQ(!ballRef, c.ignites);
        EXPECT_EQ(g.sounds().played("snd_fire_hit"), c.ignites);
        EXPECT_EQ(g.globals().can_move, c.ignites ? 1 : 0);
        if (c.ignites) {
            ASSERT_GE(g.count("fire_flame"), 1);
            EXPECT_NEAR(g.game().world().all(game::kind::fire_flame).front()->x, bx, 5)
                << "where the ball was";
        }
        // The second operand makes this hold for the igniting partners, so the burning sound is
        // demanded only against map_long and map_wasted.
        EXPECT_TRUE(g.sounds().played("snd_burn") || c.ignites);
    }
}

// Lit by a blast, an unlit fire shakes ten frames and then burns, whether or not the flag is still up.
TEST(UnlitFires, LightFromABlastAndBurnTenFramesLater) {
    struct Case {
        const char* unlit;
        const char* becomes;
    } cases[] = {{"fire_not", "fire"}, {"wegiel_no_fire", "wegiel_fire"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlit);
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place(c.unlit, 400, 400));
        rightOf(*g.first(c.unlit), "bomb_green", 14);
        // The flag is up for a single frame. With the 8 frames after it the unlit piece has lasted
        // 9, and the tenth replaces it, which shows that the countdown needs the flag only to
        // begin.
        g.globals().destroyer1 = 1;
        g.run(1);
        g.globals().destroyer1 = 0;
        g.run(8);
        EXPECT_EQ(g.count(c.unlit), 1);
        g.run(1);
        EXPECT_EQ(g.count(c.unlit), 0);
        ASSERT_EQ(g.count(c.becomes), 1);
        // The piece shakes while it waits, so its successor may stand up to a pixel off the
        // starting x.
        EXPECT_NEAR(g.first(c.becomes)->x, 400, 1);
    }
}

TEST(FireGlow, SitsOnTheFirstBurningFireballAndGoesWithTheLast) {
    test::TestGame g(hazardstest::options());
    start(
        g,
        flatRoom().place("wegiel_fire", 200, 300).place("wegiel_fire", 600, 500).place("fire_lighter", 0, 0));
    g.run(1);
    // The glow was placed at (0, 0), so finding it at (200, 300) shows that it moved to the
    // fireball placed first and not to the one at (600, 500).
    rt::Instance& glow = *g.first("fire_lighter");
    EXPECT_NEAR(glow.x, 200, 0.5);
    EXPECT_NEAR(glow.y, 300, 0.5);
    // Removes the fireballs but not the glow, which has to notice their absence and remove itself
    // in the next frame.
    rt::with(game::kind::wegiel_fire, [](rt::Instance& i) { i.destroy(); });
    g.run(1);
    EXPECT_EQ(g.count("fire_lighter"), 0);
}

TEST(Rests, FadeAwayAndLeaveAtMostOneMore) {
    int pairs = 0;
    // Whether a second rest appears depends on the seed, so twelve seeds are tried, each in its
    // own game.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        test::Options o = hazardstest::options();
        o.seed = seed;
        test::TestGame g(o);
        start(g, flatRoom().place("rests", 400, 400));
        int n = g.count("rests");
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 2) << "a rest made by a rest leaves none";
        if (n == 2) {
            ++pairs;
            // The placed rest comes first in the list and the one it made second. Each axis is
            // checked by distance alone, so the offset may go either way, but only by 5 or 10 px.
            rt::Instance& second = *g.game().world().all(game::kind::rests)[1];
            for (double d : {std::fabs(second.x - 400), std::fabs(second.y - 400)})
                EXPECT_TRUE(d == 5 || d == 10) << d;
        }
        g.run(195);
        EXPECT_EQ(g.count("rests"), n) << "still fading";
        g.run(2);
        EXPECT_EQ(g.count("rests"), 0);
    }
    // Both outcomes must turn up among the twelve seeds. A change in how random numbers are drawn
    // can shift which seeds give pairs without breaking the rule itself.
    EXPECT_GT(pairs, 0);
    EXPECT_LT(pairs, 12);
}

TEST(BlueFire, ReleasesAFreezingBallEvery360Frames) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom().place("blue_fire", 400, 400));
    g.run(360);
    EXPECT_EQ(g.count("blue_flame"), 0);
    g.run(1);
    ASSERT_EQ(g.count("blue_flame"), 1) << "the first after 361 frames";
    EXPECT_TRUE(g.sounds().played("snd_freeze_make"));
    rt::Instance& ball = *g.first("blue_flame");
    const rt::InstanceRef ballRef(&ball);
    // Reads the records from frame 0 but keeps only those of this ball, so exactly one entry means
    // it was thrown once. Only the strength is checked, not the direction.
    auto throws = hazardstest::impulsesOn(g, ball, 0);
    ASSERT_EQ(throws.size(), 1u);
    EXPECT_NEAR(throws[0].impulse.length(), 235, 1e-6);
    // The first ball is 360 frames old by then and lives about 460, so it is still counted beside
    // the second.
    g.run(360);
    EXPECT_EQ(g.count("blue_flame"), 2);
}

TEST(FreezingBalls, LiveAbout460Frames) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom());
    rt::Instance& ball = rt::create(game::kind::blue_flame, 400, 400);
    const rt::InstanceRef ballRef(&ball);
    // Its age counts from 15 frames after its creation and ends at 445.
    g.run(458);
    EXPECT_FALSE(!ballRef);
    g.run(1);
    EXPECT_TRUE(!ballRef);
    EXPECT_EQ(effects(g, K::Smoke, 1, kPurple), 1);
}

// Shapes freeze into their frozen forms at the touch of a freezing ball; a fire cell within 40 px
// thaws them again.
TEST(FreezingBalls, FreezeTheShapesAndFireThawsThem) {
    struct Case {
        const char* shape;
        const char* frozen;  // nullptr: it does not freeze
    } cases[] = {{"block", "block_frozen"},
                 {"circle", "circle_frozen"},
                 {"triangle", "triangle_frozen"},
                 {"block_big", "big_frozen"},
                 {"green_ball", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place(c.shape, 400, 400));
        rt::Instance& ball =
            rightOf(*g.first(c.shape), "blue_flame", -8);  // into the slope of the triangle too
        const rt::InstanceRef ballRef(&ball);
        g.run(1);
        // A shape without a frozen form must simply survive the touch. The thawing steps below
        // need a frozen piece, so the case ends here.
        if (!c.frozen) {
            EXPECT_EQ(g.count(c.shape), 1);
            continue;
        }
        ASSERT_EQ(g.count(c.frozen), 1);
        EXPECT_EQ(g.count(c.shape), 0);
        EXPECT_TRUE(g.sounds().played("snd_frozen"));
        // The ball goes before the fire arrives; left in place, it could freeze the thawed shape
        // again and spoil the counts.
        ball.destroy();
        rt::Instance& ice = *g.first(c.frozen);
        // A gap of 39 px is just inside the 40 px reach, so the fire thaws the piece without
        // touching it.
        rt::Instance& cell = rightOf(ice, "fire_flame", 39);
        const rt::InstanceRef cellRef(&cell);
        g.run(1);
        EXPECT_EQ(g.count(c.frozen), 0) << "thawed by the fire";
        EXPECT_EQ(g.count(c.shape), 1);
        (void)cell;
    }
}

}  // namespace

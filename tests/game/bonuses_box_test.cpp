// The surprise box (opening, its outcome tables, its two timers, the bounded search for its place)
// and the builder pieces (the joining table, the four-piece block in a square base).
#include <gtest/gtest.h>

#include <cmath>

#include "common/kinds.hpp"
#include "platform/particles/one_shot.hpp"
#include "play/bonuses.hpp"
#include "play/control.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

// Plays the surprise box and the builder pieces in a running game and compares score, counts,
// sounds and smoke with tables of expected results. Outcomes of the box are called directly with
// chosen numbers, while its opening, its lifetime and its placing are reached by running frames.
// Builder pieces are created touching each other and join in the following frames. The helper here
// needs the controller that the room places, so it is called after begin; it sets the controller's
// level_timer far out of the range these tests run.
void holdSpawns(test::TestGame& g) {
    g.the<game::Control>("control").level_timer = 1e9;
}

// ---- surprise box ----

TEST(Surprise, TheOutcomeTables) {
    // One row is one call of surpriseOutcome: r picks the outcome and, in the rows with r 11, s
    // picks which shapes it works on. Passing both numbers in keeps chance out of the test.
    // Doubling is tried from 15, giving 30, and from 0, which stays 0.
    struct Case {
        int r, s;
        double before, after;  // the score right after the outcome
        const char* text;
        const char* counted = nullptr;  // a kind whose number changes
        int count = 0;                  // and its number afterwards
        bool withStar = false;          // a gravity star exists already
    } cases[] = {
        {0, 0, 20, 30, "+10 POINTS!"},
        {1, 0, 20, 30, "+10 POINTS!"},
        {2, 0, 20, 50, "+30 POINTS!"},
        {3, 0, 20, 70, "+50 POINTS!"},
        {4, 0, 15, 30, "DOUBLE POINTS!"},
        {4, 0, 0, 0, "DOUBLE POINTS!"},
        {5, 0, 20, 10, "-10 POINTS!"},
        {6, 0, 20, -10, "-30 POINTS!"},
        {7, 0, 20, -30, "-50 POINTS!"},
        {8, 0, 40, 0, "0 POINTS!"},
        {9, 0, 20, 20, "GRAV STAR!", "gravity_star", 1},
        {9, 0, 20, 20, "", "gravity_star", 1, true},  // one exists: nothing happens
        {11, 0, 20, 20, "BLOCKS DESTROY!", "block", 0},
        {11, 1, 20, 20, "CIRCLE DESTROY!", "circle", 0},
        {11, 2, 20, 20, "", "triangle", 0},  // no triangle: nothing
        {11, 3, 20, 20, "MORE CIRCLES!", "circle", 6},
        {11, 4, 20, 20, "", "triangle", 0},  // no triangle base: nothing
        {11, 5, 20, 20, "MORE BLOCKS!", "block", 6},
    };
    for (const Case& c : cases) {
        // Each row gets its own game, since an outcome changes the score and the number of shapes
        // that the next row would start from.
        test::TestGame g;
        begin(g, flatRoom()
                     .place("block", 100, 600)
                     .place("block", 160, 600)
                     .place("circle", 220, 600)
                     .place("circle_end", 800, 600)
                     .place("block_end", 900, 600)
                     .place("block_frozen", 950, 100)  // keeps the level running whatever goes
                     .place("control", 980, 740));
        holdSpawns(g);
        // The star has to stand before the outcome is called, because the outcome looks for one;
        // the count then stays at 1 instead of rising to 2.
        if (c.withStar) rt::create(game::kind::gravity_star, 600, 100);
        auto& box = rt::create(game::kind::suprise, 500, 300).as<game::Suprise>();
        g.globals().punkty = c.before;
        game::surpriseOutcome(box, c.r, c.s);
        EXPECT_EQ(g.globals().punkty, c.after) << "r " << c.r << " s " << c.s;
        EXPECT_EQ(box.text, c.text) << "r " << c.r << " s " << c.s;
        if (c.counted) {
            // For the rows that add shapes, the one circle placed becomes six and the two blocks
            // become six.
            EXPECT_EQ(g.count(c.counted), c.count) << "r " << c.r << " s " << c.s << ": " << c.counted;
        }
        // These are the rows r 6 and r 7, where 20 - 30 = -10 and 20 - 50 = -30. The raw score was
        // compared above, before a frame runs, because that frame changes it.
        if (c.after < 0) {
            g.run(1);
            EXPECT_GE(g.globals().punkty, 0)
                << "the controller lifts a score below 0 on its next frame (r " << c.r << ")";
        }
    }
}

TEST(Surprise, TheFirstShapeOpensItOnce) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 900, 100).place("control", 980, 740));
    holdSpawns(g);
    auto& box = rt::create(game::kind::suprise, 500, 300).as<game::Suprise>();
    EXPECT_TRUE(g.sounds().played("snd_mystic_out"));
    g.run(10);
    rt::create(game::kind::circle, 500, 330);  // touching its lower side
    // A second circle touches from the left at the same time, so the box meets two shapes and must
    // still count one opening.
    rt::create(game::kind::circle, 470, 300);
    g.run(2);
    EXPECT_EQ(g.globals().mistery_box, 1) << "opened once";
    EXPECT_EQ(box.on, 0);
    EXPECT_EQ(box.alpha, 0);
    EXPECT_FALSE(box.phy().active()) << "out of the physics world";
    EXPECT_EQ(g.sounds().count("snd_mystic_in", rt::AudioAction::Play), 1);
    // With the opening in the first of the two frames above, 1 + 88 = 89 frames have passed since
    // then; the next frame is the 90th. Until that timer ends, the opened box stays in the world
    // as an unseen instance without an active body.
    g.run(88);
    EXPECT_EQ(g.count("suprise"), 1);
    g.run(1);
    EXPECT_EQ(g.count("suprise"), 0) << "90 frames after the opening";
}

TEST(Surprise, TwelveSecondsEndItOpenedOrNot) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 900, 100).place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::suprise, 500, 300);
    g.run(game::kSurpriseLife - 1);
    ASSERT_EQ(g.count("suprise"), 1);
    g.run(1);
    EXPECT_EQ(g.count("suprise"), 0);
    // One play belongs to the creation and one to the end, so a box that goes unopened brings the
    // count to 2.
    EXPECT_EQ(g.sounds().count("snd_mystic_out", rt::AudioAction::Play), 2);
    EXPECT_EQ(g.globals().mistery_box, 0);
}

TEST(Surprise, WhenNoDrawnPointIsFreeTheNearestFreePlaceIsTaken) {
    // Walls fill the spawn area but for one hole the controller's area just fits, around (317, 400).
    auto wall = [](test::RoomBuilder& b, double l, double t, double r, double bo) {
        // A wall is placed by its centre and scaled from a 32 px tile. The piece from (0, 383) to
        // (300, 417) gets its centre at (150, 400), xscale 300 / 32 = 9.375 and yscale 34 / 32 =
        // 1.0625.
        b.place("map", (l + r) / 2, (t + bo) / 2).set("xscale", (r - l) / 32).set("yscale", (bo - t) / 32);
    };
    bool made = false;
    // Whether the box is rolled depends on the seed, so fresh games are tried until one makes it.
    for (uint64_t seed = 1; seed <= 80 && !made; ++seed) {
        test::Options o;
        o.seed = seed;
        test::TestGame g(o);
        test::RoomBuilder b = flatRoom();
        wall(b, 0, 100, 1024, 383);
        wall(b, 0, 417, 1024, 700);
        wall(b, 0, 383, 300, 417);
        wall(b, 334, 383, 1024, 417);
        begin(g, b.place("block", 1000, 40).place("control", 980, 740));
        auto& c = g.the<game::Control>("control");
        g.globals().punkty = 30;
        // One short of 800, so that the single frame below brings the roll.
        c.bonus_counter4 = 799;
        g.run(1);
        if (g.count("suprise") == 0) continue;  // the roll did not come up under this seed
        made = true;
        // The hole spans 300 to 334 across and 383 to 417 down, and the area just fits it, so its
        // centre is the one place that can be accepted.
        EXPECT_NEAR(g.first("suprise")->x, 317, 0.01);
        EXPECT_NEAR(g.first("suprise")->y, 400, 0.01);
    }
    // Without this check the test would pass with nothing tested if every seed took the continue
    // above.
    EXPECT_TRUE(made) << "no seed in 1..80 rolled the surprise box";
}

// ---- builder pieces ----

int smokes(test::TestGame& g, double size, int colourBgr) {
    // Size and colour are matched exactly. The colour is a BGR number: 8421504 is 128 in each of
    // the three channels, a middle grey, and 0 is black.
    int n = 0;
    for (const rt::OneShotRecord& e : g.effects())
        if (e.kind == rt::OneShotKind::Smoke && e.size == size && e.colour == rt::Colour::fromBgr(colourBgr))
            ++n;
    return n;
}

TEST(Builder, TheJoiningTable) {
    // The offset dx follows the sizes: 18 for two singles, 27 for a single beside a larger piece,
    // 36 for two larger ones. madeX tells which of the two was turned into the result: 300 is the
    // place of a, 300 + dx the place of b.
    struct Case {
        const char* a;  // placed first, at (300, 300)
        const char* b;  // then touching it, at (300 + dx, 300)
        double dx;
        const char* made;  // the piece that results, nullptr: no reaction
        double madeX;
        const char* before = nullptr;  // placed far away first
    } cases[] = {
        {"black1", "black2", 18, "black_double1", 300},
        {"black4", "black3", 18, "black_double1", 318},  // the lower number makes the join, in its place
        {"black3", "black4", 18, "black_double2", 300, "black_double1"},
        {"black2", "black_double1", 27, "black_triple", 327},
        {"black_double2", "black1", 27, "black_triple", 300},
        {"black4", "black_triple", 27, "black_four", 327},
        {"black_double1", "black_double2", 36, "black_four", 336},
        {"black_double2", "black_double1", 36, "black_four", 300},
        {"black_double1", "black_triple", 36, nullptr, 0},  // a double with the triple: nothing
        {"black_four", "black1", 27, nullptr, 0},           // the block with any piece: nothing
    };
    for (const Case& c : cases) {
        test::TestGame g;
        begin(g, flatRoom().place("block", 900, 700).place("control", 980, 740));
        holdSpawns(g);
        g.globals().fx = 1;
        // It has to exist before the pair meets: with a black_double1 already in the room, two
        // singles make a black_double2 instead.
        if (c.before) rt::create(rt::KindRef::named(c.before), 100, 100);
        rt::create(rt::KindRef::named(c.a), 300, 300);
        rt::create(rt::KindRef::named(c.b), 300 + c.dx, 300);
        g.run(2);
        std::string what = std::string(c.a) + " with " + c.b;
        if (!c.made) {
            EXPECT_EQ(g.count(c.a), 1) << what;
            EXPECT_EQ(g.count(c.b), 1) << what;
            EXPECT_FALSE(g.sounds().played("snd_builder_hit")) << what;
            continue;
        }
        EXPECT_EQ(g.count(c.a) + g.count(c.b), 0) << what << ": both go";
        // A piece placed beforehand is taken off the count if it is of the resulting kind, so that
        // just the join is measured.
        int made = g.count(c.made) - (c.before && std::string(c.before) == c.made ? 1 : 0);
        EXPECT_EQ(made, 1) << what;
        rt::Instance* p = nullptr;
        // The height tells the joined piece, near y 300, from one placed beforehand at y 100.
        for (rt::Instance* i : g.game().world().all(rt::KindRef::named(c.made)))
            if (std::fabs(i->y - 300) < 5) p = i;
        ASSERT_NE(p, nullptr) << what;
        EXPECT_NEAR(p->x, c.madeX, 2) << what << ": in the place of the piece that turns into it";
        EXPECT_EQ(g.sounds().count("snd_builder_hit", rt::AudioAction::Play), 1) << what << ": one join";
        EXPECT_EQ(smokes(g, 1, 0), 1) << what;
    }
}

TEST(Builder, ThreeSinglesMeetingAtOnceMakeOneDoubleAndWaitForTheNextFrame) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 900, 700).place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::black1, 300, 300);
    rt::create(game::kind::black2, 310, 300);
    rt::create(game::kind::black3, 300, 310);
    // A single frame stops between the two joins. black1 touches both others, yet it may be used
    // up once, so black3 is left over until the double exists.
    g.run(1);
    EXPECT_EQ(g.count("black_double1"), 1) << "a single already taken joins nothing more";
    EXPECT_EQ(g.count("black_double2"), 0);
    EXPECT_EQ(g.count("black3"), 1);
    g.run(2);
    EXPECT_EQ(g.count("black_triple"), 1) << "the third single takes the double next";
}

TEST(Builder, TheFourPieceBlockPaysInASquareBase) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 900, 700).place("block_end", 400, 400).place("control", 980, 740));
    holdSpawns(g);
    g.globals().fx = 1;
    rt::create(game::kind::black_four, 400, 400);
    g.run(1);
    EXPECT_EQ(g.count("black_four"), 0);
    EXPECT_TRUE(g.sounds().played("snd_builder_done"));
    ASSERT_EQ(g.count("builder"), 1);
    EXPECT_EQ(g.first("builder")->y, 300) << "100 px above";
    EXPECT_EQ(g.globals().punkty, 30);
    EXPECT_EQ(g.globals().builder_count, 1);
    EXPECT_EQ(smokes(g, 2, 0), 1);
    EXPECT_EQ(smokes(g, 1, 8421504), 1);
}

TEST(Builder, PiecesGoSilentlyAtTheEndOfTheirLifetime) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 900, 700).place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::black1, 300, 300);
    // The lifetime is 30 * 60 = 1800 frames; the piece must still be there after 1799 and gone one
    // frame later.
    g.run(30 * 60 - 1);
    ASSERT_EQ(g.count("black1"), 1);
    g.run(1);
    EXPECT_EQ(g.count("black1"), 0);
    // A piece that runs out of time is not counted as a finished block.
    EXPECT_EQ(g.globals().builder_count, 0);
}

TEST(Builder, TheFingerMovesThePieces) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 900, 700).place("control", 980, 740));
    holdSpawns(g);
    rt::Instance& p = rt::create(game::kind::black2, 400, 400);
    // The finger is held 60 px below the piece from the next frame on, and the run of 11 frames
    // covers the whole hold.
    g.script().hold(g.frame() + 1, {400, 460}, g.frame() + 10);
    g.run(11);
    EXPECT_GT(p.y, 402) << "a movable body under the lock \"none\"";
}

}  // namespace

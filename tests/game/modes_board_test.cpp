// The random board of the playground and the gravity chamber: the same seed builds the same board,
// another seed another one; the counts, caps, bases and their waking; the chamber's tilt gravity.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "common/kinds.hpp"
#include "modes/board_builder.hpp"
#include "screens_helpers.hpp"
#include "support/harness.hpp"

namespace {

using game::BoardShape;

int shapesOnBoard(test::TestGame& g) {
    int n = 0;
    for (const auto& r : game::boardShapeRows()) n += g.count(r.shape.view());
    return n;
}

// Every instance's kind and rounded position: two boards are the same board when these are equal.
std::string boardPrint(test::TestGame& g) {
    std::ostringstream os;
    for (const rt::Instance* i : g.game().world().ordered())
        if (!i->removed) os << i->kind->name << '@' << int(i->xstart) << ',' << int(i->ystart) << ' ';
    return os.str();
}

std::string builtBoard(const char* room, uint64_t seed, int frames = 20) {
    test::Options o;
    o.seed = seed;
    test::TestGame g(o);
    g.room(room);
    g.run(frames);
    return boardPrint(g);
}

TEST(ModesBoard, TheSameSeedBuildsTheSameBoardAndAnotherSeedAnother) {
    for (const char* room : {"random_playground", "gravity_chamber", "cannon_arena", "bugs_defence"}) {
        SCOPED_TRACE(room);
        std::string one = builtBoard(room, 7);
        EXPECT_EQ(one, builtBoard(room, 7));
        EXPECT_NE(one, builtBoard(room, 8));
    }
}

// Over many seeds: 2 to 22 shapes before the caps, at most three big squares and big triangles
// after them, one inert base per shape kind on the board until the bases wake.
TEST(ModesBoard, CountsCapsAndBasesOverManySeeds) {
    std::set<int> shapeCounts;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        test::Options o;
        o.seed = seed;
        test::TestGame g(o);
        g.room("random_playground");
        int before = shapesOnBoard(g);
        EXPECT_GE(before, 2);
        EXPECT_LE(before, 22);
        shapeCounts.insert(before);
        g.run(30);
        EXPECT_LE(g.count("block_big"), 3);
        EXPECT_LE(g.count("big_triangle"), 3);
        for (const auto& r : game::boardShapeRows()) {
            bool present = g.count(r.shape.view()) > 0;
            int bases = g.count(r.base.view());
            if (present) {
                EXPECT_EQ(bases, 1) << r.base;
            }
            if (bases == 0) continue;
            EXPECT_FALSE(g.first(r.base.view())->phy().active()) << r.base << " scores before the bases wake";
        }
        EXPECT_EQ(g.globals().punkty, 0) << "nothing scores before the bases wake";
        g.run(130);
        for (const auto& r : game::boardShapeRows())
            if (rt::Instance* b = g.first(r.base.view()); b && g.count(r.shape.view()) > 0) {
                EXPECT_TRUE(b->phy().active()) << r.base << " still asleep";
            }
    }
    EXPECT_GT(shapeCounts.size(), 5u) << "the shape count hardly varies";
}

TEST(ModesBoard, ThePlaygroundBringsMascotsAndTheChamberNone) {
    test::TestGame g;
    g.room("random_playground");
    g.run(30);
    int mascots = 0;
    for (const auto& r : game::boardShapeRows())
        if (r.mascot) mascots += g.count(r.mascot.view());
    EXPECT_GT(mascots, 0);
    EXPECT_LE(g.count("m_square"), 1) << "two square mascots leave exactly one";

    test::TestGame c;
    c.room("gravity_chamber");
    c.run(30);
    for (const auto& r : game::boardShapeRows())
        if (r.mascot) {
            EXPECT_EQ(c.count(r.mascot.view()), 0) << r.mascot;
        }
}

// The chamber's gravity follows the tilt every frame; the room after it has its own gravity again.
TEST(ModesBoard, TheChamberTurnsGravityWithTheTilt) {
    test::TestGame g;
    g.room("gravity_chamber");
    g.script().tilt(g.frame() + 1, {0, 0.33});
    g.run(5);
    rt::Vec2 grav = g.game().physics().gravity();
    EXPECT_NEAR(grav.x, 9.9, 1e-6);
    EXPECT_NEAR(grav.y, 0, 1e-6);
    g.game().goTo("room_1");
    g.run(3);
    grav = g.game().physics().gravity();
    EXPECT_NEAR(grav.x, 0, 1e-9);
    EXPECT_NEAR(grav.y, 10, 1e-9);
}

// Played by the finger to the end: the score board comes when the last shape is gone and banks
// the run as the playground's.
TEST(ModesBoard, ARunEndsAtTheScoreBoardAndBanksAsThePlayground) {
    test::TestGame g;
    g.room("random_playground");
    g.run(20);
    // Deliver every shape by hand: remove them as if scored.
    g.globals().punkty = 0;
    for (const auto& r : game::boardShapeRows()) rt::with(r.shape, [](rt::Instance& s) { s.destroy(); });
    g.globals().punkty = 42;
    g.run(2);
    ASSERT_EQ(g.count("point_counter"), 1);
    g.run(200);
    // The board adds its tap rating to the run's points before it banks them.
    EXPECT_GE(g.globals().punkty, 42);
    EXPECT_EQ(g.saveReal("POINTS", "PLAYGROUND", 0), g.globals().punkty);
    EXPECT_EQ(g.saveReal("POINTS", "FINAL", 0), g.globals().punkty);
    EXPECT_EQ(g.count("random_reload"), 1) << "the board offers only a restart";
}

// An owned mode's card on the chapters screen leads into the mode's room by select, then confirm.
TEST(ModesBoard, AnOwnedModesCardLeadsIntoItsRoom) {
    struct Row {
        const char* save;
        const char* card;
        const char* room;
    } rows[] = {{"[Chapters]\nPLAYGROUND=1\n", "random_playground_card", "random_playground"},
                {"[Chapters]\nGRAVITY=1\n", "gravity_chamber_card", "gravity_chamber"},
                {"[Chapters]\nBUGS=1\n", "bugs_defence_card", "bugs_defence"},
                {"[Chapters]\nCANNON=1\n", "cannon_arena_card", "cannon_arena"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.room);
        test::TestGame g;
        g.saveFile(r.save);
        g.room("chapters");
        g.run(21);
        screens_test::tapOn(g, r.card);
        screens_test::tapOn(g, r.card);
        EXPECT_EQ(g.roomName(), r.room);
        g.run(30);
        EXPECT_EQ(g.count("mouse"), 1) << "the controller set the room up";
    }
}
}  // namespace

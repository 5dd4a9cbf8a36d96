// The random boards' pieces: each random wall kind against each thing that can befall it, the
// random fire's walk along walls, the random burning ball and the random pendulum.
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "modes/random_board.hpp"
#include "support/harness.hpp"

namespace {

enum class Stimulus { BornOnAShape, BigBomb, BombShot, RandomFire, LevelFire, CannonBall };
enum class Outcome { Gone, Debris, Burnt, Stands };

struct Case {
    const char* wall;
    Stimulus stimulus;
    Outcome outcome;
    const char* leaves;  // the kind left where the wall stood, if any
};

// clang-format off
const Case kCases[] = {
    {"wall1",     Stimulus::BornOnAShape, Outcome::Gone,   nullptr},
    {"wall_big",  Stimulus::BornOnAShape, Outcome::Gone,   nullptr},
    {"wall1",     Stimulus::BigBomb,      Outcome::Gone,   nullptr},
    {"wall_long", Stimulus::BigBomb,      Outcome::Gone,   nullptr},
    {"wall1",     Stimulus::BombShot,     Outcome::Debris, "map_brick"},
    {"wall_long", Stimulus::BombShot,     Outcome::Debris, "map_long_brick"},
    {"wall_big",  Stimulus::BombShot,     Outcome::Debris, "map_big_brick"},
    {"wall1",     Stimulus::RandomFire,   Outcome::Burnt,  "map_wasted"},
    {"wall_long", Stimulus::RandomFire,   Outcome::Burnt,  "map_long_wasted"},
    {"wall_big",  Stimulus::RandomFire,   Outcome::Burnt,  "map_big_wasted"},
    {"wall1",     Stimulus::LevelFire,    Outcome::Stands, nullptr},
    {"wall_big",  Stimulus::LevelFire,    Outcome::Stands, nullptr},
    {"wall1",     Stimulus::CannonBall,   Outcome::Debris, "map_brick"},
    {"wall_long", Stimulus::CannonBall,   Outcome::Debris, "map_long_brick"},
    {"wall_big",  Stimulus::CannonBall,   Outcome::Debris, "map_big_brick"},
};
// clang-format on

TEST(RandomBoard, EachWallAgainstEachStimulus) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.wall) + " stimulus " + std::to_string(static_cast<int>(c.stimulus)));
        test::TestGame g;
        test::RoomBuilder b("t");
        b.gravity(0, 0);
        if (c.stimulus == Stimulus::BornOnAShape) b.place("block", 400, 400);
        b.place(c.wall, 400, 400);
        g.room(b);
        g.run(1);
        rt::Instance* w = g.first(c.wall);
        if (c.stimulus == Stimulus::BornOnAShape) {
            // A long wall may leave its two small walls; the wall itself is gone.
            EXPECT_EQ(g.count(c.wall), 0);
            continue;
        }
        ASSERT_TRUE(w);
        switch (c.stimulus) {
            case Stimulus::BigBomb:
                rt::create(game::kind::bomb_complete, 400, 440);
                g.globals().bang = 1;
                break;
            case Stimulus::BombShot:
                rt::create(game::kind::bomb_bam, 400, 440);
                break;
            case Stimulus::RandomFire:
                rt::create(game::kind::fire_flame_random, 400, 400);
                break;
            case Stimulus::LevelFire:
                rt::create(game::kind::fire_flame, 400, 400);
                break;
            case Stimulus::CannonBall:
                w->as<game::RandomWall>().escort(*w);
                break;
            default:
                break;
        }
        g.run(2);
        if (c.outcome == Outcome::Stands) {
            EXPECT_EQ(g.count(c.wall), 1);
            continue;
        }
        EXPECT_EQ(g.count(c.wall), 0);
        if (c.leaves) {
            EXPECT_GE(g.count(c.leaves), 1) << c.leaves;
        }
    }
}

TEST(RandomBoard, ALongWallBringsTwoSmallWallsThatStandWhereTheirSpotIsFree) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 0).place("wall_long", 500, 400));
    g.run(1);
    EXPECT_EQ(g.count("wall_long"), 1);
    EXPECT_EQ(g.count("wall1"), 2) << "the small walls stand beside the long one, not on it";
    // Born on a shape, the long wall goes and its small walls, on free ground, stay.
    test::TestGame h;
    h.room(test::RoomBuilder("t").gravity(0, 0).place("block", 500, 400).place("wall_long", 500, 400));
    h.run(1);
    EXPECT_EQ(h.count("wall_long"), 0);
    EXPECT_EQ(h.count("wall1"), 2);
}

// A random fire reaches a wall 40 px away (from its 11th frame) but never one 61 px away, and ends
// after 30 frames.
TEST(RandomBoard, TheRandomFireWalksAcrossGapsBelowSixtyPixels) {
    test::TestGame g;
    // wall1 is 32 px wide: centres 72 px apart leave a 40 px gap, 93 px apart a 61 px gap.
    g.room(test::RoomBuilder("t")
               .gravity(0, 0)
               .place("wall1", 300, 400)
               .place("wall1", 372, 400)
               .place("wall1", 600, 400)
               .place("wall1", 693, 400));
    g.run(1);
    rt::create(game::kind::fire_flame_random, 300, 400);
    rt::create(game::kind::fire_flame_random, 600, 400);
    g.run(40);
    EXPECT_EQ(g.count("map_wasted"), 3) << "the near pair both burn, of the far pair only the lit one";
    EXPECT_EQ(g.count("wall1"), 1);
    g.run(40);
    EXPECT_EQ(g.count("fire_flame_random"), 0) << "every fire ends";
}

TEST(RandomBoard, TheBurningBallLightsRandomWallsWithTheRandomFireAndLevelWallsWithTheLevelFire) {
    struct Row {
        const char* wall;
        const char* fire;
    } rows[] = {{"wall_big", "fire_flame_random"}, {"map", "fire_flame"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wall);
        test::TestGame g;
        g.room(
            test::RoomBuilder("t").gravity(0, 10).place(r.wall, 400, 500).place("fireball_random", 400, 400));
        g.globals().can_move = 0;
        ASSERT_TRUE(g.runUntil([&] { return g.count("fireball_random") == 0; }, 120));
        EXPECT_GE(g.count(r.fire), 1);
        if (std::string(r.fire) == "fire_flame") {
            EXPECT_EQ(g.globals().can_move, 1);
        }
    }
}

TEST(RandomBoard, TheRandomPendulumHangsFromTheNearestSmallRandomWall) {
    test::TestGame g;
    g.room(test::RoomBuilder("t")
               .gravity(0, 10)
               .place("wall1", 400, 200)
               .place("map", 420, 200)
               .place("wahadlo_random", 400, 290));
    g.run(120);
    rt::Instance* p = g.first("wahadlo_random");
    ASSERT_TRUE(p);
    // The rope runs 60 px from the wall's centre to a point 60 px above the pendulum's.
    EXPECT_LE(p->y, 322) << "it hangs on its rope";
    // Without its wall it falls free.
    rt::with(game::kind::wall1, [](rt::Instance& w) { w.destroy(); });
    g.run(60);
    EXPECT_GT(g.first("wahadlo_random")->y, 330);

    test::TestGame free;
    free.room(test::RoomBuilder("t").gravity(0, 10).place("map", 400, 200).place("wahadlo_random", 400, 290));
    free.run(60);
    EXPECT_GT(free.first("wahadlo_random")->y, 330) << "a plain wall is not its wall";
}

}  // namespace

// The breakable walls against every stimulus: what is left at the wall's place, the speed of the
// debris, two stimuli in one frame, the warp ball's opening and the escort's contact.
#include <gtest/gtest.h>

#include <string>

#include "common/kinds.hpp"
#include "walls_fixtures.hpp"

namespace {

using wallstest::rightOf;

enum class Stimulus { BigBomb49, BigBomb50, Impact, Fire, Hammer, WarpActive, WarpInactive, Escort };
constexpr Stimulus kStimuli[] = {Stimulus::BigBomb49,    Stimulus::BigBomb50, Stimulus::Impact,
                                 Stimulus::Fire,         Stimulus::Hammer,    Stimulus::WarpActive,
                                 Stimulus::WarpInactive, Stimulus::Escort};
const char* name(Stimulus s) {
    const char* names[] = {"BigBomb49", "BigBomb50",  "Impact",       "Fire",
                           "Hammer",    "WarpActive", "WarpInactive", "Escort"};
    return names[static_cast<int>(s)];
}

// What stands at the wall's place afterwards, one letter per stimulus in the order above:
// '-' nothing, 's' the wall, solid; 'o' the wall, passable; 'd' its debris piece; 'b' its burnt form.
struct WallRow {
    const char* wall;
    const char* debris;
    const char* burnt;
    const char* outcome;
};
const WallRow kRows[] = {
    {"map", "map_brick", "map_wasted", "-sdbdosd"},
    {"map_false", "map_brick", "map_wasted", "-sdbsosd"},
    {"map_round", "map_round_brick", "map_round_wasted", "-sdbdssd"},
    {"map_long", "map_long_brick", "map_long_wasted", "-sdbdssd"},
    {"map_big", "map_big_brick", "map_big_wasted", "-sdbdssd"},
    {"map_small_triangle", "map_small_triangle_brick", "map_small_triangle_wasted", "-sdbdssd"},
    {"map_skos", "map_skos_brick", "", "ssdssssd"},
};

struct Case {
    WallRow row;
    Stimulus stimulus;
    char expected;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const WallRow& r : kRows)
        for (size_t i = 0; i < std::size(kStimuli); ++i) out.push_back({r, kStimuli[i], r.outcome[i]});
    return out;
}

void apply(test::TestGame& g, rt::Instance& wall, Stimulus s) {
    switch (s) {
        case Stimulus::BigBomb49:
        case Stimulus::BigBomb50:
            // A new big bomb lowers `bang`, so the flag goes up after it stands. The bomb is a body,
            // whose place passes through the physics world's floats: a hair beyond 50 stays beyond.
            rightOf(wall, "bomb_complete", s == Stimulus::BigBomb49 ? 49 : 50.01);
            g.globals().bang = 1;
            break;
        case Stimulus::Impact:
            rightOf(wall, "bomb_bam", 30);
            break;
        case Stimulus::Fire:
            rt::create(game::kind::fire_flame, wall.x, wall.y);
            break;
        case Stimulus::Hammer:
            rt::create(game::kind::mlotek2, wall.x, wall.y);
            break;
        case Stimulus::WarpActive:
        case Stimulus::WarpInactive:
            rightOf(wall, "whitehole", -4);  // pressed into the wall
            // After the ball: a new warp ball starts inert.
            g.globals().whole_active = s == Stimulus::WarpActive ? 1 : 0;
            break;
        case Stimulus::Escort:
            wallstest::escortAt(wall.x, wall.y);
            break;
    }
}

class WallAgainstStimulus : public testing::TestWithParam<Case> {};

TEST_P(WallAgainstStimulus, LeavesTheExpectedRemainder) {
    const Case& c = GetParam();
    test::TestGame g(wallstest::options());
    g.room(test::RoomBuilder("t").gravity(0, 0).place(c.row.wall, 300, 300));
    rt::Instance* wall = g.first(c.row.wall);
    ASSERT_NE(wall, nullptr);
    apply(g, *wall, c.stimulus);
    g.run(3);
    int walls = g.count(c.row.wall), debris = g.count(c.row.debris);
    int burnt = *c.row.burnt ? g.count(c.row.burnt) : 0;
    switch (c.expected) {
        case '-':
            EXPECT_EQ(walls + debris + burnt, 0);
            break;
        case 's':
        case 'o':
            ASSERT_EQ(walls, 1);
            EXPECT_EQ(debris + burnt, 0);
            EXPECT_EQ(g.first(c.row.wall)->phy().active(), c.expected == 's') << "solid or passable";
            break;
        case 'd':
            EXPECT_EQ(walls, 0);
            EXPECT_EQ(debris, 1);
            EXPECT_EQ(burnt, 0);
            break;
        case 'b':
            EXPECT_EQ(walls, 0);
            EXPECT_EQ(debris, 0);
            EXPECT_EQ(burnt, 1);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, WallAgainstStimulus, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.row.wall) + "_" + name(i.param.stimulus);
                         });

TEST(Walls, ImpactAndFireInOneFrameLeaveBothPieces) {
    test::TestGame g(wallstest::options());
    g.room(test::RoomBuilder("t").gravity(0, 0).place("map", 300, 300, 30));
    rt::Instance& wall = *g.first("map");
    int look = static_cast<int>(wall.frame);
    double angle = wall.angle;
    rightOf(wall, "bomb_bam", 10);
    rt::create(game::kind::fire_flame, wall.x, wall.y);
    g.run(1);
    EXPECT_EQ(g.count("map"), 0);
    ASSERT_EQ(g.count("map_brick"), 1);
    ASSERT_EQ(g.count("map_wasted"), 1);
    EXPECT_EQ(static_cast<int>(g.first("map_brick")->frame), look) << "the piece shows the wall's look";
    EXPECT_NEAR(g.first("map_wasted")->angle, angle, 1e-3) << "the burnt wall keeps the rotation";
    EXPECT_EQ(wallstest::countEffects(g, rt::OneShotKind::Explosion, rt::Colour::fromBgr(4235519)), 1)
        << "an orange explosion where it broke";
}

// Broken in the touch phase, after the physics step: the piece is seen just as the wall left it.
TEST(Walls, ThePieceKeepsTheWallsRotationAndLook) {
    for (const char* wall : {"map", "map_round", "map_skos"}) {
        SCOPED_TRACE(wall);
        test::TestGame g(wallstest::options());
        g.room(test::RoomBuilder("t").gravity(0, 0).place(wall, 300, 300, 30));
        rt::Instance& w = *g.first(wall);
        game::setLook(w, 3);
        wallstest::escortAt(w.x, w.y);
        g.run(1);
        ASSERT_EQ(g.count(wall), 0);
        const game::WallRow* row = game::findWallRow(wall);
        ASSERT_NE(row, nullptr);
        rt::Instance* piece = g.first(row->debris);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->frame, 3);
        EXPECT_NEAR(piece->phy().rotation(), 30, 1e-3);
        g.run(10);
        EXPECT_EQ(piece->frame, 3) << "and keeps the look, with or without handlers of its own";
    }
}

// The piece moves at minus the source's horizontal speed over the divisor; no source, no speed.
TEST(Walls, DebrisSpeedComesFromItsSourceAndDivisor) {
    struct SpeedCase {
        const char* wall;
        const char* debris;
        const char* stimulus;  // placed on the wall
        const char* source;    // placed 200 px to the left, moving right at 10 px per frame
        double divisor;
    } speedCases[] = {
        {"map", "map_brick", "pocisk", "circle", 5},
        {"map_false", "map_brick", "pocisk", "circle", 4},
        {"map_big", "map_big_brick", "pocisk", "circle", 7},
        {"map_long", "map_long_brick", "pocisk", "circle", 4},
        {"map_skos", "map_skos_brick", "pocisk", "circle", 5},
        {"map", "map_brick", "bomb_bam", "bomb", 2},
        {"map_round", "map_round_brick", "bomb_bam", "bomb", 2},
        {"map", "map_brick", "pocisk", nullptr, 1},  // the circle under the escort rests
        {"map", "map_brick", "bomb_bam", nullptr, 1},
    };
    for (const SpeedCase& c : speedCases) {
        SCOPED_TRACE(std::string(c.wall) + " by " + c.stimulus);
        test::TestGame g(wallstest::options());
        g.room(test::RoomBuilder("t").gravity(0, 0).place(c.wall, 500, 300));
        rt::Instance& wall = *g.first(c.wall);
        rt::Instance* src = nullptr;
        if (std::string(c.stimulus) == "pocisk") {
            // The escort flies with its circle, so the circle lends its speed from where it meets
            // the wall.
            rt::Instance& shot = wallstest::escortAt(wall.x, wall.y, {c.source ? 10.0 : 0.0, 0});
            if (c.source) src = &shot;
        } else {
            if (c.source) {
                src = &rt::create(rt::KindRef::named(c.source), 300, 300);
                src->phy().setVelocity({10, 0});
            }
            rt::create(rt::KindRef::named(c.stimulus), wall.x, wall.y);
        }
        g.run(1);
        ASSERT_EQ(g.count(c.debris), 1);
        rt::Vec2 v = g.first(c.debris)->phy().velocity();
        if (src) {
            EXPECT_NEAR(src->phy().vx(), 10, 0.1);
            // An impact breaks walls in the each-frame step, so one physics step (damping) follows.
            EXPECT_NEAR(v.x, -src->phy().vx() / c.divisor, 0.01);
        } else {
            EXPECT_EQ(v.x, 0);
        }
        EXPECT_EQ(v.y, 0);
    }
}

// Of two sources, the one whose position is nearest the wall lends its speed, though the other's
// bigger box comes closer.
TEST(Walls, TheSourceNearestByPositionLendsItsSpeed) {
    test::TestGame g(wallstest::options());
    g.room(test::RoomBuilder("t").gravity(0, 0).place("map", 500, 300));
    rt::Instance& big = rt::create(game::kind::circle, 280, 300);
    big.xscale = big.yscale = 6;
    rt::Instance& small = rt::create(game::kind::circle, 400, 470);
    rt::World& w = g.game().world();
    ASSERT_EQ(w.near(500, 300, game::kind::circle, 1), &big) << "the big one is nearer by its box";
    big.phy().setVelocity({10, 0});
    small.phy().setVelocity({20, 0});
    // The escort flies with the circle nearest to it, so it is handed to the wall directly here.
    rt::Instance& escort = rt::create(game::kind::pocisk, 500, 300);
    g.first("map")->as<game::Wall>().escort(escort);
    ASSERT_EQ(g.count("map_brick"), 1);
    EXPECT_NEAR(g.first("map_brick")->phy().vx(), -small.phy().vx() / 5, 0.01);
}

TEST(Walls, TheHammerHeadLendsItsSpeedOverFive) {
    test::TestGame g(wallstest::options());
    g.room(test::RoomBuilder("t").gravity(0, 0).place("map_long", 500, 300));
    rt::Instance& head = rt::create(game::kind::mlotek2, 700, 300);
    head.phy().setVelocity({-10, 0});
    g.first("map_long")->as<game::Wall>().hammer(head);
    ASSERT_EQ(g.count("map_long_brick"), 1);
    EXPECT_NEAR(g.first("map_long_brick")->phy().vx(), 2, 1e-4);
}

TEST(Walls, TheActiveWarpBallOpensAPlainWallForExactly240Frames) {
    test::TestGame g(wallstest::options());
    g.room(test::RoomBuilder("t").gravity(0, 0).place("map", 300, 300).place("map_false", 300, 500));
    rt::Instance& wall = *g.first("map");
    rt::Instance& falseWall = *g.first("map_false");
    rt::Instance& ball = rightOf(wall, "whitehole", -4);
    g.globals().whole_active = 1;  // after the ball: a new warp ball starts inert
    ASSERT_TRUE(g.runUntil([&] { return !wall.phy().active(); }, 5));
    int opened = g.frame();
    EXPECT_EQ(wallstest::countEffects(g, rt::OneShotKind::Ring, rt::Colour::fromBgr(32768)), 1);
    ball.phy().setPosition({800, 100});  // gone, so it cannot open the wall again
    rightOf(falseWall, "whitehole", -4);
    g.globals().whole_active = 1;
    g.run(2);
    EXPECT_DOUBLE_EQ(wall.alpha, 0.6) << "translucent while passable";
    EXPECT_FALSE(falseWall.phy().active());
    EXPECT_DOUBLE_EQ(falseWall.alpha, 1) << "the false wall gives nothing away";
    g.run(opened + 239 - g.frame());
    EXPECT_FALSE(wall.phy().active()) << "frame " << g.frame();
    g.run(1);
    EXPECT_TRUE(wall.phy().active()) << "solid again 240 frames after the contact";
    g.run(1);
    EXPECT_DOUBLE_EQ(wall.alpha, 1);
}

TEST(Walls, OneEscortContactRemovesEveryEscortInTheRoom) {
    test::TestGame g(wallstest::options());
    g.room(test::RoomBuilder("t").gravity(0, 0).place("map", 300, 300).place("map", 700, 300));
    wallstest::escortAt(300, 300);
    wallstest::escortAt(500, 600);  // another shot's, far from any wall
    g.run(1);
    EXPECT_EQ(g.count("pocisk"), 0);
    EXPECT_EQ(g.count("map"), 1) << "the far wall stands";
    EXPECT_EQ(g.count("map_brick"), 1);
}

}  // namespace

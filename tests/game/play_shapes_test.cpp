// Shapes react by themselves to what stands around them: freezing and thawing, stone and its cure,
// the portal, the big bomb, falling out, wall puffs and hard hits, the big triangle's kicks, the
// diamond's own power, and the shake request their creation cancels. The elements other folders
// register are stand-in kinds here where they are not registered.
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "play/control.hpp"
#include "play/shapes.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

// What a shape reacts to by touch stands on a fixed sensor; distance-only kinds need no body.
void standIns(rt::Registry& r) {
    using namespace game;
    for (rt::KindName k : {kind::portal1, kind::portal2, kind::red_bug, kind::predator, kind::snake_head,
                           kind::blue_flame, kind::stone_machine, kind::stoned_block_base_on})
        test::standIn(r, k, {.body = test::fixedBody()});
    for (rt::KindName k : {kind::fire_flame, kind::bomb_complete}) test::standIn(r, k);
}

test::Options withStandIns() {
    return {.kinds = standIns};
}

int effects(test::TestGame& g, rt::OneShotKind kind, int colourBgr) {
    int n = 0;
    for (const auto& e : g.effects()) n += e.kind == kind && e.colour == rt::Colour::fromBgr(colourBgr);
    return n;
}

TEST(Shapes, TheFreezingBallFreezesWithTheRotationAndFireThawsUnrotated) {
    test::TestGame g(withStandIns());
    begin(g, flatRoom().place("blue_flame", 300, 300).place("control", 980, 740));
    g.game().world().create(game::kind::block, 300, 300, 30);
    g.run(1);
    ASSERT_EQ(g.count("block"), 0);
    ASSERT_EQ(g.count("block_frozen"), 1);
    rt::Instance& ice = *g.first("block_frozen");
    // The ball is a body: the contact turns the square a little in the step before it freezes.
    EXPECT_NEAR(ice.angle, 30, 1);
    EXPECT_TRUE(g.sounds().played("snd_frozen"));
    EXPECT_EQ(effects(g, rt::OneShotKind::Explosion, 16711680), 1);
    g.run(20);
    EXPECT_EQ(g.count("block_frozen"), 1) << "no fire, no thaw";
    g.first("blue_flame")->destroy();
    rt::create(game::kind::fire_flame, ice.x + 60, ice.y);  // its box 30 px from the ice
    g.run(1);
    ASSERT_EQ(g.count("block"), 1);
    EXPECT_EQ(g.first("block")->angle, 0) << "thawed unrotated";
    EXPECT_EQ(effects(g, rt::OneShotKind::Explosion, 16711680), 2);
}

// A frozen shape falls onto a plain wall and lies there, as its live kind does.
TEST(Shapes, FrozenShapesLieOnTheWallsAsTheirLiveKinds) {
    for (const char* k : {"block", "block_frozen", "circle_frozen", "triangle_frozen", "big_frozen"}) {
        SCOPED_TRACE(k);
        test::TestGame g;
        g.room(
            test::RoomBuilder("t").gravity(0, 10).place("map", 300, 400).set("xscale", 8).place(k, 300, 300));
        rt::Instance& wall = *g.first("map");
        g.run(120);
        rt::Instance* shape = g.first(k);
        ASSERT_NE(shape, nullptr);
        EXPECT_GT(shape->y, 300) << "it fell";
        EXPECT_LE(shape->bbox().b, wall.bbox().t + 1) << "and lies on the wall";
        EXPECT_LT(shape->phy().speed(), 0.1);
    }
}

TEST(Shapes, CreaturesTurnSquaresCirclesAndTrianglesToStone) {
    struct Case {
        const char* shape;
        const char* creature;
        double alive;
        const char* becomes;
    } cases[] = {
        {"block", "red_bug", 1, "stoned_square"},    {"block", "predator", 0, "stoned_square"},
        {"block", "snake_head", 1, "stoned_square"}, {"block", "snake_head", 0, "block"},
        {"circle", "red_bug", 1, "stoned_circle"},   {"triangle", "predator", 1, "stoned_triangle"},
        {"block_big", "red_bug", 1, "block_big"},
    };
    for (const Case& c : cases) {
        test::TestGame g(withStandIns());
        test::RoomBuilder room = flatRoom().place(c.creature, 300, 300);
        // The bug has no life to lose; the predator's is its stun, the snake's its segments.
        if (std::string_view(c.creature) != "red_bug") room.set("alive", c.alive);
        begin(g, room.place("control", 980, 740));
        rt::create(rt::KindRef::named(c.shape), 300, 300);
        g.run(1);
        EXPECT_EQ(g.count(c.becomes), 1) << c.shape << " on " << c.creature << " alive " << c.alive;
    }
}

// A bug beside a base turns the shape to stone in the frame it arrives: the base, whose handler
// runs after the bug's, scores nothing for it (else stone, cure and arrival would pay forever).
TEST(Shapes, AShapeTurnedToStoneOnItsWayInIsNotDelivered) {
    test::TestGame g(withStandIns());
    playtest::beginWithoutRating(
        g, flatRoom().place("red_bug", 300, 300).place("block_end", 300, 300).place("control", 980, 740));
    rt::create(game::kind::block, 300, 300);
    g.run(1);
    EXPECT_EQ(g.count("stoned_square"), 1);
    EXPECT_EQ(g.globals().punkty, 0);
    EXPECT_FALSE(g.sounds().played("snd_square"));
}

TEST(Shapes, TheStoneMachineCuresAndAnAwakeInfectedBaseDissolvesWithoutPoints) {
    test::TestGame g(withStandIns());
    playtest::beginWithoutRating(g, flatRoom()
                                        .place("stone_machine", 300, 300)
                                        .place("stoned_block_base_on", 600, 300)
                                        .place("control", 980, 740));
    rt::create(game::kind::stoned_square, 300, 300);
    g.run(1);
    EXPECT_EQ(g.count("stoned_square"), 0);
    EXPECT_EQ(g.count("block"), 1) << "cured";
    g.first("block")->destroy();
    rt::create(game::kind::stoned_square, 600, 300);
    g.run(1);
    EXPECT_EQ(g.count("stoned_square"), 0);
    EXPECT_EQ(effects(g, rt::OneShotKind::Explosion, 0), 1);
    EXPECT_TRUE(g.sounds().played("snd_square"));
    EXPECT_EQ(g.globals().punkty, 0);
}

TEST(Shapes, ThePortalMakesAFreshShapeAtTheExit) {
    for (bool exit : {true, false}) {
        test::TestGame g(withStandIns());
        test::RoomBuilder b = flatRoom().place("portal1", 300, 300);
        if (exit) b.place("portal2", 700, 300);
        begin(g, b.place("control", 980, 740));
        auto& ball = g.game().world().create(game::kind::big_ball, 300, 300).as<game::BigBall>();
        ball.balls = 1;
        g.run(1);
        ASSERT_EQ(g.count("big_ball"), 1);
        auto& now = g.first("big_ball")->as<game::BigBall>();
        if (exit) {
            EXPECT_DOUBLE_EQ(now.x, 700);
            EXPECT_EQ(now.balls, 3) << "a fresh instance";
            EXPECT_EQ(effects(g, rt::OneShotKind::Ring, 16711680), 1);
            EXPECT_EQ(effects(g, rt::OneShotKind::Ellipse, 8388736), 1);
        } else {
            EXPECT_EQ(&now, &ball) << "no exit portal: it stays";
        }
    }
}

TEST(Shapes, TheBigBombTakesEveryShapeButTheDiamond) {
    struct Case {
        const char* shape;
        int colour;  // of its firework; -1: not affected
    } cases[] = {{"block", 16711680},    {"circle", 255},         {"triangle", 32768},
                 {"block_big", 8421504}, {"green_ball", 255},     {"big_triangle", 65535},
                 {"big_ball", 4235519},  {"speed_ball", 4235519}, {"diamond", -1}};
    for (const Case& c : cases) {
        test::TestGame g(withStandIns());
        begin(
            g,
            flatRoom().place("bomb_complete", 300, 300).place(c.shape, 300, 380).place("control", 980, 740));
        g.run(5);
        EXPECT_EQ(g.count(c.shape), 1) << c.shape << ": only while bang is 1";
        g.globals().bang = 1;
        g.run(1);
        EXPECT_EQ(g.count(c.shape), c.colour < 0 ? 1 : 0) << c.shape;
        if (c.colour >= 0) {
            EXPECT_EQ(effects(g, rt::OneShotKind::Firework, c.colour), 1) << c.shape;
            EXPECT_TRUE(g.sounds().played("snd_glass")) << c.shape;
        }
    }
}

TEST(Shapes, OnlySquaresTrianglesAndTheGreenBallFallOut) {
    for (const char* k : {"block", "triangle", "green_ball", "circle", "big_ball", "speed_ball"}) {
        test::TestGame g;
        begin(g, flatRoom().place(k, 300, 820).place("control", 980, 740));
        bool falls =
            std::string(k) == "block" || std::string(k) == "triangle" || std::string(k) == "green_ball";
        EXPECT_EQ(g.count(k), falls ? 0 : 1) << k;
    }
}

TEST(Shapes, OnePuffPerApproachToAWall) {
    test::TestGame g;
    // A triangle far away keeps the level running, so the score board does not clear the walls away.
    begin(g, flatRoom()
                 .place("map", 600, 300)
                 .set("yscale", 6)
                 .place("triangle", 60, 700)
                 .place("control", 980, 740));
    auto& s = g.game().world().create(game::kind::block, 500, 300).as<game::Shape>();
    auto throwAt = [&](double vx) { s.phy().setVelocity({vx, 0}); };
    throwAt(5);
    ASSERT_TRUE(g.runUntil([&] { return s.check == 1; }, 60));
    EXPECT_EQ(effects(g, rt::OneShotKind::Smoke, 16711680), 1);
    g.run(2);
    throwAt(5);  // straight back in, still near the wall
    g.run(15);
    EXPECT_EQ(effects(g, rt::OneShotKind::Smoke, 16711680), 1) << "no puff until away from the wall";
    s.phy().setPosition({450, 300});
    s.phy().setVelocity({0, 0});
    g.run(1);
    EXPECT_EQ(s.check, 0) << "re-armed beyond 33 px";
    s.phy().setPosition({540, 300});
    throwAt(1);
    ASSERT_TRUE(g.runUntil([&] { return s.x > 566; }, 60)) << "it reaches the wall";
    g.run(5);
    EXPECT_EQ(effects(g, rt::OneShotKind::Smoke, 16711680), 1) << "a slow touch makes no puff";
    s.phy().setPosition({450, 300});
    throwAt(6);
    g.run(30);
    EXPECT_EQ(effects(g, rt::OneShotKind::Smoke, 16711680), 2);
}

TEST(Shapes, AHardHitOfTheGreenBallShakesTheView) {
    test::TestGame g;
    begin(g, flatRoom()
                 .place("triangle", 60, 700)
                 .place("control", 980, 740)
                 .place("map", 700, 300)
                 .set("yscale", 6));
    auto& ball = g.game().world().create(game::kind::green_ball, 500, 300).as<game::GreenBall>();
    ball.phy().setVelocity({4, 0});
    ASSERT_TRUE(g.runUntil([&] { return ball.bam == 1; }, 60));
    g.run(1);
    EXPECT_EQ(ball.bam, 0) << "the shake is made on the next frame";
    EXPECT_EQ(g.globals().shaked, 0);
}

TEST(Shapes, TheBigTriangleKicksFirstAfterOneSecond) {
    test::TestGame g;
    begin(g, flatRoom().place("control", 980, 740));
    rt::Instance& t = rt::create(game::kind::big_triangle, 400, 400);
    g.run(59);
    EXPECT_EQ(t.phy().speed(), 0);
    g.run(1);
    EXPECT_GT(t.phy().speed(), 0);
    EXPECT_EQ(t.timer[1], 120) << "the stronger kick two seconds later";
}

TEST(Shapes, TheDiamondAnswersItsOwnPowerOnly) {
    test::TestGame g;
    begin(g, flatRoom().place("diamond", 560, 400).place("control", 980, 740));
    // The push sign: the diamond gets 30 away from the finger, whatever `can_move` says.
    g.script().tap(g.frame() + 1, {30, 110});
    g.run(4);
    ASSERT_EQ(g.count("push_sign"), 1);
    rt::Instance& d = *g.first("diamond");
    int f = g.frame() + 1;
    g.script().hold(f, {520, 400}, f + 1);
    g.run(2);
    EXPECT_EQ(g.globals().can_move, 0);
    EXPECT_NEAR(playtest::momentum(d), 30, 0.3);
    EXPECT_GT(d.phy().vx(), 0);
}

TEST(Shapes, CreatingASpeedBallOrDiamondCancelsAPendingShake) {
    struct Case {
        const char* kind;
        bool cancels;
    } cases[] = {{"speed_ball", true}, {"diamond", true}, {"block", false}, {"big_triangle", false}};
    for (const Case& c : cases) {
        test::TestGame g;
        begin(g, flatRoom());
        g.globals().shaked = 1;
        rt::create(rt::KindRef::named(c.kind), 300, 300);
        EXPECT_EQ(g.globals().shaked, c.cancels ? 0 : 1) << c.kind;
    }
}

}  // namespace

namespace {

// Each shape family at level start: the controller counts the shape for the score board and brings
// its mascot, whose tap locks the finger onto that kind alone.
TEST(ShapeFamilies, KindAtLevelStartAndUnderItsMascotsTap) {
    struct Case {
        const char* shape;
        const char* base;
        double game::Globals::*startCount;  // nullptr: the score board does not count it
        const char* mascot;                 // nullptr: the controller brings none
        const char* lock;
    } cases[] = {
        {"block", "block_end", &game::Globals::squares, "m_square", "square"},
        {"circle", "circle_end", &game::Globals::circles, "m_circle", "circle"},
        {"triangle", "triangle_end", &game::Globals::triangles, "m_triangle", "triangle"},
        {"block_big", "big_square_end", &game::Globals::giant_square, "m_giantblock", "big_square"},
        {"speed_ball", "speedball_end", &game::Globals::mad_balls, "mad_circle", "mad_circle"},
        {"green_ball", "green_ball_end", nullptr, "huge_mascot", "huge"},
        {"big_triangle", "big_triangle_end", &game::Globals::giant_triangle, nullptr, nullptr},
        {"big_ball", "big_ball_end", &game::Globals::giant_ball, nullptr, nullptr},
        {"diamond", "diamond_end", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        test::TestGame g;
        begin(g, flatRoom().place(c.shape, 500, 400).place(c.base, 800, 400).place("control", 980, 740));
        g.the<game::Control>("control").level_timer = 1e9;  // no random bonus wanders in
        if (c.startCount) {
            EXPECT_EQ(g.globals().*(c.startCount), 1);
        }
        EXPECT_EQ(g.count("mascot_parent"), c.mascot ? 1 : 0);
        EXPECT_EQ(g.count(c.base), 1) << "the base stays while its shape is there";
        if (!c.mascot) continue;
        rt::Box b = g.first(c.mascot)->bbox();
        g.script().tap(g.frame() + 1, {(b.l + b.r) / 2, (b.t + b.b) / 2});
        g.run(3);
        EXPECT_EQ(g.globals().lock, c.lock);
        rt::Instance* shape = g.first(c.shape);
        double x0 = shape->x, y0 = shape->y;
        g.script().hold(g.frame() + 1, {x0, y0 + 70}, g.frame() + 30);  // the pull sign, within reach
        g.run(31);
        EXPECT_GT(playtest::dist(*shape, x0, y0), 1) << "the lock moves its kind";
    }
}

}  // namespace

// Bombs: a tap's blast and its flag, who lowers the flag, the big bomb, filling the shells, the
// impact explosion and bombs in the big fire.
#include <gtest/gtest.h>

#include <cmath>

#include "common/services.hpp"
#include "hazards/bombs.hpp"
#include "hazards_helpers.hpp"
#include "platform/util/geom.hpp"

namespace {

using hazardstest::effects;
using hazardstest::flatRoom;
using hazardstest::impulsesOn;
using hazardstest::rightOf;
using hazardstest::start;
using K = rt::OneShotKind;

constexpr int kBlack = 0, kRed = 255, kYellow = 65535, kOrange = 4235519;

void tap(test::TestGame& g, const rt::Instance& at) {
    g.script().tap(g.frame() + 1, {at.x, at.y});
}

// Places `kind` below `of`, `gap` px between their boxes.
rt::Instance& below(const rt::Instance& of, const char* kind, double gap) {
    rt::Instance& i = rt::create(rt::KindRef::named(kind), of.x, of.y);
    i.phy().setPosition({i.x, i.y + of.bbox().b + gap - i.bbox().t});
    return i;
}

// In one frame a plain bomb with its flag up goes in the big bomb's blast and then bursts near the
// big fire: both reactions act, its slot is released twice without harm and the flag comes down.
TEST(Bombs, ABombThatGoesTwiceInOneFrameReleasesItsSlotTwiceWithoutHarm) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom().place("bomb", 400, 400));
    rt::Instance& bomb = *g.first("bomb");
    rt::Instance& fire = rightOf(bomb, "fire", 60);
    rt::Instance& big = below(bomb, "bomb_complete", 20);
    (void)fire;
    rt::SystemH slot = bomb.slot1.ps;
    ASSERT_TRUE(rt::particles().exists(slot));
    bomb.as<game::Bomb>().onPress();
    big.onPress();
    g.run(1);
    EXPECT_EQ(g.count("bomb"), 0);
    EXPECT_EQ(effects(g, K::Firework, 2, kBlack), 1) << "the big bomb's burst";
    EXPECT_EQ(effects(g, K::Firework, 1, kOrange), 2) << "and the fire's";
    EXPECT_FALSE(rt::particles().exists(slot));
    EXPECT_EQ(g.globals().destroyer, 0);
    g.run(20);
    EXPECT_EQ(g.globals().bang, 0);
}

// The frames, counted from the tap's, in which the flag reads 1 at the end of the frame.
int framesUp(test::TestGame& g, double game::Globals::*flag, int frames) {
    int up = 0;
    for (int f = 0; f < frames; ++f) {
        g.run(1);
        up += g.globals().*flag == 1;
    }
    return up;
}

TEST(Bombs, ATapBlastsRaisesItsFlagForTenFramesAndTheBombStays) {
    struct Case {
        const char* bomb;
        double game::Globals::*flag;
        double explosion;
    } cases[] = {{"bomb", &game::Globals::destroyer, 1},
                 {"bomb_green", &game::Globals::destroyer1, 0.5},
                 {"bomb_red", &game::Globals::destroyer2, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bomb);
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place(c.bomb, 400, 400));
        rt::Instance& bomb = *g.first(c.bomb);
        rt::Instance& near = rightOf(bomb, "block", 150);
        rt::Instance& far = rightOf(near, "circle", 60);  // 242 px from the bomb
        int tapFrame = g.frame() + 1;
        tap(g, bomb);
        EXPECT_EQ(framesUp(g, c.flag, 14), 10);
        EXPECT_EQ(g.count(c.bomb), 1) << "not used up";
        EXPECT_EQ(g.sounds().count("snd_explosion", rt::AudioAction::Play), 1);
        EXPECT_EQ(effects(g, K::Explosion, c.explosion, kBlack), 1);
        EXPECT_EQ(effects(g, K::Firework, 1, kRed), 1);
        EXPECT_EQ(effects(g, K::Firework, 2, kYellow), 1);
        auto pushed = impulsesOn(g, near, tapFrame);
        ASSERT_EQ(pushed.size(), 1u) << "one push for a body within 200 px";
        EXPECT_NEAR(pushed[0].impulse.length(), 150, 1e-6);
        EXPECT_EQ(pushed[0].point, (rt::Vec2{bomb.x, bomb.y})) << "applied at the bomb";
        EXPECT_TRUE(impulsesOn(g, far, tapFrame).empty()) << "nothing beyond 200 px";
        tap(g, bomb);
        EXPECT_EQ(framesUp(g, c.flag, 12), 10) << "and it can be tapped again";
    }
}

TEST(Bombs, APlainBombNotReadyIgnoresTheTap) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom().place("bomb", 400, 400).set("ready", 0));
    tap(g, *g.first("bomb"));
    g.run(4);
    EXPECT_EQ(g.globals().destroyer, 0);
    EXPECT_FALSE(g.sounds().played("snd_explosion"));
}

TEST(Bombs, WhoLowersTheFlag) {
    // A new bomb of the kind lowers it.
    {
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place("bomb_red", 400, 400));
        tap(g, *g.first("bomb_red"));
        g.run(2);
        ASSERT_EQ(g.globals().destroyer2, 1);
        rt::create(game::kind::bomb_green, 100, 100);
        EXPECT_EQ(g.globals().destroyer2, 1) << "a bomb of another kind leaves it";
        rt::create(game::kind::bomb_red, 100, 200);
        EXPECT_EQ(g.globals().destroyer2, 0);
    }
    // A tapped plain bomb resting on a wall lowers it at the next contact report, after the
    // readers of the tap's frame have seen it.
    {
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().gravity(0, 10).place("map", 400, 432).set("xscale", 4).place("bomb", 400, 400));
        g.run(30);  // at rest on the wall
        rt::Instance& bomb = *g.first("bomb");
        rt::Instance& burnt = rightOf(bomb, "map_wasted", 20);
        const rt::InstanceRef burntRef(&burnt);
        burnt.phy().setPosition({burnt.x, bomb.y - 40});
        ASSERT_LT(rt::world().distanceTo(burnt, game::kind::bomb), 35);
        tap(g, bomb);
        g.run(1);
        EXPECT_EQ(g.globals().destroyer, 0);
        EXPECT_TRUE(!burntRef) << "a reader saw it in that frame";
    }
}

// A bomb that goes while its flag is up takes the flag down with it, unless another bomb of its
// kind still holds it.
TEST(Bombs, ABombThatGoesWithItsFlagUpLowersIt) {
    for (bool another : {false, true}) {
        SCOPED_TRACE(another ? "another plain bomb holds it" : "alone");
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place("bomb", 400, 400).place("bomb", 700, 400));
        auto bombs = g.game().world().all(game::kind::bomb);
        tap(g, *bombs[0]);
        g.run(2);
        // The first bomb's shake moves the view under the finger, so the second is pressed directly.
        if (another) bombs[1]->onPress();
        ASSERT_EQ(g.globals().destroyer, 1);
        bombs[0]->as<game::Bomb>().burstInFire();
        EXPECT_EQ(g.count("bomb"), 1);
        EXPECT_EQ(g.globals().destroyer, another ? 1 : 0);
    }
}

TEST(Bombs, TheBigBombBlastsTenFramesThenGoesLeavingItsBurst) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom().place("bomb_complete", 400, 400));
    rt::Instance& big = *g.first("bomb_complete");
    rt::Instance& square = rightOf(big, "block", 59);  // a shape shatters within 60 px
    const rt::InstanceRef squareRef(&square);
    rt::Instance& shell = below(big, "bomb_cover", 49);  // a body without a step of its own: 50 px
    const rt::InstanceRef shellRef(&shell);
    rt::Instance& wall = below(square, "map", 30);
    const rt::InstanceRef wallRef(&wall);
    rt::Instance& triangle = rt::create(game::kind::triangle, 100, 400);  // within 500 px
    rt::SystemH burst = big.slot1.ps;
    int tapFrame = g.frame() + 1;
    tap(g, big);
    g.run(1);
    EXPECT_EQ(g.globals().bang, 1);
    EXPECT_TRUE(!squareRef);
    EXPECT_TRUE(!shellRef);
    EXPECT_EQ(effects(g, K::Firework, 2, 16711680), 1) << "the square's blue burst";
    EXPECT_EQ(effects(g, K::Firework, 2, kBlack), 1) << "the shell's black burst";
    EXPECT_FALSE(!wallRef) << rt::gap(wall.bbox(), big.bbox()) << " px away";
    int below = 0;
    for (const rt::OneShotRecord& e : g.effects())
        below += e.layer == rt::Layer::Below && e.kind == K::Explosion && e.size == 2 &&
                 e.colour == rt::Colour::fromBgr(kRed);
    EXPECT_EQ(below, 1) << "the red explosion beneath the instances";
    EXPECT_TRUE(g.sounds().played("snd_big_explosion"));
    g.run(10);
    EXPECT_EQ(g.count("bomb_complete"), 0);
    EXPECT_EQ(g.globals().bang, 0);
    auto pushes = impulsesOn(g, triangle, tapFrame);
    ASSERT_EQ(pushes.size(), 10u) << "pushed on each of the ten frames";
    EXPECT_NEAR(pushes.front().impulse.length(), 80, 1e-6);
    ASSERT_TRUE(rt::particles().exists(burst)) << "its burst outlives it";
    EXPECT_GT(rt::particles().particleCount(burst), 0u);
}

TEST(Bombs, ShellsFillIntoTheBigBomb) {
    struct Case {
        const char* shell;
        const char* bomb;
        const char* becomes;  // nullptr: they pass through each other
    } cases[] = {
        {"bomb_cover", "bomb_red", "bomb_cover_red"},      {"bomb_cover", "bomb_green", "bomb_cover_green"},
        {"bomb_cover_red", "bomb_green", "bomb_complete"}, {"bomb_cover_green", "bomb_red", "bomb_complete"},
        {"bomb_cover_red", "bomb_red", nullptr},           {"bomb_cover_green", "bomb_green", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shell) + " + " + c.bomb);
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place(c.shell, 400, 400, 40));
        rightOf(*g.first(c.shell), c.bomb, -4);
        g.run(3);
        if (c.becomes) {
            EXPECT_EQ(g.count(c.shell), 0);
            EXPECT_EQ(g.count(c.bomb), 0);
            ASSERT_EQ(g.count(c.becomes), 1);
            EXPECT_NEAR(g.first(c.becomes)->x, 400, 2) << "where the shell was";
            EXPECT_EQ(g.first(c.becomes)->angle, 0) << "the new piece starts unrotated";
            EXPECT_EQ(effects(g, K::Smoke, 3, kBlack), 2) << "at the bomb and at the shell";
            EXPECT_EQ(g.sounds().count("snd_bomb_completing", rt::AudioAction::Play), 1);
        } else {
            EXPECT_EQ(g.count(c.shell), 1);
            EXPECT_EQ(g.count(c.bomb), 1);
            EXPECT_LT(rt::gap(g.first(c.shell)->bbox(), g.first(c.bomb)->bbox()), 0.5)
                << "no contact pushed them apart";
        }
    }
}

// One bomb fills one shell, and one shell takes one bomb, when more touch in the same frame.
TEST(Bombs, ABombFillsOneShellOnly) {
    {
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place("bomb_red", 400, 400));
        rt::Instance& red = *g.first("bomb_red");
        rt::create(game::kind::bomb_cover, red.x - 30, red.y);
        rt::create(game::kind::bomb_cover, red.x + 30, red.y);
        g.run(1);
        EXPECT_EQ(g.count("bomb_cover_red"), 1);
        EXPECT_EQ(g.count("bomb_cover"), 1);
    }
    {
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place("bomb_cover", 400, 400));
        rt::create(game::kind::bomb_red, 370, 400);
        rt::create(game::kind::bomb_green, 430, 400);
        g.run(1);
        EXPECT_EQ(g.count("bomb_cover_red") + g.count("bomb_cover_green"), 1);
        EXPECT_EQ(g.count("bomb_red") + g.count("bomb_green"), 1) << "the other bomb is still there";
    }
}

TEST(Bombs, AnImpactExplosionSetsOffAPlainBombWithoutATap) {
    test::TestGame g(hazardstest::options());
    start(g, flatRoom().place("bomb", 400, 400).place("bomb_green", 480, 400));
    rt::create(game::kind::bomb_bam, 400, 400);
    rt::create(game::kind::bomb_bam, 480, 400);
    EXPECT_TRUE(g.sounds().played("snd_explosion"));
    // Restarted on each frame of overlap: the last is the explosion's 14th frame, and the flag goes
    // down 15 frames after it.
    EXPECT_EQ(framesUp(g, &game::Globals::destroyer, 40), 28);
    EXPECT_EQ(g.count("bomb_bam"), 0) << "it lives 15 frames";
    EXPECT_EQ(g.globals().destroyer1, 0) << "only the plain bomb";
}

TEST(Bombs, BurstInTheBigFire) {
    struct Case {
        const char* bomb;
        bool fireHitPlaying;
    } cases[] = {{"bomb", false}, {"bomb_green", false}, {"bomb_red", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bomb);
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place(c.bomb, 400, 400));
        if (c.fireHitPlaying) rt::audio().play("snd_fire_hit");
        rt::create(game::kind::fire, 400, 400);
        g.run(1);
        EXPECT_EQ(g.count(c.bomb), 0);
        for (int colour : {kRed, kYellow, kOrange}) EXPECT_EQ(effects(g, K::Firework, 1, colour), 2);
        EXPECT_EQ(g.sounds().played("snd_explosion"), !c.fireHitPlaying);
        EXPECT_EQ(g.globals().destroyer + g.globals().destroyer1 + g.globals().destroyer2, 0);
    }
}

TEST(Bombs, APlainBombTappedNearTheBigFireBurstsInTheSameFrame) {
    for (double gap : {99.0, 100.01}) {
        SCOPED_TRACE(gap);
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place("fire", 400, 400));
        rt::Instance& bomb = rightOf(*g.first("fire"), "bomb", gap);
        tap(g, bomb);
        g.run(1);
        EXPECT_EQ(g.count("bomb"), gap < 100 ? 0 : 1);
        EXPECT_EQ(g.globals().destroyer, gap < 100 ? 0 : 1) << "it took its flag with it";
    }
}

// A player's first bombs: a tap breaks burnt walls and glass within 35 px and throws loose bricks
// within 200 px; plain walls stand. The big bomb takes the plain walls within 50 px.
TEST(Bombs, ATappedBombBlastsWhatLiesInItsReachAndNothingBeyond) {
    std::vector<std::string> breakable{"map_wasted", "map_round_wasted"};
    {
        test::TestGame probe;
        if (hazardstest::built(probe, "glass")) breakable.push_back("glass");
    }
    for (const std::string& k : breakable) {
        SCOPED_TRACE(k);
        test::TestGame g(hazardstest::options());
        start(g, flatRoom().place("bomb", 300, 400));
        rt::Instance& bomb = *g.first("bomb");
        rt::Instance& inReach = rightOf(bomb, k, 34);
        const rt::InstanceRef inReachRef(&inReach);
        rt::Instance& beyond = rt::create(rt::KindRef::named(k), 0, 400);
        const rt::InstanceRef beyondRef(&beyond);
        beyond.phy().setPosition({beyond.x + bomb.bbox().l - 36 - beyond.bbox().r, 400});
        rt::Instance& wall = below(bomb, "map", 20);
        const rt::InstanceRef wallRef(&wall);
        // Squares stand for the thrown pieces: a brick also jitters by itself while the flag is up.
        rt::Instance& brick = below(wall, "block", 100);
        rt::Instance& farBrick = below(brick, "block", 200);
        int from = g.frame() + 1;
        tap(g, bomb);
        g.run(2);
        EXPECT_TRUE(!inReachRef) << "within 35 px";
        EXPECT_FALSE(!beyondRef) << "beyond 35 px";
        EXPECT_FALSE(!wallRef) << "a plain bomb does not break plain walls";
        EXPECT_FALSE(impulsesOn(g, brick, from).empty()) << "a piece within 200 px is thrown";
        EXPECT_TRUE(impulsesOn(g, farBrick, from).empty());
        // The big bomb beside the plain wall, once the first blast is over (it would throw the big bomb).
        ASSERT_TRUE(g.runUntil([&] { return g.globals().destroyer == 0; }, 120));
        rt::Instance& big = below(wall, "bomb_complete", 30);
        rt::Instance& farWall = below(big, "map", 70);
        const rt::InstanceRef farWallRef(&farWall);
        tap(g, big);
        g.run(2);
        EXPECT_TRUE(!wallRef) << "within 50 px of the big bomb";
        EXPECT_FALSE(!farWallRef);
    }
}

}  // namespace

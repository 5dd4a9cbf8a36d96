// The creatures made of parts: the snake monster and a bomb beside one of its segments, the
// carnivore's tentacle tips, and the jellyfish's rope and sting, whose hold ends cleanly when the
// held piece goes.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "creatures/creature_rules.hpp"
#include "creatures/jellyfish.hpp"
#include "creatures/plants.hpp"
#include "creatures/snakes.hpp"
#include "support/harness.hpp"

namespace {

test::RoomBuilder flatRoom() {
    return test::RoomBuilder("t").gravity(0, 0).place("screen_shake_keeper", 512, 384);
}

int segments(test::TestGame& g) {
    int n = 0;
    for (int k = 1; k <= 5; ++k) n += g.count("snk_body" + std::to_string(k));
    return n;
}

TEST(Snake, ItsHeadTiesFiveSegmentsInOneChainAndLives) {
    test::TestGame g;
    g.room(flatRoom().place("snake_head", 500, 300));
    auto& head = g.the<game::SnakeHead>("snake_head");
    EXPECT_EQ(segments(g), 5);
    EXPECT_EQ(head.alive, 1);
    EXPECT_EQ(g.game().physics().world()->GetJointCount(), 5) << "head - 5 - 4 - 3 - 2 - 1";
    g.run(30);
    EXPECT_EQ(head.alive, 1);
    EXPECT_EQ(head.xscale, game::kSnakeScale);
}

// A plain bomb tapped right beside a segment removes it; the snake is dead for good: black, still,
// its death sound once, and a square that touches the head stays a square.
TEST(Snake, ABombTappedBesideASegmentKillsTheSnake) {
    test::TestGame g;
    g.room(flatRoom().place("snake_head", 500, 300).place("bomb", 700, 600).place("control", 980, 740));
    g.globals().fx = 1;
    g.run(20);
    rt::Instance* seg = g.first("snk_body3");
    ASSERT_NE(seg, nullptr);
    rt::Instance* bomb = g.first("bomb");
    bomb->phy().setPosition({seg->x, seg->bbox().b + 14});
    g.script().tap(g.frame() + 1, {bomb->x, bomb->y});
    ASSERT_TRUE(g.runUntil([&] { return segments(g) < 5; }, 20)) << "the blast takes a segment";
    g.run(2);
    auto& head = g.the<game::SnakeHead>("snake_head");
    EXPECT_EQ(head.alive, 0);
    EXPECT_EQ(head.frameSpeed, 0);
    EXPECT_DOUBLE_EQ(head.alpha, 0.8);
    EXPECT_EQ(head.blend, game::colours::black);
    int deaths = 0;
    for (const auto& e : g.sounds().entries())
        deaths += e.sound == "snd_snake_die" && e.action == rt::AudioAction::Play;
    EXPECT_EQ(deaths, 1);
    rt::create(game::kind::block, head.x, head.y);
    g.run(1);
    EXPECT_EQ(g.count("stoned_square"), 0) << "a dead snake stones nothing";
    g.run(200);
    EXPECT_EQ(head.alive, 0) << "segments never come back";
}

// A tip holds the body it grabbed and drags it; 240 frames of holding lose the level, and two
// tips holding at once make one overlay.
TEST(Carnivore, ATipThatHoldsACatchForFourSecondsLosesTheLevel) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 10).place("roslinka", 500, 600).place("circle", 500, 420));
    EXPECT_EQ(g.count("mother_macka"), 4);
    EXPECT_EQ(g.count("roslinka_macka"), 20);
    EXPECT_EQ(g.count("macka_end"), 4);
    ASSERT_TRUE(g.runUntil(
        [&] {
            bool held = false;
            rt::World& w = g.game().world();
            w.each(game::kind::macka_end,
                   [&](rt::Instance& t) { held = held || t.as<game::MackaEnd>().catch_ == 1; });
            return held;
        },
        300))
        << "a tip grabs the circle";
    ASSERT_TRUE(g.runUntil([&] { return g.count("fail") > 0; }, game::kHoldingFailFrames + 5));
    g.run(5);
    EXPECT_EQ(g.count("fail"), 1) << "one overlay, however many tips hold";
}

// Far from everything the tips hang switched off; a body within 320 px wakes them.
TEST(Carnivore, ItsTipsSleepUntilABodyComesWithinReach) {
    test::TestGame g;
    g.room(flatRoom().place("roslinka", 200, 400).place("circle", 900, 400));
    g.run(3);
    g.game().world().each(game::kind::macka_end, [](rt::Instance& t) { EXPECT_FALSE(t.phy().active()); });
    g.first("circle")->phy().setPosition({400, 400});
    g.run(2);
    g.game().world().each(game::kind::macka_end, [](rt::Instance& t) { EXPECT_TRUE(t.phy().active()); });
}

TEST(Jellyfish, HangsThirtyOneLinksInOneColourAndASting) {
    for (uint64_t seed : {1, 2, 3}) {
        test::Options o;
        o.seed = seed;
        test::TestGame g(o);
        g.room(test::RoomBuilder("t").gravity(0, 10).place("Rope_Holder", 500, 100));
        EXPECT_EQ(g.count("Rope"), game::kJellyLinks);
        EXPECT_EQ(g.count("rope_end"), 1);
        int frame = static_cast<int>(g.first("Rope_Holder")->frame);
        g.game().world().each(game::kind::Rope, [&](rt::Instance& l) {
            EXPECT_EQ(l.as<game::Rope>().kolor, frame) << "every link in its jellyfish's colour";
        });
        g.run(120);
        rt::Instance* sting = g.first("rope_end");
        EXPECT_GT(sting->y, 150) << "the rope hangs down";
        EXPECT_LT(sting->y, 260) << "and holds the sting";
    }
}

// The sting lunges at a shape within 45 px and holds it on a stiff spring, hidden. When the held
// shape goes (here into nothing), the spring goes with it and the sting, free again, shows.
TEST(Jellyfish, TheStingHoldsAShapeAndLetsGoCleanlyWhenItGoes) {
    test::TestGame g;
    g.room(flatRoom().place("Rope_Holder", 500, 100));
    g.globals().fx = 1;
    g.run(30);
    auto& sting = g.the<game::JellySting>("rope_end");
    rt::Instance& shape = rt::create(game::kind::block, sting.x + 40, sting.y);
    ASSERT_TRUE(g.runUntil([&] { return sting.catch_ == 1; }, 60)) << "it lunges and catches";
    EXPECT_TRUE(g.sounds().played("snd_medusa_catch"));
    g.run(1);
    EXPECT_FALSE(sting.visible);
    EXPECT_TRUE(g.game().physics().alive(sting.link));
    int joints = g.game().physics().world()->GetJointCount();
    shape.destroy();
    g.run(1);
    EXPECT_EQ(g.game().physics().world()->GetJointCount(), joints - 1) << "the spring went with the shape";
    EXPECT_EQ(sting.catch_, 0);
    g.run(1);
    EXPECT_TRUE(sting.visible);
    EXPECT_EQ(g.game().physics().world()->GetJointCount(), joints - 1);
}

}  // namespace

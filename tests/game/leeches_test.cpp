// The leech's plugs: idle, armed and stuck against what they touch and the taps that change them;
// the live plug's kill; the leech and plain rope as built; the cage and its lid.
#include "mechanisms/leeches.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "walls_fixtures.hpp"

namespace {

using game::Plug;
using test::RoomBuilder;
using test::TestGame;

test::Options options() {
    test::Options o;
    o.kinds = [](rt::Registry& r) {
        wallstest::kinds(r);
        test::standIn(r, game::kind::lighting, {.mask = rt::MaskShape{}, .body = test::fixedBody()});
    };
    return o;
}

// Plug 1 at (500, 300) with its rope and plug 2 hanging below; a plain wall to its right.
void leech(TestGame& g, const std::function<void(RoomBuilder&)>& more = {}) {
    RoomBuilder b("t");
    b.gravity(0, 0).place("wtyczka1", 500, 300).place("map", 560, 300);
    if (more) more(b);
    g.room(b);
    g.globals().fx = 1;
    g.run(1);
}
Plug& plug(TestGame& g, int n) {
    return g.first(n == 1 ? "wtyczka1" : "wtyczka2")->as<Plug>();
}
void tap(TestGame& g, rt::Instance& i) {
    g.script().tap(g.frame() + 1, {i.x, i.y});
    g.run(3);
}
void pushIntoWall(TestGame& g, Plug& p) {
    p.phy().setVelocity({5, 0});  // the rope it drags slows it
    g.run(15);
}

enum class Step { Tap, Touch, PartnerGone };
struct Case {
    std::string name;
    std::vector<Step> steps;
    bool stuck, welded;
    double flag;  // `plugged`
    int catches;  // snd_leech_catch plays
};
const Case kCases[] = {
    {"idle plug touching a wall only collides", {Step::Touch}, false, false, 0, 0},
    {"armed plug touching a wall sticks", {Step::Tap, Step::Touch}, true, true, 1, 1},
    {"tap on a stuck plug frees it, idle", {Step::Tap, Step::Touch, Step::Tap}, false, false, 0, 1},
    {"freed plug needs a second tap to stick again",
     {Step::Tap, Step::Touch, Step::Tap, Step::Touch},
     false,
     false,
     0,
     1},
    {"re-armed plug sticks again",
     {Step::Tap, Step::Touch, Step::Tap, Step::Tap, Step::Touch},
     true,
     true,
     1,
     2},
    {"partner gone: the weld goes, picture and flag stay",
     {Step::Tap, Step::Touch, Step::PartnerGone},
     true,
     false,
     1,
     1},
    {"then a tap only resets picture and flag",
     {Step::Tap, Step::Touch, Step::PartnerGone, Step::Tap},
     false,
     false,
     0,
     1},
};

TEST(Leeches, APlugAgainstTapsAndTouches) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestGame g(options());
        leech(g);
        Plug& p = plug(g, 1);
        for (Step s : c.steps) {
            if (s == Step::Tap) tap(g, p);
            if (s == Step::Touch) pushIntoWall(g, p);
            if (s == Step::PartnerGone) {
                g.first("map")->destroy();
                g.run(1);
            }
        }
        EXPECT_EQ(p.stuck, c.stuck);
        EXPECT_EQ(rt::physics().alive(p.weld), c.welded);
        EXPECT_EQ(g.globals().plugged, c.flag);
        EXPECT_EQ(g.sounds().count("snd_leech_catch", rt::AudioLog::Action::Play), c.catches);
        EXPECT_EQ(p.sprite, g.game().sprites().find(c.stuck ? "spr_wtyczka2" : "spr_wtyczka1"));
    }
}

TEST(Leeches, TheLeechIsTwentySixLinksWithTheSecondPlugFiftyPixelsBelow) {
    TestGame g(options());
    leech(g);
    EXPECT_EQ(g.count("lina_wtyczki"), 26);
    EXPECT_NEAR(plug(g, 2).y, 350, 0.5);
    EXPECT_EQ(g.globals().plugged2, 0);
    // The second plug sticks by its own flag.
    Plug& two = plug(g, 2);
    tap(g, two);
    two.phy().setVelocity({0, 3});
    g.first("map")->phy().setPosition({500, 390});
    g.run(12);
    EXPECT_TRUE(two.stuck);
    EXPECT_EQ(g.globals().plugged2, 1);
    EXPECT_EQ(g.globals().plugged, 0);
}

TEST(Leeches, APlugOnTheBatteryMakesTheOtherSparkAndKill) {
    TestGame g(options());
    leech(g, [](RoomBuilder& b) { b.place("lighting", 470, 300).place("walls_test_snake_part", 500, 420); });
    EXPECT_EQ(g.globals().elektro1, 1) << "plug 1 is within 10 px of the battery";
    EXPECT_EQ(g.globals().elektro2, 0);
    plug(g, 2).phy().setVelocity({0, 3});
    ASSERT_TRUE(g.runUntil([&] { return g.count("walls_test_snake_part") == 0; }, 30))
        << "the live other plug kills";
    EXPECT_EQ(wallstest::countEffects(g, rt::OneShotKind::Smoke, game::colours::black), 1);
    EXPECT_EQ(plug(g, 2).shake_on, 1);

    // Plug 1 on the battery does not kill what it touches itself.
    TestGame h(options());
    leech(h, [](RoomBuilder& b) { b.place("lighting", 470, 300).place("walls_test_snake_part", 530, 290); });
    plug(h, 1).phy().setVelocity({2, 0});
    h.run(20);
    EXPECT_EQ(h.count("walls_test_snake_part"), 1);
}

TEST(Leeches, ThePlainRopesFarEndGoesToItsTargetOrStays) {
    for (bool target : {true, false}) {
        TestGame g(options());
        RoomBuilder b("t");
        b.gravity(0, 0).place("linka1", 300, 200);
        if (target) b.place("linka2_target", 600, 260);
        g.room(b);
        EXPECT_EQ(g.count("rope_linka"), 26);
        g.run(3);
        rt::Instance* end = g.first("linka_2");
        EXPECT_NEAR(end->x, target ? 600 : 300, 0.5);
        EXPECT_NEAR(end->y, target ? 260 : 250, 0.5);
    }
}

// The player moves blocks with the plain rope: its links hold back a movable body that runs into
// them (the rope gives a little; a body passing through would fly on to y 160).
TEST(Leeches, ThePlainRopeHoldsBackAMovableBodyThatRunsIntoIt) {
    TestGame g(options());
    g.room(RoomBuilder("t").gravity(0, 0).place("linka1", 300, 200).place("linka2_target", 600, 200));
    g.run(30);  // the rope stretched along y 200
    rt::Instance& body = rt::create(rt::KindRef::named("walls_test_body"), 450, 280);
    body.phy().setVelocity({0, -1});
    g.run(120);
    EXPECT_GT(body.y, 175) << "the body went through the rope";
}

TEST(Leeches, TheCageLidStandsUprightUntilCarriedAway) {
    TestGame g(options());
    g.room(RoomBuilder("t").gravity(0, 10).place("map_long", 500, 380).place("klatka", 500, 330));
    g.run(30);
    EXPECT_EQ(g.count("klatka_bok"), 2);
    rt::Instance* lid = g.first("klatka_zamk");
    ASSERT_NE(lid, nullptr);
    EXPECT_NEAR(lid->y, 298, 2) << "resting on the bars";
    EXPECT_EQ(rt::physics().rawBody(lid->body)->IsFixedRotation(), true);
    lid->phy().setPosition({800, 100});
    g.run(1);
    EXPECT_EQ(rt::physics().rawBody(lid->body)->IsFixedRotation(), false)
        << "free to tumble away from the cage";
}

}  // namespace

// The laser's rules: a release charges the laser cannon only while a crystal stands; the beam flies
// to the first crystal, which stops and shatters a second later; the beam hangs while no crystal
// stands and flies again as soon as one does; it goes 260 frames after its last crystal contact
// when no crystal is left then.
#include <gtest/gtest.h>

#include <cmath>

#include "common/colours.hpp"
#include "weapons/laser.hpp"
#include "weapons_helpers.hpp"

namespace {

using namespace weaponstest;

void release(test::TestGame& g, const rt::Instance& on) {
    g.script().tap(g.frame() + 1, {on.x, on.y});
}

TEST(Laser, AReleaseWithNoCrystalStartsNothing) {
    test::TestGame g;
    start(g, flatRoom().place("laser_cannon", 200, 300));
    release(g, *g.first("laser_cannon"));
    g.run(150);
    EXPECT_EQ(g.first("laser_cannon")->frameSpeed, 0);
    EXPECT_EQ(g.count("laser_beam"), 0);
    EXPECT_FALSE(g.sounds().played("snd_laser_start"));
}

TEST(Laser, TheChargedBeamReachesTheCrystalWhichStopsAndShattersASecondLater) {
    test::TestGame g;
    start(g, flatRoom().place("laser_cannon", 200, 300).place("laser_target", 700, 300));
    release(g, *g.first("laser_cannon"));
    g.run(5);
    EXPECT_TRUE(g.sounds().played("snd_laser_start"));
    EXPECT_DOUBLE_EQ(g.first("laser_cannon")->frameSpeed, game::kChargeSpeed);
    ASSERT_TRUE(g.runUntil([&] { return g.count("laser_beam") == 1; }, 120)) << "the charge ends";
    EXPECT_EQ(g.first("laser_cannon")->frameSpeed, 0) << "one charge, one beam";
    rt::Instance& crystal = *g.first("laser_target");
    ASSERT_TRUE(g.runUntil([&] { return !crystal.phy().active(); }, 60)) << "the beam reaches the crystal";
    EXPECT_TRUE(g.sounds().played("snd_laser_shoot"));
    int hit = g.frame();
    ASSERT_TRUE(g.runUntil([&] { return g.count("laser_target") == 0; }, 120));
    EXPECT_GE(g.frame() - hit, game::kCrystalShatter - 1);
    EXPECT_TRUE(g.sounds().played("snd_laser_cristal_destroy"));
    EXPECT_EQ(effects(g, rt::OneShotKind::Firework, 1, game::colours::purple), 1);
}

TEST(Laser, TheBeamFliesToTheFirstCrystalEvenWhenAnotherIsNearer) {
    test::TestGame g;
    start(g, flatRoom()
                 .place("laser_target", 900, 300)
                 .place("laser_target", 400, 300)
                 .place("laser_beam", 300, 600));
    rt::Instance& first = *g.first("laser_target");
    rt::Instance& second = *g.game().world().nth(g.kindOf("laser_target"), 2);
    ASSERT_TRUE(g.runUntil([&] { return !first.phy().active(); }, 120));
    EXPECT_TRUE(second.phy().active()) << "the nearer crystal was passed by";
    ASSERT_TRUE(g.runUntil([&] { return g.count("laser_target") == 1; }, 120));
    ASSERT_TRUE(g.runUntil([&] { return !second.phy().active(); }, 120)) << "then it turns to the second";
}

TEST(Laser, TheBeamHangsWithNoCrystalAndFliesAgainWhenOneStands) {
    test::TestGame g;
    start(g, flatRoom().place("laser_beam", 300, 300));
    rt::Instance& beam = *g.first("laser_beam");
    g.run(10);
    EXPECT_FALSE(beam.phy().active()) << "its physics is off while no crystal stands";
    EXPECT_NEAR(beam.x, 300, 0.5);
    place("laser_target", 700, 300);
    g.run(5);
    EXPECT_TRUE(beam.phy().active()) << "its physics is on again";
    EXPECT_GT(beam.x, 330) << "and it flies to the crystal";
}

TEST(Laser, TheBeamGoes260FramesAfterItsLastCrystalContactOnlyWhenNoCrystalIsLeft) {
    test::TestGame g;
    start(g, flatRoom().place("laser_target", 500, 300).place("laser_beam", 300, 300));
    ASSERT_TRUE(g.runUntil([&] { return game::fieldNum(*g.first("laser_beam"), "age") > 0; }, 60));
    int contact = g.frame();
    ASSERT_TRUE(g.runUntil([&] { return g.count("laser_target") == 0; }, 120));
    ASSERT_TRUE(g.runUntil([&] { return g.count("laser_beam") == 0; }, 400));
    EXPECT_NEAR(g.frame() - contact, 260, 3) << "counted from its last crystal contact";

    // A crystal standing when the count runs out keeps the beam until a later count runs out.
    test::TestGame h;
    start(h, flatRoom().place("laser_beam", 300, 300));
    auto& beam = h.first("laser_beam")->as<game::LaserBeam>();
    beam.counting = true;
    beam.age = 200;
    place("laser_target", 900, 100).phy().setActive(false);  // out of its way
    h.run(80);
    EXPECT_EQ(h.count("laser_beam"), 1);
    EXPECT_GT(beam.age, game::kBeamLastsAfterCrystal);
}

// The crystal goes through the teleporter as itself, and shows the portal's marks on every frame it
// touches the entry, also when it is too far in the box to go through.
TEST(Laser, TheCrystalTakesThePortalTransfer) {
    test::TestGame g;
    start(g, flatRoom().place("portal1", 300, 300).place("portal2", 800, 300));
    rt::Instance& entry = *g.first("portal1");
    rt::Instance& crystal = place("laser_target", entry.x, entry.y);
    crystal.phy().setPosition({entry.bbox().r + (crystal.x - crystal.bbox().l) - 4, entry.y});
    g.run(1);
    ASSERT_EQ(g.count("laser_target"), 1);
    EXPECT_NEAR(g.first("laser_target")->x, 800, 1e-6);
    EXPECT_GE(effects(g, rt::OneShotKind::Ring, 2, game::colours::blue), 1);
    EXPECT_GE(effects(g, rt::OneShotKind::Ellipse, 2, game::colours::purple), 1);
}

}  // namespace

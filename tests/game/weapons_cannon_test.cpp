// The cannon's rules: a tapped sight fires the loaded ball along the cannon's facing and it breaks
// the wall it reaches; the bomb shot explodes where it hits and leaves the bombs tappable; the aim
// buttons turn the cannon while the sight stays level; the guns fire from a finger on the cannon;
// the reload waits; a load that is gone frees the cannon.
#include <gtest/gtest.h>

#include <cmath>

#include "common/colours.hpp"
#include "weapons/shots.hpp"
#include "weapons_helpers.hpp"

namespace {

using namespace weaponstest;

// Loads the cannon by placing a piece on the sight, fires it by a scripted tap or a direct call,
// and reads the outcome from the cannon's fields, the instance counts, effects and sounds. A
// scripted touch belongs to a frame number, so it is set before the run that covers that frame.
// The load needs frames of its own before a shot, so tests place it, run two frames and only then
// fire. The lookups dereference what they find, so the room must hold a cannon.
rt::Instance& sight(test::TestGame& g) {
    return *g.first("celownik");
}

// Reads the sight's position now and taps there on the next frame; nothing is fired until the
// caller runs the game.
void tapSight(test::TestGame& g) {
    g.script().tap(g.frame() + 1, {sight(g).x, sight(g).y});
}

// A failed ASSERT leaves only this helper, and the calling test carries on with an unloaded
// cannon.
void loadBall(test::TestGame& g) {
    place("circle", kSightX, kCannonY);
    g.run(2);
    ASSERT_EQ(cannon(g).kula_shot, 1);
}

TEST(Cannon, ATappedLoadedCannonFiresABallThatBreaksAWall) {
    test::TestGame g;
    // The wall stands at the cannon's own height, so an unturned cannon hits it with a straight
    // shot.
    start(g, cannonRoom().place("map", 700, kCannonY));
    loadBall(g);
    tapSight(g);
    g.run(2);
    EXPECT_EQ(cannon(g).gotowa, 0);
    EXPECT_EQ(cannon(g).kula_shot, 0);
    EXPECT_EQ(cannon(g).frame, 0);
    EXPECT_EQ(g.count("pocisk"), 1) << "the escort flies with the ball";
    EXPECT_TRUE(g.sounds().played("snd_cannon_shot"));
    EXPECT_EQ(effects(g, rt::OneShotKind::Smoke, 3, game::colours::darkGrey), 1);
    ASSERT_TRUE(g.runUntil([&] { return g.count("map") == 0; }, 60)) << "the wall breaks";
    EXPECT_EQ(g.count("map_brick"), 1);
    EXPECT_EQ(g.count("pocisk"), 0);
    EXPECT_TRUE(g.sounds().played("snd_cannon_hit"));
}

TEST(Cannon, TheBallJointBlocksTheNextBallForSixtyFramesButNotABomb) {
    test::TestGame g;
    start(g, cannonRoom());
    loadBall(g);
    tapSight(g);
    // The second circle comes about 25 frames after the shot and is refused; the later runs bring
    // the count to 67, past the 60 the joint lasts.
    g.run(25);  // the ball is far away
    place("circle", kSightX, kCannonY);
    g.run(2);
    EXPECT_EQ(cannon(g).kula_shot, 0) << "the ball joint is still set";
    g.run(40);
    EXPECT_EQ(cannon(g).kula_shot, 1) << "60 frames after the shot a new circle loads";
    // Fired directly, so the bomb can be offered only three frames later, well inside the 60
    // frames that would refuse another circle.
    cannon(g).fire(sight(g));
    g.run(3);
    place("bomb", kSightX, kCannonY);
    g.run(2);
    EXPECT_EQ(cannon(g).bomba_shot, 1) << "a load of the other kind is taken at once";
}

TEST(Cannon, ABombShotExplodesWhereItHitsAndOnlyThenAreBombsTappableAgain) {
    test::TestGame g;
    start(g, cannonRoom().place("map", 700, kCannonY).place("bomb", 500, 600));
    place("bomb", kSightX, kCannonY);
    g.run(2);
    ASSERT_EQ(cannon(g).bomba_shot, 1);
    // Two bombs exist by now, so the free one is picked by its position and not by its order.
    rt::Instance& other = *g.game().world().nearestByPosition(500, 600, g.kindOf("bomb"));
    g.script().tap(g.frame() + 1, {other.x, other.y + 2});
    g.run(4);
    // This flag is what a plain bomb raises when it goes off, so 0 means the tap had no effect.
    EXPECT_EQ(g.globals().destroyer, 0) << "no plain bomb can be tapped while one sits in the cannon";
    EXPECT_FALSE(g.sounds().played("snd_explosion"));
    tapSight(g);
    g.run(2);
    EXPECT_EQ(g.count("pocisk_2"), 1);
    EXPECT_EQ(game::fieldNum(other, "ready"), 1) << "the bombs may be tapped again";
    ASSERT_TRUE(g.runUntil([&] { return g.count("bomb_bam") == 1; }, 60));
    EXPECT_EQ(g.count("pocisk_2"), 0);
    // The explosion needs frames of its own to reach the wall after it appears.
    g.run(2);
    EXPECT_EQ(g.count("map"), 0) << "the impact explosion breaks the wall beside it";
}

TEST(Cannon, AimButtonsTurnTheCannonWhileTheSightStaysLevelAndTheShotLeavesAlongItsFacing) {
    test::TestGame g;
    start(g, cannonRoom());
    rt::Instance& up = *g.first("kierunek_armaty1");
    // Held for 15 frames at 2 degrees each, the turn comes to about 30 degrees; the check below
    // asks only for more than 20. The run of 20 frames also covers the release.
    g.script().hold(g.frame() + 1, {up.x, up.y}, g.frame() + 15);
    g.script().release(g.frame() + 16, {up.x, up.y});
    g.run(20);
    double rot = g.first("armata")->phy().rotation();
    EXPECT_LT(rot, -20) << "counterclockwise, 2 degrees a frame";
    // The remainder is 0 only for whole steps of 2 degrees: -28 passes, -27 leaves 1.
    EXPECT_NEAR(std::remainder(rot, 2.0), 0, 1e-3);
    EXPECT_NEAR(sight(g).x, kSightX, 0.5) << "the sight does not orbit the cannon";
    EXPECT_NEAR(sight(g).y, kCannonY, 0.5);
    EXPECT_NEAR(sight(g).phy().rotation(), rot, 1e-6);
    loadBall(g);
    tapSight(g);
    g.run(3);
    rt::Vec2 v = g.first("circle")->phy().velocity();
    // Both angles are measured with y pointing down, so up is negative and the heading compares
    // directly with the rotation.
    double heading = std::atan2(v.y, v.x) * 180 / M_PI;
    EXPECT_NEAR(heading, rot, 2) << "up and to the right, as the barrel points";
    EXPECT_GT(std::hypot(v.x, v.y), 15) << "near the top speed";
}

TEST(Cannon, TheFlameGunFiresEveryFrameTheFingerStaysOnTheCannonAndBlocksAiming) {
    test::TestGame g;
    start(g, cannonRoom());
    place("wegiel_fire", kSightX, kCannonY);
    g.run(2);
    ASSERT_EQ(g.count("flame"), 1);
    EXPECT_EQ(g.first("armata")->phy().rotation(), 0);
    // The finger rests on the cannon itself, not on the sight, and is still down when the first
    // checks run after 6 frames.
    g.script().hold(g.frame() + 1, {kCannonX, kCannonY}, g.frame() + 10);
    g.script().release(g.frame() + 11, {kCannonX, kCannonY});
    g.run(6);
    EXPECT_GE(g.count("flame_thrower"), 3);
    EXPECT_EQ(game::fieldNum(*g.first("kierunek_armaty1"), "can_move"), 0);
    EXPECT_TRUE(g.sounds().played("snd_flame_thrower"));
    g.run(10);
    EXPECT_EQ(game::fieldNum(*g.first("kierunek_armaty1"), "can_move"), 1);
    // Taken after the release, so any later rise could only come from the tap on the sight.
    int shots = g.count("flame_thrower");
    tapSight(g);
    g.run(4);
    EXPECT_EQ(g.count("flame_thrower"), shots) << "a tap on the sight does nothing with the gun";
    EXPECT_FALSE(g.sounds().played("snd_cannon_shot"));
}

TEST(Cannon, TheFreezeGunFiresOneShotAPressAtMostEachFiftyFrames) {
    test::TestGame g;
    start(g, cannonRoom());
    place("frozer", kSightX, kCannonY);
    g.run(2);
    ASSERT_EQ(g.count("freeze"), 1);
    // Presses fall 1, 20 and 60 frames after f, and the checks at 10, 40 and 70. The second comes
    // 19 frames after the first and is refused; the third is 59 after the first shot but only 40
    // after the refused press, so a refused press does not restart the wait.
    int f = g.frame();
    g.script()
        .tap(f + 1, {kCannonX, kCannonY})
        .tap(f + 20, {kCannonX, kCannonY})
        .tap(f + 60, {kCannonX, kCannonY});
    g.run(10);
    // The piece that loaded the gun had the same kind name and is gone by now, so this one is the
    // shot.
    EXPECT_EQ(g.count("frozer"), 1);
    EXPECT_EQ(g.sounds().count("snd_freeze_shot", rt::AudioAction::Play), 1);
    g.run(30);
    EXPECT_EQ(g.count("frozer"), 1) << "the second press came while it reloaded";
    g.run(30);
    EXPECT_EQ(g.count("frozer"), 2);
    ASSERT_TRUE(g.runUntil([&] { return g.count("frozer") == 0; }, 200)) << "freeze shots melt away";
    EXPECT_GE(effects(g, rt::OneShotKind::Smoke, 1, game::colours::purple), 2);
}

TEST(Cannon, ALoadedCircleThatIsGoneFreesTheCannon) {
    test::TestGame g;
    start(g, cannonRoom());
    loadBall(g);
    g.first("circle")->destroy();
    // The cannon needs a frame to notice that its load is gone.
    g.run(1);
    EXPECT_EQ(cannon(g).gotowa, 0);
    EXPECT_FALSE(cannon(g).fire(sight(g))) << "nothing to fire";
    place("circle", kSightX, kCannonY);
    g.run(2);
    // No shot was fired, so there is no 60-frame wait here.
    EXPECT_EQ(cannon(g).kula_shot, 1) << "a new circle loads at once";
}

TEST(Cannon, EscortsEndAfterTheirLifeOrWithTheirShot) {
    test::TestGame g;
    start(g, flatRoom().place("circle", 300, 300).place("pocisk", 300, 300).place("bomb", 600, 300));
    place("pocisk_2", 600, 300);
    g.run(5);
    EXPECT_EQ(g.count("pocisk"), 1);
    g.first("bomb")->destroy();
    g.run(1);
    EXPECT_EQ(g.count("pocisk_2"), 0) << "no bomb left to fly with";
    // The circle still stands, so only age can end this escort; with the frames already run it is
    // now past 100.
    g.run(100);
    EXPECT_EQ(g.count("pocisk"), 0) << "100 frames after its creation";
}

}  // namespace

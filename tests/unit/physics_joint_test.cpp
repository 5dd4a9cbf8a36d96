// Joints: their Box2D mappings hold roughly, they end with their bodies, and gears never outlive
// the joints they couple (run these under AddressSanitizer).
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_helpers.hpp"
#include "platform/physics/physics.hpp"
#include "platform/util/geom.hpp"

namespace {

using physics_test::boxMask;
using physics_test::circleMask;
using rt::BodyH;
using rt::BodyType;
using rt::JointH;
using rt::Vec2;

class PhysicsJoint : public physics_test::PhysicsFixture {
protected:
    // Measured between body positions in pixels, which equals the joint's length when both anchors
    // sit on those positions.
    double gap(BodyH a, BodyH b) const { return (phys.position(a) - phys.position(b)).length(); }
};

// Wraps the making of a joint in a function, so that one test body can run over joint types whose
// arguments differ.
struct JointCase {
    std::string name;
    std::function<JointH(rt::Physics&, BodyH a, BodyH b)> make;
};

// The points suit bodies at (0, 0) and (0, 50), as the test below places them: the weld sits
// midway at y 25, and the rope of 80 px starts slack over a distance of 50.
const JointCase kJoints[] = {
    {"distance", [](rt::Physics& p, BodyH a, BodyH b) { return p.distance(a, b); }},
    {"spring", [](rt::Physics& p, BodyH a,
                  BodyH b) { return p.distance(a, b, {.frequency = 2, .dampingRatio = 0.5}); }},
    {"rope", [](rt::Physics& p, BodyH a, BodyH b) { return p.rope(a, b, 80); }},
    {"revolute",
     [](rt::Physics& p, BodyH a, BodyH b) {
         return p.revolute(a, b, {0, 0});
     }},
    {"prismatic",
     [](rt::Physics& p, BodyH a, BodyH b) {
         return p.prismatic(a, b, {0, 0}, {0, 1});
     }},
    {"pulley",
     [](rt::Physics& p, BodyH a, BodyH b) {
         return p.pulley(a, b, {0, -150}, {0, -50}, {0, 0}, {0, 50}, 1);
     }},
    {"weld",
     [](rt::Physics& p, BodyH a, BodyH b) {
         return p.weld(a, b, {0, 25});
     }},
};

// Each round builds a fresh pair and removes both bodies at the end, so the joint count must be
// back at 0 before the next round starts.
TEST_F(PhysicsJoint, EveryJointEndsWithEitherBody) {
    phys.setGravity({0, 10});
    for (const auto& c : kJoints) {
        for (bool killA : {true, false}) {
            SCOPED_TRACE(c.name + (killA ? ", body A destroyed" : ", body B destroyed"));
            BodyH a = dynamicBox({0, 0});
            BodyH b = dynamicBox({0, 50});
            JointH j = c.make(phys, a, b);
            ASSERT_TRUE(phys.alive(j));
            steps(3);
            phys.destroyBody(killA ? a : b);
            EXPECT_FALSE(phys.alive(j));
            // Called twice on a handle that died with its body: neither call may do anything, and
            // the reaction must read zero.
            phys.destroyJoint(j);
            phys.destroyJoint(j);
            EXPECT_EQ(phys.jointReaction(j), Vec2(0, 0));
            steps(3);
            phys.destroyBody(killA ? b : a);
            EXPECT_EQ(phys.world()->GetJointCount(), 0);
        }
    }
}

// The second joint is made right after the first is destroyed, so it can take over the freed slot;
// the old handle must still be told apart from the new one.
TEST_F(PhysicsJoint, DestroyedJointReadsDeadAndItsSlotIsNotConfused) {
    BodyH a = staticBox({0, 0});
    BodyH b = dynamicBox({0, 50});
    JointH j = phys.distance(a, b);
    phys.destroyJoint(j);
    EXPECT_FALSE(phys.alive(j));
    JointH k = phys.revolute(a, b, {0, 25});
    EXPECT_TRUE(phys.alive(k));
    phys.destroyJoint(j);
    EXPECT_TRUE(phys.alive(k)) << "the stale handle must not destroy the joint now in its slot";
    EXPECT_EQ(phys.revoluteAngleDeg(j), 0);
    EXPECT_EQ(phys.prismaticTranslationPx(k), 0) << "a reader of another joint type reads zero";
}

TEST_F(PhysicsJoint, BadRequestsMakeNoJoint) {
    BodyH a = staticBox({0, 0});
    BodyH b = dynamicBox({0, 50});
    BodyH dead = dynamicBox({0, 100});
    phys.destroyBody(dead);
    EXPECT_FALSE(phys.distance(a, dead));
    EXPECT_FALSE(phys.revolute(BodyH{}, b, {0, 0}));
    EXPECT_FALSE(phys.weld(b, b, {0, 0})) << "a body cannot join itself";
    EXPECT_FALSE(phys.prismatic(a, b, {0, 0}, {0, 0})) << "no axis";
    JointH dist = phys.distance(a, b);
    JointH rev = phys.revolute(a, b, {0, 0});
    EXPECT_FALSE(phys.gear(dist, rev, 1)) << "a gear couples only revolute and prismatic joints";
    EXPECT_FALSE(phys.gear(rev, rev, 1));
    EXPECT_FALSE(phys.gear(JointH{}, rev, 1));
    JointH odd = phys.pulley(a, b, {0, -100}, {50, -100}, {0, 0}, {0, 50}, 0);  // ratio 0: taken as 1
    EXPECT_TRUE(phys.alive(odd));
    steps(5);
}

// Ground G holds a wheel W on a revolute joint and a slider S on a prismatic joint; a gear couples
// the two, as the gear lifts do.
class GearClean : public PhysicsJoint {
protected:
    // The base SetUp has to run first, because its reset sets gravity to zero and would undo the
    // line after it. The ground is passed first to both joints, so the wheel and the slider become
    // the gear's own two bodies.
    void SetUp() override {
        PhysicsJoint::SetUp();
        phys.setGravity({0, 10});
        ground = staticBox({0, 0});
        wheel = body(BodyType::Dynamic, {100, 0}, circleMask(16));
        slider = dynamicBox({200, 0});
        rev = phys.revolute(ground, wheel, {100, 0});
        pris = phys.prismatic(ground, slider, {200, 0}, {0, 1},
                              {.limit = true, .lowerPx = -100, .upperPx = 100});
        gearJ = phys.gear(rev, pris, 2);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // a live gear.
        ASSERT_TRUE(phys.alive(gearJ));
        steps(5);
    }
    BodyH ground, wheel, slider;
    JointH rev, pris, gearJ;
};

// The wheel takes the revolute joint with it, and the gear must follow. The prismatic joint joins
// ground and slider, both still there, so it stays.
TEST_F(GearClean, GearGoesWithTheWheel) {
    phys.destroyBody(wheel);
    EXPECT_FALSE(phys.alive(gearJ));
    EXPECT_FALSE(phys.alive(rev));
    EXPECT_TRUE(phys.alive(pris));
    // Stepping on after the removal gives the solver a chance to touch anything left behind, which
    // AddressSanitizer would then report.
    steps(30);
}

TEST_F(GearClean, GearGoesWithTheSlider) {
    phys.destroyBody(slider);
    EXPECT_FALSE(phys.alive(gearJ));
    EXPECT_TRUE(phys.alive(rev));
    steps(30);
}

// Box2D's gear also refers to the first body of each coupled joint, here the ground in both cases.
// If it stayed behind, the next step would read a freed body.
TEST_F(GearClean, GearGoesWithTheGround) {
    // The ground is neither of the gear's own bodies, yet both coupled joints die with it.
    phys.destroyBody(ground);
    EXPECT_FALSE(phys.alive(gearJ));
    EXPECT_FALSE(phys.alive(rev));
    EXPECT_FALSE(phys.alive(pris));
    EXPECT_EQ(phys.world()->GetJointCount(), 0);
    steps(30);
}

// Box2D's gear keeps pointers to the two joints it couples, so it has to go before either of them,
// even when all three bodies live on.
TEST_F(GearClean, GearGoesWithEitherJoint) {
    phys.destroyJoint(pris);
    EXPECT_FALSE(phys.alive(gearJ));
    EXPECT_TRUE(phys.alive(rev));
    steps(10);
    // The slider has already moved under gravity, so the new joint is anchored where it is now and
    // its translation starts again from zero.
    pris = phys.prismatic(ground, slider, phys.position(slider), {0, 1});
    gearJ = phys.gear(rev, pris, 2);
    ASSERT_TRUE(phys.alive(gearJ));
    phys.destroyJoint(rev);
    EXPECT_FALSE(phys.alive(gearJ));
    steps(10);
    phys.destroyBody(wheel);
    phys.destroyBody(slider);
    steps(10);
}

TEST_F(GearClean, GearCouplesTheWheelToTheSlider) {
    // A gear ties the slider's fall to the wheel's turn: coordinate1 + ratio x coordinate2 stays put.
    steps(30);
    // Box2D's gear works in radians and metres, so the degrees and pixels read here are converted
    // first.
    const double turnRad = phys.revoluteAngleDeg(rev) * rt::kPi / 180;
    const double dropM = phys.prismaticTranslationPx(pris) * 0.1;
    EXPECT_GT(std::abs(dropM), 0.1) << "the slider falls and drives the wheel";
    // Both coordinates were zero when the gear was made, so their sum stays zero: a drop of 0.34 m
    // goes with a turn of -0.68 rad. That is about what 35 steps give, as the 10.24 kg slider also
    // has to spin up the wheel and gains only some 2 m/s^2.
    EXPECT_NEAR(turnRad + 2 * dropM, 0, 0.02);
    phys.destroyJoint(gearJ);
    EXPECT_FALSE(phys.alive(gearJ));
    EXPECT_TRUE(phys.alive(rev));
    EXPECT_TRUE(phys.alive(pris));
}

TEST_F(PhysicsJoint, RigidDistanceHoldsSpringStretchesRopeSlackens) {
    phys.setGravity({0, 10});
    BodyH anchor = staticBox({0, 0});
    BodyH rigid = dynamicBox({100, 0});
    BodyH given = dynamicBox({300, 0});
    BodyH sprung = dynamicBox({0, 100});
    BodyH slack = dynamicBox({-200, 40});
    // Without a given length the joint keeps the distance at creation, 100 px here. The next body
    // starts 300 px away and has to be drawn in to 150.
    phys.distance(anchor, rigid);
    phys.distance(anchor, given, {.lengthPx = 150});
    BodyH anchor2 = staticBox({0, 0});
    phys.distance(anchor2, sprung, {.frequency = 0.5, .dampingRatio = 0.1});
    // The body starts about 204 px from the anchor, so the rope is slack. Falling straight down it
    // becomes taut near y 150, after 11 m or about 89 of the 120 frames.
    phys.rope(anchor, slack, 250);
    double rigidWorst = 0, springMax = 0;
    for (int frame = 0; frame < 120; ++frame) {
        phys.step();
        // Tracks the worst frame, not the last one, since a swinging body could pass through the
        // right distance just when the loop ends.
        rigidWorst = std::max(rigidWorst, std::abs(gap(anchor, rigid) - 100));
        springMax = std::max(springMax, gap(anchor2, sprung));
    }
    EXPECT_LT(rigidWorst, 1.0) << "a rigid joint swings at its length";
    EXPECT_NEAR(gap(anchor, given), 150, 1.0) << "a given rest length replaces the anchor distance";
    // At 0.5 Hz the weight alone stretches it g / (2 pi f)^2 = 1 m, 10 px; swinging down, about twice.
    EXPECT_GT(springMax, 110) << "a spring stretches under the weight";
    EXPECT_LT(gap(anchor, slack), 251);
    EXPECT_GT(gap(anchor, slack), 240) << "the rope let the body fall until taut";
}

TEST_F(PhysicsJoint, RevoluteLimitAndMotor) {
    phys.setGravity({0, 10});
    BodyH pin = staticBox({0, 0});
    // A bar sticking out to the right would swing down (clockwise) under gravity.
    rt::MaskShape bar;
    // The box starts at x 0, which puts the body's origin, and so the pivot, at the bar's left
    // end. The mask's type is left at its default.
    bar.box = {0, -4, 100, 4};
    BodyH limited = body(BodyType::Dynamic, {0, 0}, bar);
    // Limits count from the pose at creation, with clockwise positive, so the falling bar stops at
    // +10 and not at -10.
    JointH lim = phys.revolute(pin, limited, {0, 0}, {.limit = true, .lowerDeg = -10, .upperDeg = 10});
    BodyH free = body(BodyType::Dynamic, {0, 0}, bar);
    JointH loose = phys.revolute(pin, free, {0, 0}, {.limit = true, .lowerDeg = 0, .upperDeg = 360});
    steps(60);
    EXPECT_NEAR(phys.revoluteAngleDeg(lim), 10, 1.5);
    EXPECT_NEAR(phys.rotation(limited), 10, 1.5) << "clockwise, as body rotations";
    EXPECT_GT(phys.revoluteAngleDeg(loose), 30) << "0 to 360 holds nothing back";

    phys.setGravity({0, 0});
    BodyH pin2 = staticBox({500, 0});
    BodyH wheel = body(BodyType::Dynamic, {500, 0}, circleMask(16));
    // One second at 90 degrees per second gives 90. The wheel's inertia is about 10.3 kg m^2, so
    // reaching that speed in one step takes a torque of roughly 970, far below the maximum.
    JointH motor =
        phys.revolute(pin2, wheel, {500, 0}, {.motor = true, .speedDegPerSec = 90, .maxTorque = 1e4});
    steps(60);
    EXPECT_NEAR(phys.revoluteAngleDeg(motor), 90, 3);
}

// An axis of {0, 1} points down the screen, so a falling body has a positive translation and meets
// the upper limit.
TEST_F(PhysicsJoint, PrismaticLimitMotorAndBrake) {
    phys.setGravity({0, 10});
    BodyH rail = staticBox({0, 0});
    BodyH falling = dynamicBox({0, 0});
    JointH drop =
        phys.prismatic(rail, falling, {0, 0}, {0, 1}, {.limit = true, .lowerPx = -20, .upperPx = 40});
    // The weight is 10.24 kg x 10 m/s^2 = 102.4 N, so a motor at speed 0 with up to 500 N can hold
    // it.
    BodyH braked = dynamicBox({100, 0});
    JointH brake =
        phys.prismatic(rail, braked, {100, 0}, {0, 1}, {.motor = true, .speedPxPerSec = 0, .maxForce = 500});
    BodyH pushed = dynamicBox({200, 0});
    JointH push = phys.prismatic(
        rail, pushed, {200, 0}, {1, 0},
        {.limit = true, .lowerPx = 0, .upperPx = 50, .motor = true, .speedPxPerSec = 300, .maxForce = 1e4});
    // Long enough for every body to settle: a free fall of 40 px, or 4 m, takes about 54 frames,
    // and 50 px at 300 px per second about 10.
    steps(90);
    EXPECT_NEAR(phys.prismaticTranslationPx(drop), 40, 1);
    EXPECT_NEAR(phys.position(falling).x, 0, 0.5) << "stays on its axis";
    EXPECT_NEAR(phys.prismaticTranslationPx(brake), 0, 0.5) << "speed 0 with enough force holds";
    EXPECT_NEAR(phys.prismaticTranslationPx(push), 50, 1);
    EXPECT_NEAR(phys.position(pushed).y, 0, 0.5);
}

TEST_F(PhysicsJoint, PulleyKeepsTheRopeLength) {
    phys.setGravity({0, 10});
    // World points 150 px above the left body and 100 px above the right one.
    const Vec2 groundA{0, -150}, groundB{200, -100};
    BodyH heavy = body(BodyType::Dynamic, {0, 0}, boxMask(16), 0, 2);
    BodyH light = body(BodyType::Dynamic, {200, 0}, boxMask(16), 0, 1);
    JointH j = phys.pulley(heavy, light, groundA, groundB, {0, 0}, {200, 0}, 1);
    ASSERT_TRUE(phys.alive(j));
    // Reads the positions afresh at each call, so it can be compared before and after the steps.
    // Body centres will do because the pulley is attached there; the start is 150 + 100 = 250 px.
    auto rope = [&] {
        return (phys.position(heavy) - groundA).length() + (phys.position(light) - groundB).length();
    };
    const double total = rope();
    steps(60);
    // Twice the mass against once: g / 3 for one second, 1.67 m.
    EXPECT_NEAR(phys.position(heavy).y, 16.7, 1.5) << "the heavier side goes down";
    EXPECT_NEAR(phys.position(light).y, -16.7, 1.5) << "and lifts the other";
    EXPECT_NEAR(rope(), total, 1.5);
    // In the ideal case the tension is 2 x 20.48 x 10.24 x 10 / 30.72, about 137 N; the check only
    // asks that a load is reported at all.
    EXPECT_GT(phys.jointReaction(j).length(), 1) << "the rope carries a load";
}

// The partner's picture is turned 30 degrees counterclockwise, so its body starts at -30. Gravity
// stays off for this half, leaving the weld's spring as the one thing that turns it.
TEST_F(PhysicsJoint, WeldHoldsTheReferenceAngle) {
    BodyH plug = staticBox({0, 0});
    BodyH partner =
        phys.createBody(physics_test::def(BodyType::Dynamic), 99, 0, boxMask(16), {{0, 32}, 1, 1, 30});
    phys.weld(plug, partner, {0, 16}, {.referenceAngleDeg = 0, .frequency = 10, .dampingRatio = 0});
    steps(120);
    EXPECT_NEAR(phys.rotation(partner), 0, 2) << "turned to the plug's angle, not kept at its own";

    BodyH hanging = dynamicBox({200, 40});
    BodyH holder = staticBox({200, 0});
    // With no options given, the weld is rigid and keeps the pose the two bodies have now, 40 px
    // apart.
    JointH rigid = phys.weld(holder, hanging, {200, 20});
    phys.setGravity({0, 10});
    steps(60);
    EXPECT_NEAR(phys.position(hanging).y, 40, 0.5);
    // Holding a 10.24 kg body against 10 m/s^2.
    EXPECT_NEAR(phys.jointReaction(rigid).length(), 102.4, 3);
}

}  // namespace

// Bodies in game units: px, px per frame, degrees clockwise; Box2D sees metres and radians.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "physics_helpers.hpp"
#include "platform/physics/physics.hpp"
#include "platform/util/geom.hpp"

namespace {

using physics_test::boxMask;
using physics_test::circleMask;
using physics_test::def;
using rt::BodyH;
using rt::BodyType;
using rt::Vec2;

class PhysicsBody : public physics_test::PhysicsFixture {};

struct UnitCase {
    double mpp, roomSpeed;
    Vec2 velocity;  // px per frame
};

TEST_F(PhysicsBody, VelocityReadsAsSetAndCoversThatManyPixelsPerFrame) {
    const UnitCase cases[] = {
        {0.1, 60, {2, 0}}, {0.1, 60, {-1.5, 3}}, {0.1, 30, {2, -2}}, {0.05, 60, {0, 4}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mpp " << c.mpp << ", speed " << c.roomSpeed);
        phys.reset({0, 0}, c.mpp, c.roomSpeed);
        BodyH h = dynamicBox({100, 100});
        phys.setVelocity(h, c.velocity);
        EXPECT_NEAR(phys.velocity(h).x, c.velocity.x, 1e-4);
        EXPECT_NEAR(phys.velocity(h).y, c.velocity.y, 1e-4);
        EXPECT_NEAR(phys.speed(h), c.velocity.length(), 1e-4);
        // Box2D holds metres per second: px per frame x metres per pixel x frames per second.
        EXPECT_NEAR(phys.rawBody(h)->GetLinearVelocity().x, c.velocity.x * c.mpp * c.roomSpeed, 1e-4);
        phys.step();
        EXPECT_NEAR(phys.position(h).x, 100 + c.velocity.x, 1e-3);
        EXPECT_NEAR(phys.position(h).y, 100 + c.velocity.y, 1e-3);
    }
    // A change of room speed mid-room: Box2D's m/s stay, the step and px per frame follow.
    phys.reset({0, 0});
    BodyH h = dynamicBox({0, 0});
    phys.setVelocity(h, {3, 0});
    phys.setRoomSpeed(30);
    EXPECT_NEAR(phys.velocity(h).x, 6, 1e-4);
    phys.step();
    EXPECT_NEAR(phys.position(h).x, 6, 1e-3);
    phys.setRoomSpeed(0);
    EXPECT_EQ(phys.roomSpeed(), 30);
}

TEST_F(PhysicsBody, PositionInPixelsRotationInDegreesClockwise) {
    // A picture turned 30 degrees counterclockwise is a body turned -30 clockwise.
    BodyH h = phys.createBody(def(BodyType::Dynamic), 1, 0, boxMask(16), {{50, 80}, 1, 1, 30});
    EXPECT_NEAR(phys.position(h).x, 50, 1e-4);
    EXPECT_NEAR(phys.position(h).y, 80, 1e-4);
    EXPECT_NEAR(phys.rotation(h), -30, 1e-4);
    EXPECT_NEAR(phys.rawBody(h)->GetPosition().x, 5.0, 1e-6);
    EXPECT_NEAR(phys.rawBody(h)->GetAngle(), rt::degToRad(-30), 1e-6);

    phys.rawBody(h)->SetAwake(false);
    phys.setTransform(h, {10, 20}, 45);
    EXPECT_NEAR(phys.position(h).x, 10, 1e-4);
    EXPECT_NEAR(phys.position(h).y, 20, 1e-4);
    EXPECT_NEAR(phys.rotation(h), 45, 1e-4);
    EXPECT_TRUE(phys.rawBody(h)->IsAwake()) << "a teleport wakes the body";
}

struct MassCase {
    const char* name;
    BodyType type;
    rt::MaskShape mask;
    double xscale, yscale, density, kg;
};

TEST_F(PhysicsBody, MassFromOutlineScaleAndDensity) {
    const MassCase cases[] = {
        // 0.1 m per px: a circle 32 px across is 1.6 m in radius, 8.04 square metres.
        {"32 px circle, density 0.5", BodyType::Dynamic, circleMask(16), 1, 1, 0.5, 4.02},
        {"32 px square, density 1", BodyType::Dynamic, boxMask(16), 1, 1, 1, 10.24},
        {"square stretched twice in x", BodyType::Dynamic, boxMask(16), 2, 1, 1, 20.48},
        {"square mirrored", BodyType::Dynamic, boxMask(16), -1, 1, 1, 10.24},
        {"circle scaled unevenly (ellipse)", BodyType::Dynamic, circleMask(16), 2, 1, 0.5, 7.24},
        {"static square", BodyType::Static, boxMask(16), 1, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BodyH h = phys.createBody(def(c.type, c.density), 1, 0, c.mask, {{0, 0}, c.xscale, c.yscale, 0});
        EXPECT_NEAR(phys.mass(h), c.kg, 0.01);
        phys.destroyBody(h);
    }
}

TEST_F(PhysicsBody, RebuildFixturesFollowsTheNewScale) {
    BodyH h = dynamicBox({0, 0});
    ASSERT_NEAR(phys.mass(h), 10.24, 0.01);
    phys.rebuildFixtures(h, boxMask(16), 2, 2);
    EXPECT_NEAR(phys.mass(h), 40.96, 0.01);
    phys.rebuildFixtures(h, boxMask(16), 0.5, 1);
    EXPECT_NEAR(phys.mass(h), 5.12, 0.01);
}

TEST_F(PhysicsBody, ImpulsesAndForcesGoToBox2DUnchanged) {
    const rt::MaskShape ball = circleMask(16);
    const double pxPerFramePerMs = 1 / (0.1 * 60);  // m/s -> px per frame

    BodyH a = body(BodyType::Dynamic, {100, 100}, ball, 0, 0.5);
    const double m = phys.mass(a);
    phys.impulseAt(a, {100, 100}, {10, 0});
    EXPECT_NEAR(phys.velocity(a).x, 10 / m * pxPerFramePerMs, 1e-4);
    EXPECT_NEAR(phys.velocity(a).x, 0.41, 0.01) << "a push of 10 moves a 4 kg ball about 0.4 px per frame";
    EXPECT_NEAR(phys.angularVelocity(a), 0, 1e-6);

    // Pushing the right side up turns the body counterclockwise on screen: negative, as rotation is
    // clockwise.
    BodyH b = body(BodyType::Dynamic, {300, 100}, ball, 0, 0.5);
    phys.impulseAt(b, {316, 100}, {0, -10});
    EXPECT_LT(phys.angularVelocity(b), -0.1);
    EXPECT_NEAR(phys.velocity(b).y, -10 / m * pxPerFramePerMs, 1e-4);

    // Along the body's own x axis: turned 90 degrees clockwise, that axis points down the screen.
    BodyH c = phys.createBody(def(BodyType::Dynamic, 0.5), 3, 0, ball, {{500, 100}, 1, 1, -90});
    phys.localImpulse(c, {10, 0});
    EXPECT_NEAR(phys.velocity(c).x, 0, 1e-4);
    EXPECT_NEAR(phys.velocity(c).y, 10 / m * pxPerFramePerMs, 1e-4);

    BodyH d = body(BodyType::Dynamic, {700, 100}, ball, 0, 0.5);
    phys.angularImpulse(d, 5);
    EXPECT_NEAR(phys.angularVelocity(d), 5 / phys.rawBody(d)->GetInertia(), 1e-4);
    phys.setAngularVelocity(d, -2);
    EXPECT_NEAR(phys.angularVelocity(d), -2, 1e-6);

    // A force acts for one step: 60 N on m kg for 1/60 s.
    BodyH e = body(BodyType::Dynamic, {900, 100}, ball, 0, 0.5);
    phys.forceAt(e, {900, 100}, {60, 0});
    phys.step();
    EXPECT_NEAR(phys.velocity(e).x, 60 / m / 60 * pxPerFramePerMs, 1e-4);
    phys.step();
    EXPECT_NEAR(phys.velocity(e).x, 60 / m / 60 * pxPerFramePerMs, 1e-4) << "forces clear after the step";
}

TEST_F(PhysicsBody, SwitchesOfABody) {
    phys.setGravity({0, 10});
    EXPECT_EQ(phys.gravity(), Vec2(0, 10));

    BodyH off = dynamicBox({0, 0});
    phys.setEnabled(off, false);
    BodyH still = dynamicBox({100, 0});
    phys.setType(still, BodyType::Static);
    BodyH upright = dynamicBox({200, 0});
    phys.setFixedRotation(upright, true);
    phys.angularImpulse(upright, 50);
    BodyH bullet = dynamicBox({300, 0});
    phys.setBullet(bullet, true);
    steps(30);

    EXPECT_FALSE(phys.enabled(off));
    EXPECT_EQ(phys.position(off), Vec2(0, 0)) << "a disabled body does not fall";
    EXPECT_EQ(phys.position(still), Vec2(100, 0));
    EXPECT_EQ(phys.mass(still), 0);
    EXPECT_EQ(phys.rotation(upright), 0);
    EXPECT_GT(phys.position(upright).y, 5);
    EXPECT_TRUE(phys.rawBody(bullet)->IsBullet());

    phys.setEnabled(off, true);
    EXPECT_TRUE(phys.enabled(off));
    steps(10);
    EXPECT_GT(phys.position(off).y, 0.5);
}

// A switched-off body is held where it is: what pushes it meanwhile is not stored up and
// released when it is switched on again (the battery's pinned shapes are pulled by the finger).
TEST_F(PhysicsBody, ADisabledBodyTakesNoImpulses) {
    phys.setGravity({0, 0});
    BodyH h = dynamicBox({100, 100});
    phys.setEnabled(h, false);
    phys.impulseAt(h, {100, 100}, {50, 0});
    phys.localImpulse(h, {0, 50});
    phys.angularImpulse(h, 50);
    phys.forceAt(h, {100, 100}, {50, 50});
    steps(5);
    phys.setEnabled(h, true);
    steps(5);
    EXPECT_EQ(phys.velocity(h), Vec2(0, 0));
    EXPECT_EQ(phys.angularVelocity(h), 0);
    EXPECT_EQ(phys.position(h), Vec2(100, 100));
}

TEST_F(PhysicsBody, GravityAndPause) {
    phys.reset();  // the room default: 10 m/s^2 down
    BodyH h = dynamicBox({0, 0});
    phys.setPaused(true);
    steps(10);
    EXPECT_TRUE(phys.paused());
    EXPECT_EQ(phys.position(h), Vec2(0, 0));
    phys.setPaused(false);
    steps(60);
    // One second of 10 m/s^2 is 10 m/s, a sixth of that in px per frame.
    EXPECT_NEAR(phys.velocity(h).y, 10.0 / 6, 0.01);
    phys.setGravity({-5, 0});
    steps(60);
    EXPECT_NEAR(phys.velocity(h).x, -5.0 / 6, 0.01);
}

// A body resting on a floor falls asleep; a new gravity (the gravitron's tilt) must still move
// it, and a gravity set again unchanged must not keep the sleepers awake.
TEST_F(PhysicsBody, ANewGravityWakesTheBodiesAtRest) {
    phys.reset({0, 10});
    staticBox({100, 140});
    BodyH h = dynamicBox({100, 100});
    steps(60);
    phys.rawBody(h)->SetAwake(false);  // settled on the floor, as resting shapes fall asleep
    phys.setGravity({0, 10});
    EXPECT_FALSE(phys.rawBody(h)->IsAwake()) << "the same gravity wakes nothing";
    const double restY = phys.position(h).y;
    phys.setGravity({0, -10});
    steps(30);
    EXPECT_LT(phys.position(h).y, restY - 5) << "it falls up";
}

TEST_F(PhysicsBody, OutlineComesFromTheOverrideElseTheMask) {
    rt::MaskShape none;
    none.type = rt::MaskShape::Type::None;
    EXPECT_FALSE(phys.createBody(def(BodyType::Dynamic), 1, 0, none, {{0, 0}})) << "no mask, no body";

    rt::BodyDef withShape = def(BodyType::Dynamic, 0.5);
    withShape.shape = circleMask(16);
    BodyH h = phys.createBody(withShape, 2, 0, none, {{0, 0}});
    ASSERT_TRUE(phys.alive(h));
    EXPECT_NEAR(phys.mass(h), 4.02, 0.01);
    // A new scale rebuilds from the body's own outline, not the mask it is handed.
    phys.rebuildFixtures(h, boxMask(16), 2, 2);
    EXPECT_NEAR(phys.mass(h), 16.08, 0.05);

    rt::MaskShape empty;
    empty.type = rt::MaskShape::Type::Polygon;
    EXPECT_FALSE(phys.createBody(def(BodyType::Dynamic), 3, 0, empty, {{0, 0}}));
}

TEST_F(PhysicsBody, BadValuesMakeAPlainBodyNotACrash) {
    rt::BodyDef bad = def(BodyType::Dynamic, -1);
    bad.friction = NAN;
    bad.linearDamping = -3;
    bad.group = 100000;
    BodyH h = phys.createBody(bad, 1, 0, boxMask(16), {{NAN, 5}, 1, 1, NAN});
    ASSERT_TRUE(phys.alive(h));
    EXPECT_EQ(phys.position(h), Vec2(0, 0));
    phys.setVelocity(h, {NAN, 1});
    phys.impulseAt(h, {0, 0}, {INFINITY, 0});
    phys.setTransform(h, {NAN, 0}, 0);
    BodyH flat = phys.createBody(def(BodyType::Dynamic), 2, 0, boxMask(16), {{50, 50}, 0, 1, 0});
    EXPECT_TRUE(phys.alive(flat));
    steps(5);
    EXPECT_TRUE(std::isfinite(phys.position(h).x));
    EXPECT_TRUE(std::isfinite(phys.position(flat).y));
}

// Every call on an empty or a dead handle does nothing and reads zero.
TEST_F(PhysicsBody, DeadAndEmptyHandlesAreHarmless) {
    BodyH dead = dynamicBox({10, 10});
    phys.destroyBody(dead);
    for (BodyH h : {BodyH{}, dead}) {
        phys.destroyBody(h);
        phys.setTransform(h, {1, 1}, 1);
        phys.setVelocity(h, {1, 1});
        phys.setAngularVelocity(h, 1);
        phys.impulseAt(h, {0, 0}, {1, 1});
        phys.localImpulse(h, {1, 1});
        phys.forceAt(h, {0, 0}, {1, 1});
        phys.angularImpulse(h, 1);
        phys.setEnabled(h, true);
        phys.setFixedRotation(h, true);
        phys.setBullet(h, true);
        phys.setType(h, BodyType::Static);
        phys.rebuildFixtures(h, boxMask(8), 2, 2);
        phys.refilter(h, 3);
        EXPECT_FALSE(phys.alive(h));
        EXPECT_EQ(phys.owner(h), 0u);
        EXPECT_EQ(phys.position(h), Vec2(0, 0));
        EXPECT_EQ(phys.velocity(h), Vec2(0, 0));
        EXPECT_EQ(phys.rotation(h), 0);
        EXPECT_EQ(phys.speed(h), 0);
        EXPECT_EQ(phys.angularVelocity(h), 0);
        EXPECT_EQ(phys.mass(h), 0);
        EXPECT_FALSE(phys.enabled(h));
        EXPECT_EQ(phys.rawBody(h), nullptr);
    }
    EXPECT_EQ(phys.world()->GetBodyCount(), 0);
}

TEST_F(PhysicsBody, ResetFreesEverythingAndOldHandlesReadDead) {
    BodyH a = staticBox({0, 0});
    BodyH b = dynamicBox({0, 40});
    rt::JointH j = phys.distance(a, b);
    ASSERT_TRUE(phys.alive(j));
    phys.setPaused(true);

    phys.reset({0, 5}, 0.05, 30);
    EXPECT_FALSE(phys.alive(a));
    EXPECT_FALSE(phys.alive(b));
    EXPECT_FALSE(phys.alive(j));
    EXPECT_EQ(phys.world()->GetBodyCount(), 0);
    EXPECT_EQ(phys.world()->GetJointCount(), 0);
    EXPECT_FALSE(phys.paused());
    EXPECT_EQ(phys.gravity(), Vec2(0, 5));
    EXPECT_EQ(phys.metresPerPixel(), 0.05);
    EXPECT_EQ(phys.roomSpeed(), 30);

    // New bodies reuse the slots; the old handles still read as dead.
    BodyH c = phys.createBody(def(BodyType::Dynamic), 42, 0, boxMask(16), {{7, 8}});
    BodyH d = dynamicBox({0, 0});
    EXPECT_TRUE(phys.alive(c));
    EXPECT_FALSE(phys.alive(a));
    EXPECT_FALSE(phys.alive(b));
    EXPECT_NE(c, a);
    EXPECT_NE(d, a);
    EXPECT_EQ(phys.owner(c), 42u);
    EXPECT_NEAR(phys.position(c).x, 7, 1e-4);
    EXPECT_NEAR(phys.rawBody(c)->GetPosition().x, 7 * 0.05, 1e-6);
    phys.destroyJoint(j);
    phys.destroyBody(a);
    EXPECT_TRUE(phys.alive(c)) << "a stale handle never reaches the body now in its slot";
}

}  // namespace

// The joints Box2D holds poorly are made as what they mean (short distance joints and ropes pin,
// locks weld), and the rope facility's chains: laid out, pinned at their ends, set up once a room.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_helpers.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/ropes.hpp"

namespace {

using physics_test::boxMask;
using rt::BodyH;
using rt::BodyType;
using rt::JointH;
using rt::Vec2;

// Makes joints through the rt::Physics wrapper in a live Box2D world, then steps it for hundreds
// of frames and measures drift, turn and gap in pixels and degrees. The table-driven tests run all
// their rows in one world, so each row destroys its bodies before the next begins. Where the kind
// of joint matters, it is read from the raw world's joint list. The rope tests go through
// phys.ropes(), calling init before create, and compare segment positions with the bodies the
// chain is joined to.
class PhysicsPin : public physics_test::PhysicsFixture {
protected:
    // A bar sticking out to the right of its origin: it swings when held at the origin only.
    BodyH bar(Vec2 at) {
        // The box starts at the origin's x and reaches 100 px to the right, so its weight lies off
        // the origin and gravity alone can turn it.
        rt::MaskShape m;
        m.box = {0, -4, 100, 4};
        return body(BodyType::Dynamic, at, m);
    }
};

struct PinCase {
    std::string name;
    std::function<JointH(rt::Physics&, BodyH ground, BodyH b)> make;
};

// Each holds the bar's origin on the ground's centre at (0, 0), and nothing else.
const PinCase kPins[] = {
    {"distance of length 0", [](rt::Physics& p, BodyH g, BodyH b) { return p.distance(g, b); }},
    {"distance of rest length 0.3",
     [](rt::Physics& p, BodyH g, BodyH b) { return p.distance(g, b, {.lengthPx = 0.3}); }},
    {"distance whose anchors meet off the centres",
     [](rt::Physics& p, BodyH g, BodyH b) {
         // Both anchors are the same point and no length is given, so the joint has 0 px to keep,
         // although the bar's centre of mass is elsewhere.
         return p.distance(g, b, {.anchorA = Vec2{0, 0}, .anchorB = Vec2{0, 0}});
     }},
    {"rope of 0.1", [](rt::Physics& p, BodyH g, BodyH b) { return p.rope(g, b, 0.1); }},
    {"rope of 0", [](rt::Physics& p, BodyH g, BodyH b) { return p.rope(g, b, 0); }},
};

// A revolute joint fixes a point and leaves the angle free, so both halves are measured: the
// origin must stay put and the bar must turn.
TEST_F(PhysicsPin, ShortDistanceJointsAndRopesPinWithoutHoldingTheTurn) {
    phys.setGravity({0, 10});
    for (const PinCase& c : kPins) {
        SCOPED_TRACE(c.name);
        BodyH ground = staticBox({0, 0});
        BodyH b = bar({0, 0});
        JointH j = c.make(phys, ground, b);
        ASSERT_TRUE(phys.alive(j));
        // Box2D puts a new joint at the head of its list, so the head is the joint this row just
        // made.
        EXPECT_EQ(phys.world()->GetJointList()->GetType(), e_revoluteJoint);
        // The largest distance over all frames is kept, so a slip that later corrects itself still
        // counts. The pin is at (0, 0), which makes the position's length the distance from it.
        double drift = 0;
        for (int f = 0; f < 300; ++f) {
            // A kick against gravity near the free end, 90 px from the pin, loads the joint far
            // harder than the swing alone.
            if (f == 100) phys.impulseAt(b, {90, 0}, {0, -40});
            phys.step();
            drift = std::max(drift, phys.position(b).length());
        }
        EXPECT_LT(drift, 0.5) << "the origin stays on the pin";
        EXPECT_GT(std::abs(phys.rotation(b)), 20) << "the bar swings about the pin";
        // Box2D ends a body's joints together with the body, so the handle must read as dead here
        // and the destroyJoint below must do nothing.
        phys.destroyBody(ground);
        EXPECT_FALSE(phys.alive(j));
        phys.destroyJoint(j);
        phys.destroyBody(b);
        EXPECT_EQ(phys.world()->GetJointCount(), 0);
    }
}

// A spring holds no turn and needs no direction at rest: however short, it stays a spring and pulls
// what it holds onto its anchor. Its rest length may come in the world's own unit (0.2 = 2 px).
TEST_F(PhysicsPin, ShortSpringsStaySpringsAndPullTheirAnchorsTogether) {
    struct Case {
        const char* name;
        rt::DistanceOpts opts;
        double rest;  // px
    };
    const Case cases[] = {
        {"spring of length 0", {.lengthPx = 0, .frequency = 100, .dampingRatio = 1}, 0},
        {"spring of 0.2 in the world's unit", {.lengthMetres = 0.2, .frequency = 10, .dampingRatio = 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyH ground = staticBox({0, 0});
        // Starting 30 px out, the body has to travel 30 px in the first row and 28 px in the
        // second.
        BodyH b = dynamicBox({30, 0});
        JointH j = phys.distance(ground, b, c.opts);
        ASSERT_TRUE(phys.alive(j));
        EXPECT_EQ(phys.world()->GetJointList()->GetType(), e_distanceJoint);
        // A damping ratio of 1 is critical damping, so the swing dies out and one reading after
        // 240 steps is enough.
        for (int f = 0; f < 240; ++f) phys.step();
        EXPECT_NEAR(phys.position(b).length(), c.rest, 0.5) << "pulled onto its rest length";
        phys.destroyBody(ground);
        phys.destroyBody(b);
        phys.destroyJoint(j);  // gone with its body: ending it again does nothing
        EXPECT_EQ(phys.world()->GetJointCount(), 0);
    }
}

TEST_F(PhysicsPin, LongerRopesAndDistancesStayWhatTheyAre) {
    BodyH ground = staticBox({0, 0});
    // The 1.5 px offset is the only length the distance joint can go by, since that call passes no
    // options.
    BodyH b = dynamicBox({0, 1.5});
    phys.rope(ground, b, 1.5);
    phys.distance(ground, b);
    int distances = 0;
    // The rope must count as well: a total of 2 means that it too is a distance joint and neither
    // request became a revolute pin.
    for (b2Joint* j = phys.world()->GetJointList(); j; j = j->GetNext())
        distances += j->GetType() == e_distanceJoint;
    EXPECT_EQ(distances, 2) << "1.5 px is long enough for Box2D's own joint";
}

struct LockCase {
    std::string name;
    std::function<JointH(rt::Physics&, BodyH a, BodyH b, Vec2 at)> make;
};
const LockCase kLocks[] = {
    {"revolute 0 to 0",
     [](rt::Physics& p, BodyH a, BodyH b, Vec2 at) {
         return p.revolute(a, b, at, {.limit = true, .lowerDeg = 0, .upperDeg = 0, .collideConnected = true});
     }},
    {"prismatic 0 to 0 with a motor",
     [](rt::Physics& p, BodyH a, BodyH b, Vec2 at) {
         // The motor asks for 50 px per second along the axis. The gap check in the test shows
         // that it cannot move a joint with no travel.
         return p.prismatic(a, b, at, {90, 90},
                            {.limit = true, .motor = true, .speedPxPerSec = 50, .maxForce = 100});
     }},
};

TEST_F(PhysicsPin, LockedRevoluteAndPrismaticJointsWeldAsTheyStand) {
    phys.setGravity({0, 10});
    for (const LockCase& c : kLocks) {
        SCOPED_TRACE(c.name);
        // A hub pins a turned bar; a second bar is locked to its far end at another angle.
        BodyH hub = staticBox({0, 0});
        BodyH first = bar({0, 0});
        BodyH second = phys.createBody(physics_test::def(BodyType::Dynamic), ++lastOwner, 0, boxMask(8),
                                       {{100, 0}, 1, 1, 30});
        phys.revolute(hub, first, {0, 0});
        JointH lock = c.make(phys, first, second, {100, 0});
        ASSERT_TRUE(phys.alive(lock));
        // The angle at the moment of joining is the baseline, so the weld is held to the stance it
        // was made in and not to zero.
        const double relative = phys.rotation(second) - phys.rotation(first);
        double worstTurn = 0, worstGap = 0;
        for (int f = 0; f < 600; ++f) {
            // The kick comes after 200 frames of swinging, so the lock is tried while it already
            // carries a moving load.
            if (f == 200) phys.impulseAt(second, {100, 8}, {60, -60});
            phys.step();
            worstTurn =
                std::max(worstTurn, std::abs(phys.rotation(second) - phys.rotation(first) - relative));
            // Physics rotation runs opposite to the angle in this formula. A rotation of 90 gives
            // rad = -pi/2, which puts the tip 100 px towards +y, the way gravity pulls.
            const double rad = -phys.rotation(first) * 3.14159265358979 / 180;
            Vec2 tip = phys.position(first) + Vec2{std::cos(rad), -std::sin(rad)} * 100;
            worstGap = std::max(worstGap, (phys.position(second) - tip).length());
        }
        EXPECT_LT(worstTurn, 1.0) << "the two keep the angle they had";
        EXPECT_LT(worstGap, 1.0) << "and stay where they were joined";
        // Without this, two bars that never moved at all would pass both checks above.
        EXPECT_GT(std::abs(phys.rotation(first)), 30) << "while the whole swings";
        phys.destroyBody(second);
        EXPECT_FALSE(phys.alive(lock));
        phys.destroyBody(first);
        phys.destroyBody(hub);
    }
}

class RopeFacility : public physics_test::PhysicsFixture {
protected:
    rt::Ropes& ropes() { return phys.ropes(); }
    // Gives one end of a segment: side -1 is the end nearer the chain's start, 1 the far one. With
    // centre x 384, width 32 and angle 180, side -1 gives 384 + (-1)(-16) = 400.
    Vec2 end(const rt::RopeSegment& s, double side) const {
        const double rad = s.angleDeg * 3.14159265358979 / 180;
        return s.centre + Vec2{std::cos(rad), -std::sin(rad)} * (side * s.w / 2);
    }
};

TEST_F(RopeFacility, AChainHangsBetweenItsTwoEndsAndEndsWithTheRoom) {
    phys.setGravity({0, 10});
    ropes().init();
    BodyH left = staticBox({100, 0});
    BodyH right = staticBox({400, 0});
    // Twelve segments of 32 px make 384 px, laid from x = 400 to x = 16. The two bodies are only
    // 300 px apart, which leaves 84 px of slack once both ends are joined.
    rt::RopeH chain = ropes().create({400, 0}, 180, 32, 8, 12, nullptr, 8, 0);
    ASSERT_TRUE(ropes().alive(chain));
    auto laid = ropes().segments(chain);
    ASSERT_EQ(laid.size(), 12u);
    EXPECT_NEAR(laid.front().centre.x, 384, 1e-3) << "laid out leftward from the start";
    EXPECT_NEAR(laid.back().centre.x, 400 - 11.5 * 32, 1e-3);
    EXPECT_TRUE(ropes().joinStart(chain, right));
    EXPECT_TRUE(ropes().joinEnd(chain, left));
    // The facility is asked again by a second chain of the same room: the first stays.
    ropes().init();
    rt::RopeH second = ropes().create({600, 0}, 0, 32, 8, 3, nullptr, 1, 0);
    EXPECT_TRUE(ropes().alive(chain));
    EXPECT_TRUE(ropes().alive(second));
    for (int f = 0; f < 300; ++f) {
        phys.step();
        for (auto [a, b] : phys.contactPairs()) EXPECT_NE(a, 0u) << "segments are never a touch pair";
    }
    auto hung = ropes().segments(chain);
    ASSERT_EQ(hung.size(), 12u);
    EXPECT_LT((end(hung.front(), -1) - Vec2{400, 0}).length(), 1.5) << "the start is pinned to its body";
    EXPECT_LT((end(hung.back(), 1) - Vec2{100, 0}).length(), 1.5) << "the end to the other";
    // Segment 6 of 0 to 11 lies beside the middle, and +y is the direction of gravity.
    EXPECT_GT(hung[6].centre.y, 50) << "the slack chain sags between them";
    for (size_t i = 1; i < hung.size(); ++i)
        EXPECT_LT((end(hung[i - 1], 1) - end(hung[i], -1)).length(), 1.0) << "segment " << i;

    // The handles outlive the world they came from, so each call below must answer with false or
    // an empty list.
    phys.reset();
    EXPECT_FALSE(ropes().alive(chain)) << "a new world has no old ropes";
    EXPECT_FALSE(ropes().ready());
    EXPECT_FALSE(ropes().joinStart(chain, left));
    EXPECT_TRUE(ropes().segments(chain).empty());
}

TEST_F(RopeFacility, BadRequestsMakeNoRopeAndDeadEndsAreRefused) {
    ropes().init();
    EXPECT_FALSE(ropes().create({0, 0}, 0, 32, 8, 0, nullptr, 1, 0)) << "no segments";
    EXPECT_FALSE(ropes().create({0, 0}, 0, 0, 8, 3, nullptr, 1, 0)) << "no width";
    EXPECT_FALSE(ropes().create({0, 0}, std::nan(""), 32, 8, 3, nullptr, 1, 0)) << "no direction";
    rt::RopeH r = ropes().create({0, 0}, 0, 32, 8, 3, nullptr, 1, 0);
    ASSERT_TRUE(r);
    BodyH gone = staticBox({0, 0});
    phys.destroyBody(gone);
    EXPECT_FALSE(ropes().joinStart(r, gone));
    // The body here is alive, so the refusal can only come from the empty rope handle.
    EXPECT_FALSE(ropes().joinEnd(rt::RopeH{}, staticBox({0, 0})));
    phys.step();
}

}  // namespace

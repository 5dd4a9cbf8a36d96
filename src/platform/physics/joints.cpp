// The joints of Physics: the Box2D mapping of each, and their lifetime (gears before their joints).
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/physics/physics.hpp"
#include "platform/physics/physics_impl.hpp"
#include "platform/physics/ropes.hpp"
#include "platform/util/geom.hpp"

namespace rt {
namespace {

// Callers differ in what they do when this fails: distance and rope fall back to the body's
// position, revolute, prismatic and weld to the point (0, 0), and pulley makes no joint.
bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// The two joint types a gear can link. destroyJoint uses the same test to skip the search for
// gears on other types.
bool coupled(const b2Joint* j) {
    return j->GetType() == e_revoluteJoint || j->GetType() == e_prismaticJoint;
}

// Two living, different bodies, or a warning naming the joint.
bool pairOk(b2Body* a, b2Body* b, const char* joint) {
    if (a && b && a != b) return true;
    physicsWarning(std::string(joint) + " joint needs two different living bodies; no joint made");
    return false;
}

// NaN and both infinities become 0, so an infinite limit reads as 0, not as unbounded.
double orZero(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// Box2D's distance joint has no direction to push along once its anchors meet, so a joint this short
// holds nothing; a pin between the anchors holds what it means.
b2RevoluteJointDef pinDef(b2Body* a, b2Body* b, b2Vec2 anchorA, b2Vec2 anchorB, bool collide) {
    b2RevoluteJointDef r;
    // One point serves both bodies, so each anchor is off by at most half the gap between them.
    r.Initialize(a, b, 0.5f * (anchorA + anchorB));
    r.collideConnected = collide;
    return r;
}

// A lock to the range 0 to 0 wobbles in Box2D's revolute and prismatic joints; a weld holds the two
// bodies as they stand.
b2WeldJointDef lockDef(b2Body* a, b2Body* b, b2Vec2 anchor, bool collide) {
    b2WeldJointDef w;
    w.Initialize(a, b, anchor);
    w.collideConnected = collide;
    return w;
}

// Only an exact 0 to 0 counts; a range of 0 to 0.1 stays a real limit. Ends that are not finite
// count as 0 here too.
bool locked(bool limit, double lower, double upper) {
    return limit && orZero(lower) == 0 && orZero(upper) == 0;
}

}  // namespace

BodyH Physics::createLooseBody(const BodyDef& def, const MaskShape& outline, const Placement& at) {
    // The outline replaces the shape in a copy, so the caller's def stays as it was.
    BodyDef d = def;
    d.shape = outline;
    BodyH h = createBody(d, 0, -1, outline, at);
    // Without the slot tag the body reads as one the world holds directly: the filter asks no
    // kind about it and no touch pair names it.
    if (b2Body* b = impl_->body(h)) b->GetUserData().pointer = 0;
    return h;
}

Ropes& Physics::ropes() {
    // Built on first use; later calls return the same object.
    if (!ropes_) ropes_ = std::make_unique<Ropes>(*this);
    return *ropes_;
}

// Frees the joint's slot but leaves the Box2D joint alone. It reads the joint's user data, so it
// has to run before DestroyJoint.
void Physics::Impl::forgetJoint(b2Joint* j) {
    uintptr_t p = j->GetUserData().pointer;
    // User data holds the slot index plus 1, and 0 means no slot. The last test makes a repeated
    // call harmless: the slot no longer points at this joint, so it can't enter the free list
    // twice.
    if (p == 0 || p > joints.size() || joints[p - 1].joint != j) return;
    joints[p - 1].joint = nullptr;
    // addJoint copies this number into the handle it returns, so it is retired before the slot can
    // be reused; otherwise an old handle could name the next joint.
    retire(joints[p - 1].gen);
    freeJoints.push_back(static_cast<uint32_t>(p - 1));
}

// Reuses the most recently freed slot, or appends one when none is free. Every joint made here
// goes through this, which keeps slot and user data in step.
JointH Physics::Impl::addJoint(b2JointDef& def) {
    uint32_t index;
    if (!freeJoints.empty()) {
        index = freeJoints.back();
        freeJoints.pop_back();
    } else {
        index = static_cast<uint32_t>(joints.size());
        joints.emplace_back();
    }
    // Slot 0 is stored as 1, keeping 0 for "no slot". It must be set before CreateJoint, which
    // copies it from the definition.
    def.userData.pointer = index + 1;
    joints[index].joint = world->CreateJoint(&def);
    return {index, joints[index].gen};
}

// A Box2D gear keeps pointers to the two joints it links, so it must go before either of them. The
// joints in the list are not destroyed here; that is left to the caller.
void Physics::Impl::destroyGearsOf(const std::vector<b2Joint*>& dying) {
    if (dying.empty()) return;
    // Gears are collected first and destroyed afterwards, because destroying a joint unlinks it
    // from the list being walked.
    std::vector<b2Joint*> gears;
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_gearJoint) continue;
        auto* g = static_cast<b2GearJoint*>(j);
        auto dies = [&](b2Joint* x) { return std::find(dying.begin(), dying.end(), x) != dying.end(); };
        if (dies(g->GetJoint1()) || dies(g->GetJoint2())) gears.push_back(j);
    }
    for (b2Joint* g : gears) {
        forgetJoint(g);
        world->DestroyJoint(g);
    }
}

JointH Physics::distance(BodyH a, BodyH b, const DistanceOpts& o) {
    Impl& m = *impl_;
    b2Body* ba = m.body(a);
    b2Body* bb = m.body(b);
    if (!pairOk(ba, bb, "distance")) return {};
    b2DistanceJointDef d;
    d.Initialize(ba, bb, o.anchorA && finite(*o.anchorA) ? m.metres(*o.anchorA) : ba->GetPosition(),
                 o.anchorB && finite(*o.anchorB) ? m.metres(*o.anchorB) : bb->GetPosition());
    // Without a usable length the joint keeps the distance Initialize measured between the
    // anchors. When both lengths are given, the one in metres wins because it is applied last.
    if (o.lengthPx && std::isfinite(*o.lengthPx)) d.length = static_cast<float>(*o.lengthPx * m.mpp);
    if (o.lengthMetres && std::isfinite(*o.lengthMetres)) d.length = static_cast<float>(*o.lengthMetres);
    // A negative length becomes 0, which then makes a pin if the joint is rigid or the shortest
    // spring if it is springy.
    d.length = std::max(d.length, 0.0f);
    const bool springy = std::isfinite(o.frequency) && o.frequency > 0;
    if (!springy && d.length < kPinBelowPx * m.mpp) {
        // Initialize has stored the anchors in each body's own frame, so they are turned back into
        // world points for the pin.
        b2RevoluteJointDef pin = pinDef(ba, bb, ba->GetWorldPoint(d.localAnchorA),
                                        bb->GetWorldPoint(d.localAnchorB), o.collideConnected);
        return m.addJoint(pin);
    }
    if (springy) {
        // Box2D keeps a rest length of at least its slop; a shorter spring pulls its anchors together.
        d.length = std::max(d.length, b2_linearSlop);
        // The widest possible range leaves the spring alone to hold the length.
        d.minLength = 0;
        d.maxLength = FLT_MAX;
        // Stiffness and damping are worked out from the masses the bodies have now; a later change
        // of mass does not update them.
        b2LinearStiffness(d.stiffness, d.damping, static_cast<float>(o.frequency),
                          static_cast<float>(orZero(o.dampingRatio)), ba, bb);
    } else {
        // Equal minimum and maximum make Box2D treat the joint as a rigid rod.
        d.minLength = d.maxLength = d.length;
        d.stiffness = d.damping = 0;
    }
    d.collideConnected = o.collideConnected;
    return m.addJoint(d);
}

JointH Physics::rope(BodyH a, BodyH b, double maxLengthPx, const RopeOpts& o) {
    Impl& m = *impl_;
    b2Body* ba = m.body(a);
    b2Body* bb = m.body(b);
    if (!pairOk(ba, bb, "rope")) return {};
    b2DistanceJointDef d;
    d.Initialize(ba, bb, o.anchorA && finite(*o.anchorA) ? m.metres(*o.anchorA) : ba->GetPosition(),
                 o.anchorB && finite(*o.anchorB) ? m.metres(*o.anchorB) : bb->GetPosition());
    // A negative length, or one that is not finite, also ends up as a pin, so the length used
    // below is finite.
    if (orZero(maxLengthPx) < kPinBelowPx) {
        b2RevoluteJointDef pin = pinDef(ba, bb, ba->GetWorldPoint(d.localAnchorA),
                                        bb->GetWorldPoint(d.localAnchorB), o.collideConnected);
        return m.addJoint(pin);
    }
    // With a minimum of 0 and no stiffness the bodies move freely while slack, and are held only
    // at the maximum length.
    d.minLength = 0;
    d.length = d.maxLength = static_cast<float>(maxLengthPx * m.mpp);
    d.stiffness = d.damping = 0;
    d.collideConnected = o.collideConnected;
    return m.addJoint(d);
}

JointH Physics::revolute(BodyH a, BodyH b, Vec2 anchorPx, const RevoluteOpts& o) {
    Impl& m = *impl_;
    b2Body* ba = m.body(a);
    b2Body* bb = m.body(b);
    if (!pairOk(ba, bb, "revolute")) return {};
    const b2Vec2 anchor = m.metres(finite(anchorPx) ? anchorPx : Vec2{});
    // The handle then names a weld: revoluteAngleDeg returns 0 for it, gear refuses it, and the
    // motor options are not used.
    if (locked(o.limit, o.lowerDeg, o.upperDeg)) {
        b2WeldJointDef w = lockDef(ba, bb, anchor, o.collideConnected);
        return m.addJoint(w);
    }
    b2RevoluteJointDef r;
    r.Initialize(ba, bb, anchor);
    double lower = orZero(o.lowerDeg), upper = orZero(o.upperDeg);
    // Box2D expects lower not above upper, so 90 to -45 becomes -45 to 90.
    if (lower > upper) std::swap(lower, upper);
    // A range of a whole turn holds nothing back, as the level data means by "0 to 360".
    r.enableLimit = o.limit && upper - lower < 360;
    r.lowerAngle = static_cast<float>(degToRad(lower));
    r.upperAngle = static_cast<float>(degToRad(upper));
    r.enableMotor = o.motor;
    r.motorSpeed = static_cast<float>(degToRad(orZero(o.speedDegPerSec)));
    // Box2D clamps the motor between minus and plus this value, so it must not be negative; the
    // sign of the speed alone sets the way it turns.
    r.maxMotorTorque = static_cast<float>(std::fabs(orZero(o.maxTorque)));
    r.collideConnected = o.collideConnected;
    return m.addJoint(r);
}

JointH Physics::prismatic(BodyH a, BodyH b, Vec2 anchorPx, Vec2 axis, const PrismaticOpts& o) {
    Impl& m = *impl_;
    b2Body* ba = m.body(a);
    b2Body* bb = m.body(b);
    if (!pairOk(ba, bb, "prismatic")) return {};
    // An axis this short gives no direction, and the division by its length below would be
    // meaningless.
    if (!finite(axis) || axis.length() < 1e-9) {
        physicsWarning("prismatic joint needs an axis of some length; no joint made");
        return {};
    }
    const b2Vec2 anchor = m.metres(finite(anchorPx) ? anchorPx : Vec2{});
    if (locked(o.limit, o.lowerPx, o.upperPx)) {
        b2WeldJointDef w = lockDef(ba, bb, anchor, o.collideConnected);
        return m.addJoint(w);
    }
    b2PrismaticJointDef p;
    // (3, 4) becomes (0.6, 0.8). The division is done in double because Box2D's own float
    // normalising leaves very short vectors as they are.
    Vec2 unit = axis / axis.length();
    p.Initialize(ba, bb, anchor, b2Vec2(static_cast<float>(unit.x), static_cast<float>(unit.y)));
    double lower = orZero(o.lowerPx), upper = orZero(o.upperPx);
    if (lower > upper) std::swap(lower, upper);
    p.enableLimit = o.limit;
    p.lowerTranslation = static_cast<float>(lower * m.mpp);
    p.upperTranslation = static_cast<float>(upper * m.mpp);
    p.enableMotor = o.motor;
    p.motorSpeed = static_cast<float>(orZero(o.speedPxPerSec) * m.mpp);
    p.maxMotorForce = static_cast<float>(std::fabs(orZero(o.maxForce)));
    p.collideConnected = o.collideConnected;
    return m.addJoint(p);
}

JointH Physics::pulley(BodyH a, BodyH b, Vec2 groundAPx, Vec2 groundBPx, Vec2 anchorAPx, Vec2 anchorBPx,
                       double ratio, bool collideConnected) {
    Impl& m = *impl_;
    b2Body* ba = m.body(a);
    b2Body* bb = m.body(b);
    if (!pairOk(ba, bb, "pulley")) return {};
    if (!finite(groundAPx) || !finite(groundBPx) || !finite(anchorAPx) || !finite(anchorBPx)) {
        physicsWarning("pulley joint has a point that is not a number; no joint made");
        return {};
    }
    // Written as a negated test so that NaN fails it too; Box2D asserts that the ratio is above
    // b2_epsilon.
    if (!(std::isfinite(ratio) && ratio > b2_epsilon)) {
        physicsWarning("pulley joint ratio " + std::to_string(ratio) + " is not above 0; using 1");
        ratio = 1;
    }
    b2PulleyJointDef p;
    // Initialize measures both rope lengths as they are now, and the joint keeps lengthA + ratio *
    // lengthB at that sum: lengths 3 and 1 with ratio 2 hold 5.
    p.Initialize(ba, bb, m.metres(groundAPx), m.metres(groundBPx), m.metres(anchorAPx), m.metres(anchorBPx),
                 static_cast<float>(ratio));
    p.collideConnected = collideConnected;
    return m.addJoint(p);
}

JointH Physics::gear(JointH joint1, JointH joint2, double ratio, bool collideConnected) {
    Impl& m = *impl_;
    b2Joint* j1 = m.joint(joint1);
    b2Joint* j2 = m.joint(joint2);
    if (!j1 || !j2 || j1 == j2 || !coupled(j1) || !coupled(j2)) {
        physicsWarning("gear joint needs two different living revolute or prismatic joints; no joint made");
        return {};
    }
    b2GearJointDef g;
    g.joint1 = j1;
    g.joint2 = j2;
    // A gear acts on the second body of each joint, so the order of the bodies given to revolute
    // or prismatic decides what it drives.
    g.bodyA = j1->GetBodyB();
    g.bodyB = j2->GetBodyB();
    // Box2D asserts that a joint's two bodies differ.
    if (g.bodyA == g.bodyB) {
        physicsWarning("gear joint: both joints move the same body; no joint made");
        return {};
    }
    // The gear keeps coordinate1 + ratio * coordinate2 constant: with ratio 2 between two hinges,
    // 10 degrees on the second turns the first by -20.
    g.ratio = static_cast<float>(orZero(ratio));
    g.collideConnected = collideConnected;
    return m.addJoint(g);
}

JointH Physics::weld(BodyH a, BodyH b, Vec2 anchorPx, const WeldOpts& o) {
    Impl& m = *impl_;
    b2Body* ba = m.body(a);
    b2Body* bb = m.body(b);
    if (!pairOk(ba, bb, "weld")) return {};
    b2WeldJointDef w;
    w.Initialize(ba, bb, m.metres(finite(anchorPx) ? anchorPx : Vec2{}));
    // The weld turns B to the given angle relative to A, not to the angle the two happen to have.
    w.referenceAngle = static_cast<float>(degToRad(orZero(o.referenceAngleDeg)));
    // Without a positive frequency, stiffness and damping stay 0 and the weld is rigid in angle.
    if (std::isfinite(o.frequency) && o.frequency > 0) {
        b2AngularStiffness(w.stiffness, w.damping, static_cast<float>(o.frequency),
                           static_cast<float>(orZero(o.dampingRatio)), ba, bb);
    }
    w.collideConnected = o.collideConnected;
    return m.addJoint(w);
}

void Physics::destroyJoint(JointH h) {
    Impl& m = *impl_;
    b2Joint* j = m.joint(h);
    if (!j) return;
    // Gears go first, then the slot, then the joint itself, since each step still reads what the
    // next one removes.
    if (coupled(j)) m.destroyGearsOf({j});
    m.forgetJoint(j);
    m.world->DestroyJoint(j);
}

bool Physics::alive(JointH h) const {
    return impl_->joint(h) != nullptr;
}

Vec2 Physics::jointReaction(JointH h) const {
    b2Joint* j = impl_->joint(h);
    if (!j) return {};
    // Box2D scales the last step's impulse by the inverse time step passed here: an impulse of 0.5
    // at 60 gives 30. The result stays in Box2D's units, not pixels.
    b2Vec2 f = j->GetReactionForce(static_cast<float>(impl_->speed));
    return {f.x, f.y};
}

double Physics::revoluteAngleDeg(JointH h) const {
    b2Joint* j = impl_->joint(h);
    // A dead handle and a joint of another type also read as 0, so 0 alone does not show that a
    // hinge is at rest angle.
    if (!j || j->GetType() != e_revoluteJoint) return 0.0;
    return radToDeg(static_cast<b2RevoluteJoint*>(j)->GetJointAngle());
}

double Physics::prismaticTranslationPx(JointH h) const {
    b2Joint* j = impl_->joint(h);
    if (!j || j->GetType() != e_prismaticJoint) return 0.0;
    // Box2D answers in metres; at 0.05 metres per pixel, 2 metres give 40 pixels.
    return static_cast<b2PrismaticJoint*>(j)->GetJointTranslation() / impl_->mpp;
}

}  // namespace rt

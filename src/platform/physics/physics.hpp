#pragma once
// The room's physics world over Box2D, spoken in game units: pixels, px per frame, degrees
// (body rotation clockwise on screen). Metres and radians stay inside this folder.
// Instances are known only by a 64-bit owner id and a kind index. Every call on a dead or empty
// handle does nothing and reads zero.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/shape.hpp"
#include "platform/util/vec2.hpp"

class b2Body;
class b2World;
struct b2Vec2;

namespace rt {

class Ropes;

enum class BodyType { Static, Dynamic, Kinematic };

// A body as kind data describes it; values go to Box2D as they are.
struct BodyDef {
    using Type = BodyType;
    Type type = Type::Dynamic;
    std::optional<MaskShape> shape;  // the body's outline; none: the instance's mask
    double density = 1;              // kg per square metre
    double friction = 0.2;
    double restitution = 0;
    double linearDamping = 0;
    double angularDamping = 0;
    bool sensor = false;
    bool fixedRotation = false;
    bool bullet = false;
    int group = 0;  // shared positive group: always collide; shared negative: never
    bool awake = true;
};

// Generation-checked handles: a stale one (destroyed, or its room reset) reads as dead, never
// dangles. Default-constructed = none; `if (h)` asks "names a body", `Physics::alive` asks "still there".
struct BodyH {
    uint32_t index = 0;
    uint32_t gen = 0;
    constexpr bool operator==(const BodyH&) const = default;
    explicit operator bool() const { return gen != 0; }
};
struct JointH {
    uint32_t index = 0;
    uint32_t gen = 0;
    constexpr bool operator==(const JointH&) const = default;
    explicit operator bool() const { return gen != 0; }
};

// Joint options. Anchors are world points in px; angles are degrees clockwise, as body rotations.
struct DistanceOpts {
    std::optional<Vec2> anchorA{}, anchorB{};  // default: the body positions
    std::optional<double> lengthPx{};          // rest length; default: the anchor distance
    std::optional<double> lengthMetres{};      // rest length in the world's own unit; before lengthPx
    double frequency = 0;                      // Hz; above 0 the joint is a spring, else rigid
    double dampingRatio = 0;
    bool collideConnected = false;
};
struct RopeOpts {
    std::optional<Vec2> anchorA{}, anchorB{};  // default: the body positions
    bool collideConnected = false;
};
struct RevoluteOpts {
    bool limit = false;  // 0 to 0 locks; a range of a full turn or more is no limit
    double lowerDeg = 0, upperDeg = 0;
    bool motor = false;
    double speedDegPerSec = 0;
    double maxTorque = 0;  // N·m
    bool collideConnected = false;
};
struct PrismaticOpts {
    bool limit = false;
    double lowerPx = 0, upperPx = 0;
    bool motor = false;  // speed 0 with a small force brakes
    double speedPxPerSec = 0;
    double maxForce = 0;  // N
    bool collideConnected = false;
};
struct WeldOpts {
    double referenceAngleDeg = 0;  // the angle of B relative to A that the weld holds
    double frequency = 0;          // Hz; 0 = rigid
    double dampingRatio = 0;
    bool collideConnected = false;
};

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // A fresh world for a room: the old one goes with all its bodies and joints, and every old handle
    // reads as dead. Unpauses. The collision matrix stays.
    void reset(Vec2 gravityMs2 = {0, 10}, double metresPerPixel = 0.1, double roomSpeed = 60);
    void setGravity(Vec2 ms2);
    Vec2 gravity() const;
    void setPaused(bool on);
    bool paused() const;
    // One frame: 1 / room speed seconds, then the contact pairs. While paused nothing moves and no
    // pair is reported.
    void step();
    double metresPerPixel() const;
    double roomSpeed() const;
    // A new room speed from now on: the step stays one frame long, and px per frame follow it.
    void setRoomSpeed(double fps);

    // Whether fixtures of two kinds collide, after the collision groups and mask bits. Without a
    // matrix only shared positive groups collide. Bodies made through world() directly have no kind:
    // they collide by groups and mask bits alone, and are never in contactPairs().
    void setCollisionMatrix(std::function<bool(int kindA, int kindB)> collides);

    // A body at the placement, its outline (def.shape, else the mask) scaled by the placement. No
    // outline (Type::None): no body.
    BodyH createBody(const BodyDef& def, uint64_t owner, int kind, const MaskShape& mask,
                     const Placement& at);
    // A body that belongs to no instance (a rope segment): it collides by groups and mask bits
    // alone, with everything else, and is never in contactPairs().
    BodyH createLooseBody(const BodyDef& def, const MaskShape& outline, const Placement& at);
    void destroyBody(BodyH h);  // its joints go with it
    bool alive(BodyH h) const;
    uint64_t owner(BodyH h) const;

    Vec2 position(BodyH h) const;                               // px
    double rotation(BodyH h) const;                             // degrees clockwise
    void setTransform(BodyH h, Vec2 px, double rotationDegCw);  // a teleport; wakes the body
    Vec2 velocity(BodyH h) const;                               // px per frame
    double speed(BodyH h) const;                                // px per frame
    void setVelocity(BodyH h, Vec2 pxPerFrame);
    double angularVelocity(BodyH h) const;  // rad/s, positive clockwise
    void setAngularVelocity(BodyH h, double radPerSec);
    void impulseAt(BodyH h, Vec2 pointPx, Vec2 impulse);  // N·s at a world point
    void localImpulse(BodyH h, Vec2 local);               // N·s along the body's own axes, at its centre
    void forceAt(BodyH h, Vec2 pointPx, Vec2 force);      // N at a world point, for this step
    void angularImpulse(BodyH h, double impulse);         // N·m·s
    void setEnabled(BodyH h, bool on);                    // a disabled body neither moves nor touches
    bool enabled(BodyH h) const;
    void setFixedRotation(BodyH h, bool on);
    void setBullet(BodyH h, bool on);
    void setType(BodyH h, BodyType type);
    double mass(BodyH h) const;  // kg
    // New fixtures for a changed scale: def.shape if the body had one, else this mask.
    void rebuildFixtures(BodyH h, const MaskShape& mask, double xscale, double yscale);
    // A change of kind in place: the new kind on every fixture, contacts filtered again.
    void refilter(BodyH h, int newKind);

    // The owner pairs whose fixtures touch this frame, each once as (smaller id, larger id), sorted:
    // begun during the step or touching after it, sensors too; disabled bodies and pairs the filter
    // rejects are left out.
    const std::vector<std::pair<uint64_t, uint64_t>>& contactPairs() const;

    // Impulses given, for tests: who got what where (off unless asked for).
    struct ImpulseRecord {
        int frame = 0;
        uint64_t owner = 0;
        Vec2 point;    // px; for a local impulse, the body's centre
        Vec2 impulse;  // world vector
        bool local = false;
    };
    void setImpulseLog(bool on, std::function<int()> clock = {}) {
        logImpulses_ = on;
        clock_ = std::move(clock);
    }
    const std::vector<ImpulseRecord>& impulseLog() const { return impulses_; }
    void clearImpulseLog() { impulses_.clear(); }

    // Joints, body A first. A joint ends with either body; destroying a dead joint does nothing.
    // A bad request (dead or equal bodies, wrong joint kinds) makes no joint.
    // Box2D 2.4.1 holds some requests poorly, so they are made as the joint they mean: a rigid
    // distance joint or rope shorter than kPinBelowPx is a revolute pin midway between its anchors
    // (a spring stays a spring, however short, and pulls its anchors together), and a
    // revolute or prismatic joint locked to the range 0 to 0 is a rigid weld at its anchor that
    // keeps the angle the two bodies have.
    static constexpr double kPinBelowPx = 1;
    JointH distance(BodyH a, BodyH b, const DistanceOpts& opts = {});
    JointH rope(BodyH a, BodyH b, double maxLengthPx, const RopeOpts& opts = {});
    JointH revolute(BodyH a, BodyH b, Vec2 anchorPx, const RevoluteOpts& opts = {});
    JointH prismatic(BodyH a, BodyH b, Vec2 anchorPx, Vec2 axis, const PrismaticOpts& opts = {});
    JointH pulley(BodyH a, BodyH b, Vec2 groundAPx, Vec2 groundBPx, Vec2 anchorAPx, Vec2 anchorBPx,
                  double ratio, bool collideConnected = false);
    // Couples two revolute or prismatic joints; it goes before either of them does.
    JointH gear(JointH joint1, JointH joint2, double ratio, bool collideConnected = false);
    JointH weld(BodyH a, BodyH b, Vec2 anchorPx, const WeldOpts& opts = {});
    void destroyJoint(JointH h);
    bool alive(JointH h) const;
    Vec2 jointReaction(JointH h) const;             // N on body B during the last step
    double revoluteAngleDeg(JointH h) const;        // B's turn relative to A, degrees clockwise
    double prismaticTranslationPx(JointH h) const;  // along the axis, px

    // Chains of jointed segments, freed with the room's world.
    Ropes& ropes();

    // For the layers built on this one (ropes, fluid).
    b2World* world();
    b2Body* rawBody(BodyH h) const;  // nullptr when dead; destroy it only through destroyBody
    b2Vec2 toMetres(Vec2 px) const;
    Vec2 toPixels(const b2Vec2& metres) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Ropes> ropes_;
    bool logImpulses_ = false;
    std::function<int()> clock_;
    std::vector<ImpulseRecord> impulses_;
};

}  // namespace rt

#pragma once
// Inside of Physics, shared by its bodies (physics.cpp) and its joints (joints.cpp).
#include <box2d/box2d.h>

#include <string>

#include "platform/physics/physics.hpp"

namespace rt {

// Box2D user data: our bodies and joints hold their slot index + 1, their fixtures the kind + 1.
inline uintptr_t tagOf(int kind) {
    return static_cast<uintptr_t>(static_cast<intptr_t>(kind) + 1);
}
inline int kindOf(b2Fixture* f) {
    return static_cast<int>(static_cast<intptr_t>(f->GetUserData().pointer) - 1);
}

void physicsWarning(const std::string& what);

struct Physics::Impl : b2ContactFilter, b2ContactListener, b2DestructionListener {
    struct BodySlot {
        b2Body* body = nullptr;
        uint32_t gen = 1;
        uint64_t owner = 0;
        int kind = 0;
        BodyDef def;
    };
    struct JointSlot {
        b2Joint* joint = nullptr;
        uint32_t gen = 1;
    };

    std::vector<BodySlot> bodies;
    std::vector<uint32_t> freeBodies;
    std::vector<JointSlot> joints;
    std::vector<uint32_t> freeJoints;
    std::function<bool(int, int)> matrix;
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begun;  // during the running step only
    std::vector<std::pair<uint64_t, uint64_t>> pairs;
    double mpp = 0.1, speed = 60;
    bool paused = false;
    std::unique_ptr<b2World> world;  // last member: goes first, while the listeners still exist

    b2Body* body(BodyH h) const {
        if (h.gen == 0 || h.index >= bodies.size() || bodies[h.index].gen != h.gen) return nullptr;
        return bodies[h.index].body;
    }
    b2Joint* joint(JointH h) const {
        if (h.gen == 0 || h.index >= joints.size() || joints[h.index].gen != h.gen) return nullptr;
        return joints[h.index].joint;
    }
    // Box2D pairs refiltered fixtures anew only at the end of the next step, so their first touch would
    // come a frame late; pairing them now lets the next step report it.
    void findNewContacts() { const_cast<b2ContactManager&>(world->GetContactManager()).FindNewContacts(); }
    // The slot of a body made by createBody; null for one made through world() directly.
    const BodySlot* slotOf(b2Body* b) const {
        uintptr_t p = b->GetUserData().pointer;
        return p != 0 && p <= bodies.size() && bodies[p - 1].body == b ? &bodies[p - 1] : nullptr;
    }
    static void retire(uint32_t& gen) { gen = gen == UINT32_MAX ? 1 : gen + 1; }
    void forgetJoint(b2Joint* j);
    JointH addJoint(b2JointDef& def);
    // Box2D crashes on a gear that outlives one of its joints, so gears go before those joints do.
    void destroyGearsOf(const std::vector<b2Joint*>& dying);

    // px per frame -> m/s.
    double velocityScale() const { return mpp * speed; }
    b2Vec2 metres(Vec2 px) const {
        return b2Vec2(static_cast<float>(px.x * mpp), static_cast<float>(px.y * mpp));
    }
    Vec2 pixels(const b2Vec2& m) const { return {m.x / mpp, m.y / mpp}; }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    void SayGoodbye(b2Joint* j) override { forgetJoint(j); }
    void SayGoodbye(b2Fixture*) override {}
};

}  // namespace rt

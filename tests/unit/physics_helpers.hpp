/*
 * Builds centred masks and body definitions, and gives each test its own physics world to put them
 * in. The body builders all go through one function that numbers the owners, and stepping advances
 * the world a frame at a time. A derived fixture that overrides SetUp must reset the world itself
 * or call this one.
 */
#pragma once
// Small builders shared by the physics tests.
#include <gtest/gtest.h>

#include "platform/physics/physics.hpp"

namespace physics_test {

inline rt::MaskShape boxMask(double half) {
    rt::MaskShape m;
    m.type = rt::MaskShape::Type::Box;
    m.box = {-half, -half, half, half};
    return m;
}
inline rt::MaskShape circleMask(double radius) {
    rt::MaskShape m;
    m.type = rt::MaskShape::Type::Circle;
    m.radius = radius;
    return m;
}
inline rt::BodyDef def(rt::BodyType type, double density = 1) {
    rt::BodyDef d;
    d.type = type;
    d.density = density;
    return d;
}

// A world without gravity unless a test gives it one; owners count up from 1.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override { phys.reset({0, 0}); }
    rt::BodyH body(rt::BodyType type, rt::Vec2 pos, const rt::MaskShape& mask = boxMask(16), int kind = 0,
                   double density = 1) {
        // Counts before use, so the first owner is 1; 0 is what a dead handle reads as its owner.
        return phys.createBody(def(type, density), ++lastOwner, kind, mask, {pos});
    }
    rt::BodyH dynamicBox(rt::Vec2 pos, int kind = 0) {
        return body(rt::BodyType::Dynamic, pos, boxMask(16), kind);
    }
    rt::BodyH staticBox(rt::Vec2 pos, int kind = 0) {
        return body(rt::BodyType::Static, pos, boxMask(16), kind);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) phys.step();
    }

    rt::Physics phys;
    uint64_t lastOwner = 0;
};

}  // namespace physics_test

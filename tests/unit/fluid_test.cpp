// The particle fluid on its own physics world: nothing is lost, nothing leaks through closed walls,
// light bodies float and heavy ones sink, a jet pushes, a heap of steel balls stops a ball, and the
// world-wide settings hold for what is made after them.
#include "platform/fluid/fluid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_helpers.hpp"

namespace {

using physics_test::boxMask;
using physics_test::circleMask;
using physics_test::def;
using rt::Fluid;

constexpr uint32_t kLiquid = Fluid::Viscous | Fluid::Tensile;

class FluidTest : public ::testing::Test {
protected:
    void SetUp() override { phys.reset({0, 10}); }

    // A fixed wall w x h px centred at (x, y).
    void wall(double x, double y, double w, double h) {
        phys.createBody(def(rt::BodyType::Static), ++owner, 0, boxMask(0.5), {{x, y}, w, h});
    }
    // A closed box whose inside is (l, t) to (r, b), walls 20 px thick.
    void closedBox(double l, double t, double r, double b) {
        wall((l + r) / 2, t - 10, r - l + 40, 20);
        wall((l + r) / 2, b + 10, r - l + 40, 20);
        wall(l - 10, (t + b) / 2, 20, b - t + 40);
        wall(r + 10, (t + b) / 2, 20, b - t + 40);
    }
    // Particles on a grid a diameter apart, filling (l, t) to (r, b).
    void fill(uint32_t flags, double l, double t, double r, double b) {
        for (double y = t + 3; y < b - 2; y += 6)
            for (double x = l + 3; x < r - 2; x += 6)
                fluid.create(flags, {x, y}, {0, 0}, rt::Colour::White, 1, 1);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            phys.step();
            fluid.step();
        }
    }
    double highestParticle() const {
        double top = 1e9;
        for (const auto& p : fluid.particles()) top = std::min(top, p.pos.y);
        return top;
    }

    rt::Physics phys;
    Fluid fluid{phys};
    uint64_t owner = 0;
};

struct Kind {
    const char* name;
    uint32_t flags;
};
const Kind kKinds[] = {{"water", Fluid::Water}, {"sticky", kLiquid}, {"powder", Fluid::Powder}};

TEST_F(FluidTest, EveryKindKeepsItsParticlesInsideClosedWallsAndSettles) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        SetUp();
        fluid.reset();
        closedBox(100, 100, 400, 400);
        // A tall block dropped from the top half, so it splashes on the floor and the walls.
        fill(k.flags, 110, 110, 390, 260);
        const int made = fluid.count();
        ASSERT_GT(made, 1000);
        steps(600);
        ASSERT_EQ(fluid.count(), made);
        double slowest = 0;
        for (const auto& p : fluid.particles()) {
            ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.y));
            EXPECT_TRUE(p.pos.x > 100 && p.pos.x < 400 && p.pos.y > 100 && p.pos.y < 400)
                << "a particle left the box at " << p.pos.x << ", " << p.pos.y;
            slowest = std::max(slowest, std::hypot(p.vel.x, p.vel.y));
        }
        EXPECT_LT(slowest, 120) << "the fluid has not come to rest (px per second)";
        // It lies at the bottom, packed about as closely as it was poured.
        EXPECT_GT(highestParticle(), 200);
    }
}

TEST_F(FluidTest, LightBodiesFloatAndHeavyOnesSink) {
    struct Case {
        double density;
        bool floats;
    };
    for (Case c : {Case{0.1, true}, Case{0.25, true}, Case{3, false}}) {
        SCOPED_TRACE(c.density);
        SetUp();
        fluid.reset();
        fluid.setDensity(0.6);
        closedBox(100, 100, 400, 400);
        fill(kLiquid, 110, 250, 390, 398);
        steps(120);
        double surface = highestParticle();
        rt::BodyH box = phys.createBody(def(rt::BodyType::Dynamic, c.density), ++owner, 0, boxMask(16),
                                        {{250, surface - 40}});
        steps(400);
        double y = phys.position(box).y;
        if (c.floats)
            EXPECT_LT(y, surface + 16) << "it sank; the surface lay at " << surface;
        else
            EXPECT_GT(y, 400 - 16 - 6) << "it did not reach the floor";
    }
}

TEST_F(FluidTest, AJetPushesALightBodyAndTheBodyPushesTheParticlesBack) {
    phys.reset({0, 0});
    rt::BodyH box = phys.createBody(def(rt::BodyType::Dynamic, 0.2), ++owner, 0, boxMask(16), {{300, 200}});
    for (int f = 0; f < 60; ++f) {
        for (int k = -2; k <= 2; ++k)
            fluid.create(Fluid::Water, {150, 200.0 + 6 * k}, {400, 0}, rt::Colour::White, 1, 1);
        steps(1);
    }
    EXPECT_GT(phys.velocity(box).x, 0.3) << "px per frame";
    EXPECT_GT(phys.position(box).x, 305);
    // No drop went through the body.
    for (const auto& p : fluid.particles()) {
        if (std::abs(p.pos.y - 200) < 14) {
            EXPECT_LT(p.pos.x, phys.position(box).x - 16 + 1);
        }
    }
}

TEST_F(FluidTest, AHeapOfSteelBallsStopsARollingCircle) {
    auto distanceRolled = [&](bool heap) {
        SetUp();
        fluid.reset();
        wall(500, 410, 1200, 20);  // the floor
        fluid.setDensity(10);
        if (heap) fill(Fluid::Powder, 400, 340, 460, 400);
        steps(60);
        rt::BodyH ball =
            phys.createBody(def(rt::BodyType::Dynamic, 0.5), ++owner, 0, circleMask(16), {{250, 384}});
        phys.setVelocity(ball, {6, 0});
        steps(240);
        return phys.position(ball).x - 250;
    };
    EXPECT_GT(distanceRolled(false), 400);
    EXPECT_LT(distanceRolled(true), 200) << "the ball went through the heap";
}

TEST_F(FluidTest, SettingsHoldForParticlesMadeAfterThem) {
    fluid.setMaxCount(3);
    fluid.setDensity(0.6);
    EXPECT_EQ(fluid.create(kLiquid, {0, 0}, {0, 0}, rt::Colour::White, 0.8, 1), 0);
    fluid.setDensity(10);
    EXPECT_EQ(fluid.create(Fluid::Powder, {10, 0}, {0, 0}, rt::Colour::White, 0.9, 1), 1);
    EXPECT_EQ(fluid.create(Fluid::Powder, {20, 0}, {0, 0}, rt::Colour::White, 0.9, 1), 2);
    EXPECT_EQ(fluid.create(Fluid::Powder, {30, 0}, {0, 0}, rt::Colour::White, 0.9, 1), -1)
        << "the world is full";
    EXPECT_NEAR(fluid.particles()[1].mass / fluid.particles()[0].mass, 10 / 0.6, 1e-9);

    // A lower limit keeps what stands; bad values change nothing or make nothing.
    fluid.setMaxCount(1);
    EXPECT_EQ(fluid.count(), 3);
    fluid.setMaxCount(100);
    fluid.setDensity(std::nan(""));
    fluid.setDensity(-1);
    EXPECT_EQ(fluid.density(), 10);
    EXPECT_EQ(fluid.create(Fluid::Water, {std::nan(""), 0}, {0, 0}, rt::Colour::White, 1, 1), -1);
    EXPECT_EQ(fluid.create(Fluid::Water, {0, 0}, {INFINITY, 0}, rt::Colour::White, 1, 1), -1);
    fluid.setMaxCount(-5);
    EXPECT_EQ(fluid.maxCount(), 0);
    fluid.setMaxCount(1 << 30);
    EXPECT_EQ(fluid.maxCount(), Fluid::kHardLimit);

    fluid.reset();
    EXPECT_EQ(fluid.count(), 0);
    EXPECT_EQ(fluid.density(), 1);
}

TEST_F(FluidTest, ABurstBornAtOnePointSpreadsWithoutBlowingUp) {
    closedBox(100, 100, 500, 400);
    fluid.setDensity(10);
    for (int k = 0; k < 100; ++k) fluid.create(Fluid::Powder, {300, 200}, {11, 0}, rt::Colour::White, 0.9, 1);
    steps(180);
    double left = 1e9, right = -1e9;
    for (const auto& p : fluid.particles()) {
        ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.y));
        EXPECT_TRUE(p.pos.x > 100 && p.pos.x < 500 && p.pos.y > 100 && p.pos.y < 400);
        left = std::min(left, p.pos.x);
        right = std::max(right, p.pos.x);
    }
    EXPECT_GT(right - left, 40) << "the balls did not spread";
}

}  // namespace

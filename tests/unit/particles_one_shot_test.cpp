// One-shot effects: what each kind makes, where it draws and what the log keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "particles_recorder.hpp"
#include "platform/particles/one_shot.hpp"

namespace rt {
namespace {

// Fires one-shot effects into a ParticleWorld and checks the particles, the layer and the log
// entry that each leaves. effect() puts its particles into one system per layer, which the tests
// look up afterwards with fx.system(). Clearing the world takes those systems away, and the next
// effect on a layer brings its system back, while the log lives on in the effects object. The
// effects object is built on the world, so the world must be declared first.
struct OneShotEffect : ::testing::Test {
    Rng rng{5};
    ParticleWorld pw{rng};
    OneShotEffects fx{pw};
};

TEST_F(OneShotEffect, EachKindMakesItsParticles) {
    struct Case {
        OneShotKind kind;
        double size;
        size_t count;
        const char* picture;
        int lifeMin, lifeMax;
        double birthSize;  // smallest birth size, grown by 0.5 + size x 0.75
    };
    // The explosion counts follow 24 + 24 x size, cut to a whole number: size 2 gives 72, and size
    // 0, raised to 0.1, gives 26.4 and so 26.
    const Case cases[] = {
        {OneShotKind::Explosion, 1, 48, "fx_disk", 15, 30, 0.4 * 1.25},
        {OneShotKind::Explosion, 2, 72, "fx_disk", 15, 30, 0.4 * 2},
        {OneShotKind::Explosion, 0, 26, "fx_disk", 15, 30, 0.4 * 0.575},  // size clamped to 0.1
        {OneShotKind::Explosion, 9, 144, "fx_disk", 15, 30, 0.4 * 4.25},  // and to 5
        {OneShotKind::Ring, 1, 1, "fx_ring", 20, 20, 0.2 * 1.25},
        {OneShotKind::Ellipse, 2, 1, "fx_ring", 20, 20, 0.2 * 2},
        {OneShotKind::Firework, 1, 30, "fx_spark", 20, 40, 0.5 * 1.25},
        {OneShotKind::Smoke, 1, 6, "fx_puff", 40, 60, 0.4 * 1.25},
        {OneShotKind::Star, 1.5, 1, "fx_star", 30, 30, 1 * 1.625},
        {OneShotKind::Flare, 0.5, 1, "fx_flare", 10, 10, 0.6 * 0.875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(OneShotEffects::name(c.kind)) + " " + std::to_string(c.size));
        // Clearing the whole world removes the layer's system too, so its handle is fetched again
        // after the effect.
        pw.clear();
        fx.effect(c.kind, 200, 300, c.size, Colour{255, 0, 0}, Layer::Above);
        SystemH s = fx.system(Layer::Above);
        ASSERT_EQ(pw.particleCount(s), c.count);
        // The count told in advance must agree with the particles really made, clamped sizes
        // included.
        EXPECT_EQ(OneShotEffects::particleCount(c.kind, c.size), static_cast<int>(c.count));
        double smallest = 1e9;
        for (const Particle& p : pw.particles(s)) {
            EXPECT_EQ(p.settings().picture.name, c.picture);
            EXPECT_GE(p.life, c.lifeMin);
            EXPECT_LE(p.life, c.lifeMax);
            EXPECT_EQ(p.birthColour(), (Colour{255, 0, 0}));
            // The point (200, 300) lies about 360.6 from the origin, so the two bounds allow some
            // 40 px of scatter either way along that line.
            EXPECT_LT(p.birthPos.length(), 400);  // near (200, 300)
            EXPECT_GT(p.birthPos.length(), 320);
            smallest = std::min(smallest, p.birthSize);
        }
        EXPECT_GE(smallest, c.birthSize - 1e-12);
        // Among several particles the smallest may miss the bottom of the range, so up to half as
        // much again is allowed: 0.5 to 0.75 for an explosion of size 1. A lone particle must
        // match its size exactly, apart from rounding.
        EXPECT_LE(smallest, c.count > 1 ? 1.5 * c.birthSize : c.birthSize + 1e-12);
    }
}

TEST_F(OneShotEffect, KindsLookAsDescribed) {
    fx.effect(OneShotKind::Explosion, 0, 0, 1, Colour::White, Layer::Above);
    for (const Particle& p : pw.particles(fx.system(Layer::Above))) {
        EXPECT_GE(p.birthSpeed, 1);
        EXPECT_LE(p.birthSpeed, 4);
    }
    pw.clear();
    fx.effect(OneShotKind::Ellipse, 0, 0, 1, Colour::White, Layer::Above);
    const ParticleTypeSettings& ring = pw.particles(fx.system(Layer::Above))[0].settings();
    EXPECT_EQ(ring.scaleX, 2 * ring.scaleY);  // a ring flattened 2:1
    pw.clear();
    fx.effect(OneShotKind::Smoke, 0, 0, 1, Colour::White, Layer::Above);
    // Ten updates stay well below the shortest smoke life of 40, so every puff is still there to
    // be compared.
    for (int i = 0; i < 10; ++i) pw.update();
    for (const Particle& p : pw.particles(fx.system(Layer::Above)))
        EXPECT_LT(p.pos.y, p.birthPos.y);  // rising
    pw.clear();
    fx.effect(OneShotKind::Flare, 0, 0, 1, Colour::White, Layer::Above);
    EXPECT_EQ(pw.particles(fx.system(Layer::Above))[0].settings().blend, Blend::Additive);
}

TEST_F(OneShotEffect, LayersDrawInFrontOfOrBehindEveryInstance) {
    fx.effect(OneShotKind::Ring, 0, 0, 1, Colour::White, Layer::Above);
    fx.effect(OneShotKind::Star, 0, 0, 1, Colour::White, Layer::Below);
    fx.effect(OneShotKind::Flare, 0, 0, 1, Colour::White, Layer::Above);
    SystemH above = fx.system(Layer::Above), below = fx.system(Layer::Below);
    ASSERT_TRUE(pw.exists(above));
    ASSERT_TRUE(pw.exists(below));
    EXPECT_NE(above, below);
    // The smaller depth is the one in front, so Above gets the large negative value and Below the
    // large positive one.
    EXPECT_EQ(pw.depth(above), -1000000);
    EXPECT_EQ(pw.depth(below), 1000000);
    // The ring and the flare share one system, because a second effect on a layer reuses the
    // system of the first.
    EXPECT_EQ(pw.particleCount(above), 2u);
    EXPECT_EQ(pw.particleCount(below), 1u);
    EXPECT_EQ(pw.systemCount(), 2u);
    EXPECT_EQ(pw.emitterCount(), 0u);  // no emitter is left behind
    test::RecordingSink sink;
    pw.draw(above, sink);
    ASSERT_EQ(sink.sprites.size(), 2u);
    // Within a layer the sprites come in the order the effects were asked for.
    EXPECT_EQ(sink.sprites[0].pic.name, "fx_ring");
    EXPECT_EQ(sink.sprites[1].pic.name, "fx_flare");
}

TEST_F(OneShotEffect, EffectsPlayOutAndGoWithTheRoom) {
    fx.effect(OneShotKind::Explosion, 10, 10, 1, Colour::White, Layer::Above);
    fx.effect(OneShotKind::Smoke, 10, 10, 1, Colour::White, Layer::Below);
    // 31 updates outlast the longest explosion life of 30 but not the shortest smoke life of 40,
    // so one layer is empty and the other still whole.
    for (int i = 0; i < 31; ++i) pw.update();
    EXPECT_EQ(pw.particleCount(fx.system(Layer::Above)), 0u);
    EXPECT_EQ(pw.particleCount(fx.system(Layer::Below)), 6u);
    pw.clear();  // room end
    // After the clear the layer has no system, and its handle tests false until another effect
    // needs it.
    EXPECT_FALSE(fx.system(Layer::Above));
    EXPECT_FALSE(fx.system(Layer::Below));
    fx.effect(OneShotKind::Firework, 0, 0, 1, Colour::White, Layer::Below);
    EXPECT_EQ(pw.particleCount(fx.system(Layer::Below)), 30u);
    EXPECT_EQ(pw.depth(fx.system(Layer::Below)), OneShotEffects::kBelowDepth);
}

TEST_F(OneShotEffect, TheLogKeepsEveryEffectAsAsked) {
    int frame = 17;
    // The clock reads frame by reference, so changing the local variable moves the time that the
    // next entry gets.
    fx.setClock([&] { return frame; });
    fx.effect(OneShotKind::Ellipse, 1, 2, 2, Colour::fromBgr(0x800080), Layer::Above);
    frame = 18;
    // Size 7 is above the limit of 5 used for drawing, which lets the log show that it stores the
    // request and not the clamped value.
    fx.effect(OneShotKind::Explosion, -3, 4.5, 7, Colour{255, 0, 0}, Layer::Below);
    const OneShotLog& log = fx.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].frame, 17);
    EXPECT_EQ(log[0].kind, OneShotKind::Ellipse);
    EXPECT_EQ(log[0].x, 1);
    EXPECT_EQ(log[0].y, 2);
    EXPECT_EQ(log[0].size, 2);
    EXPECT_EQ(log[0].colour, (Colour{128, 0, 128}));
    EXPECT_EQ(log[0].layer, Layer::Above);
    EXPECT_EQ(log[1].frame, 18);
    EXPECT_EQ(log[1].size, 7);  // as asked, not clamped
    EXPECT_EQ(log[1].layer, Layer::Below);

    pw.clear();  // a room change keeps the run's log
    EXPECT_EQ(fx.log().size(), 2u);
    // Switching the log off stops only the entries. The star is still made, as the live count of 1
    // shows.
    fx.setLogging(false);
    fx.effect(OneShotKind::Star, 0, 0, 1, Colour::White, Layer::Above);
    EXPECT_EQ(fx.log().size(), 2u);
    EXPECT_EQ(pw.liveParticles(), 1);
}

TEST_F(OneShotEffect, AnUnknownKindShowsNothing) {
    // A value outside the enumeration must make no particle, leave no log entry and count as 0.
    fx.effect(static_cast<OneShotKind>(42), 0, 0, 1, Colour::White, Layer::Above);
    EXPECT_EQ(pw.liveParticles(), 0);
    EXPECT_TRUE(fx.log().empty());
    EXPECT_EQ(OneShotEffects::particleCount(static_cast<OneShotKind>(42), 1), 0);
}

TEST_F(OneShotEffect, DefaultClockCountsParticleUpdates) {
    pw.update();
    pw.update();
    // No clock was set here, so the entry takes its frame from the two updates run so far.
    fx.effect(OneShotKind::Ring, 0, 0, 1, Colour::White, Layer::Above);
    EXPECT_EQ(fx.log().at(0).frame, 2);
}

}  // namespace
}  // namespace rt

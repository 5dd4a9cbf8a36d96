// Particle types: the settings of a fresh type, what a particle copies at birth and how each
// setting plays out over a particle's life.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/particles/particles.hpp"
#include "platform/util/geom.hpp"

namespace rt {
namespace {

// Checks the defaults of a particle type, what its setters change and how those settings shape a
// particle from birth to death. The usual path is to set up the type, create particles from it,
// step the world and read the particle back. Settings are copied at birth, so they must be made
// before create(), and later changes reach only later particles. Ages count updates, which lets
// the expected values be worked out by hand.
constexpr Colour kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

struct Fixture : ::testing::Test {
    Rng rng{7};
    ParticleWorld pw{rng};
    SystemH ps = pw.createSystem();
    TypeH pt = pw.createType();

    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. The particle is looked up afresh on each call, so it shows the
    // state after the latest step.
    const Particle& only() {
        EXPECT_EQ(pw.particleCount(ps), 1u);
        return pw.particles(ps)[0];
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) pw.update();
    }
};

using ParticleType = Fixture;

TEST_F(ParticleType, FreshTypeAndSystemHaveTheGameDefaults) {
    const ParticleTypeSettings* s = pw.settings(pt);
    // The lines below read through the pointer, so the test has to stop here if it is null.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->colourMode, ColourMode::One);
    for (Colour c : s->colours) EXPECT_EQ(c, Colour::White);
    EXPECT_EQ(s->colours[0].toBgr(), 16777215);
    EXPECT_EQ(s->alphaCount, 1);
    EXPECT_EQ(s->alphas[0], 1);
    EXPECT_EQ(s->blend, Blend::Normal);
    EXPECT_EQ(s->scaleX, 1);
    EXPECT_EQ(s->scaleY, 1);
    EXPECT_EQ(s->orientation, (ParticleRange{0, 0, 0, 0}));
    EXPECT_FALSE(s->orientationRelative);
    EXPECT_EQ(s->gravity, 0);
    EXPECT_EQ(s->speed, (ParticleRange{0, 0, 0, 0}));
    EXPECT_EQ(s->direction, (ParticleRange{0, 0, 0, 0}));
    EXPECT_EQ(s->size, (ParticleRange{1, 1, 0, 0}));
    EXPECT_FALSE(s->animated || s->stretch || s->randomFrame);
    EXPECT_EQ(pw.depth(ps), 0);

    EmitterH pe = pw.createEmitter(ps);
    const EmitterState* e = pw.emitter(pe);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->streamCount, 0);
    EXPECT_EQ(e->system, ps);
}

TEST_F(ParticleType, SettersChangeOnlyTheirOwnSetting) {
    // The arguments within a range mostly differ, so swapped minimum, maximum, increment or wiggle
    // would show up below.
    pw.setSize(pt, 0.1, 0.4, 0.01, 0.2);
    pw.setScale(pt, 4, 1);
    pw.setOrientation(pt, 0, 50, 2, 1, true);
    pw.setAlpha(pt, 0.5, 1, 0);
    pw.setBlend(pt, Blend::Additive);
    pw.setLife(pt, 15, 35);
    pw.setSpeed(pt, 3, 5, 0.5, 0.5);
    pw.setDirection(pt, 0, 360, 10, 25);
    pw.setGravity(pt, 0.2, 180);
    pw.setSprite(pt, SpriteId{3}, true, false, true);
    const ParticleTypeSettings& s = *pw.settings(pt);
    EXPECT_EQ(s.size, (ParticleRange{0.1, 0.4, 0.01, 0.2}));
    EXPECT_EQ(s.scaleX, 4);
    EXPECT_EQ(s.orientation, (ParticleRange{0, 50, 2, 1}));
    EXPECT_TRUE(s.orientationRelative);
    // The number of values passed to setAlpha() sets the count: three here, against one in a fresh
    // type.
    EXPECT_EQ(s.alphaCount, 3);
    EXPECT_EQ(s.blend, Blend::Additive);
    EXPECT_EQ(s.lifeMin, 15);
    EXPECT_EQ(s.lifeMax, 35);
    EXPECT_EQ(s.speed, (ParticleRange{3, 5, 0.5, 0.5}));
    EXPECT_EQ(s.direction, (ParticleRange{0, 360, 10, 25}));
    EXPECT_EQ(s.gravity, 0.2);
    EXPECT_EQ(s.gravityDirection, 180);
    // Nobody called setShape() so far: choosing a sprite switches the shape as well.
    EXPECT_EQ(s.shape, ParticleShape::Sprite);
    EXPECT_EQ(s.picture.id, 3);
    EXPECT_TRUE(s.animated && s.randomFrame && !s.stretch);
    // Settings left out keep what they had.
    EXPECT_EQ(s.colourMode, ColourMode::One);
    EXPECT_EQ(s.colours[0], Colour::White);
    pw.setShape(pt, ParticleShape::Disk);
    // Going back to a disk replaces the shape but leaves the size as it was set.
    EXPECT_EQ(pw.settings(pt)->shape, ParticleShape::Disk);
    EXPECT_EQ(pw.settings(pt)->size, (ParticleRange{0.1, 0.4, 0.01, 0.2}));
}

TEST_F(ParticleType, ParticlesKeepTheSettingsOfTheirBirth) {
    pw.setColour(pt, kRed);
    pw.setLife(pt, 50, 50);
    pw.create(ps, 0, 0, pt, 1);
    pw.setColour(pt, kBlue);
    pw.setLife(pt, 20, 20);
    pw.setScale(pt, 3, 3);
    pw.create(ps, 0, 0, pt, 1);
    auto ps_ = pw.particles(ps);
    ASSERT_EQ(ps_.size(), 2u);
    EXPECT_EQ(ps_[0].colour(), kRed);
    EXPECT_EQ(ps_[0].life, 50);
    // The scale was changed after the first particle's birth, so that one still has 1 while the
    // second has 3.
    EXPECT_EQ(ps_[0].settings().scaleX, 1);
    EXPECT_EQ(ps_[1].colour(), kBlue);
    EXPECT_EQ(ps_[1].life, 20);
    EXPECT_EQ(ps_[1].settings().scaleX, 3);
    // A destroyed type leaves its particles as they are.
    pw.destroyType(pt);
    steps(3);
    EXPECT_EQ(pw.particleCount(ps), 2u);
    EXPECT_EQ(pw.particles(ps)[0].colour(), kRed);
}

TEST_F(ParticleType, ThreeColoursAndAlphasBlendOverTheLife) {
    pw.setColour(pt, kRed, kGreen, kBlue);
    pw.setAlpha(pt, 0.5, 1, 0);
    pw.setLife(pt, 10, 10);
    pw.create(ps, 0, 0, pt, 1);
    struct Case {
        int age;
        Colour colour;
        double alpha;
    };
    // The middle value is reached at half the life, age 5 of 10. Age 2 is 0.4 of the way there:
    // red 255 x 0.6 = 153, green 255 x 0.4 = 102, alpha 0.5 + 0.4 x 0.5 = 0.7. Age 8 is 0.6 into
    // the second half, which leaves green 102, blue 153 and alpha 0.4. At age 10 the particle is
    // still alive.
    const Case cases[] = {
        {0, kRed, 0.5}, {2, Colour{153, 102, 0}, 0.7},  // 40 % of the way to half-life
        {5, kGreen, 1}, {8, Colour{0, 102, 153}, 0.4}, {10, kBlue, 0},
    };
    int age = 0;
    for (const Case& c : cases) {
        // The ages in the table are totals, so only the difference from the previous case is
        // stepped, and the rows must be in rising order.
        steps(c.age - age);
        age = c.age;
        const Particle& p = only();
        EXPECT_EQ(p.age, c.age);
        EXPECT_EQ(p.colour(), c.colour) << "age " << c.age;
        EXPECT_NEAR(p.alpha(), c.alpha, 1e-9) << "age " << c.age;
        EXPECT_EQ(p.birthColour(), kRed);
    }
}

TEST_F(ParticleType, TwoColoursAndTwoAlphasRunFromBirthToDeath) {
    pw.setColour(pt, kRed, kBlue);
    pw.setAlpha(pt, 1, 0);
    pw.setLife(pt, 4, 4);
    pw.create(ps, 0, 0, pt, 1);
    steps(1);
    // A quarter of the way: 255 x 0.75 = 191.25 gives 191 and 255 x 0.25 = 63.75 gives 64, so
    // channels round to the nearest whole number.
    EXPECT_EQ(only().colour(), (Colour{191, 0, 64}));
    EXPECT_DOUBLE_EQ(only().alpha(), 0.75);
    steps(3);
    EXPECT_EQ(only().colour(), kBlue);
    EXPECT_DOUBLE_EQ(only().alpha(), 0);
}

TEST_F(ParticleType, HsvRangesGiveEachParticleItsOwnColour) {
    // Value 255 and saturation 255: one channel always full, one always empty.
    pw.setColourHsv(pt, 0, 255, 255, 255, 255, 255);
    pw.setLife(pt, 10, 10);
    pw.create(ps, 0, 0, pt, 200);
    int distinct = 0;
    // A start value that no draw at full saturation and value can equal, so the first particle
    // always counts as different.
    Colour prev{1, 2, 3};
    for (const Particle& p : pw.particles(ps)) {
        Colour c = p.birthColour();
        EXPECT_EQ(std::max({c.r, c.g, c.b}), 255);
        EXPECT_EQ(std::min({c.r, c.g, c.b}), 0);
        EXPECT_EQ(p.colour(), c);  // the same all its life
        distinct += !(c == prev);
        prev = c;
    }
    // Only neighbours are compared, so this counts changes from one particle to the next and not
    // the number of different colours.
    EXPECT_GT(distinct, 150);
    // Hue 0 is red, one third of the way is green.
    TypeH fixed = pw.createType();
    // Hue runs from 0 to 255 for the full circle, so a third of it is 85. Equal ends leave no room
    // for chance.
    pw.setColourHsv(fixed, 85, 85, 255, 255, 255, 255);
    pw.clear(ps);
    pw.create(ps, 0, 0, fixed, 1);
    EXPECT_EQ(only().colour(), (Colour{0, 255, 0}));
}

TEST_F(ParticleType, MotionFollowsSpeedDirectionAndIncrements) {
    pw.setSpeed(pt, 2, 2, 0.5, 0);
    pw.setDirection(pt, 90, 90, -90, 0);  // up, then turning clockwise
    pw.setSize(pt, 1, 1, 0.25, 0);
    pw.setOrientation(pt, 10, 10, 5, 0, false);
    pw.setLife(pt, 100, 100);
    pw.create(ps, 100, 100, pt, 1);
    steps(1);
    EXPECT_NEAR(only().pos.x, 100, 1e-9);
    EXPECT_NEAR(only().pos.y, 98, 1e-9);  // 2 px up: y grows downward
    steps(1);
    // The first update moved with the birth values, 2 px at 90 degrees. The second uses the values
    // after one increment: speed 2 + 0.5 and direction 90 - 90.
    EXPECT_NEAR(only().pos.x, 102.5, 1e-9);  // direction 0 at speed 2.5
    EXPECT_NEAR(only().pos.y, 98, 1e-9);
    EXPECT_DOUBLE_EQ(only().size, 1.5);
    // Two updates have added 5 each to the starting 10, while the birth values checked below stay
    // as they were drawn.
    EXPECT_DOUBLE_EQ(only().angle, 20);
    EXPECT_DOUBLE_EQ(only().birthSpeed, 2);
    EXPECT_DOUBLE_EQ(only().birthDirection, 90);
    EXPECT_EQ(only().birthPos, (Vec2{100, 100}));
}

TEST_F(ParticleType, GravityPullsAParticleAtRest) {
    pw.setGravity(pt, 0.5, 270);
    pw.setLife(pt, 100, 100);
    pw.create(ps, 0, 0, pt, 1);
    steps(3);
    EXPECT_NEAR(only().pos.x, 0, 1e-9);
    // Each update moves first and adds gravity afterwards, so the steps are 0, 0.5 and 1 while the
    // speed already stands at 1.5. Direction 270 points down, where y grows.
    EXPECT_NEAR(only().pos.y, 1.5, 1e-9);  // 0 + 0.5 + 1
    EXPECT_NEAR(only().speed, 1.5, 1e-9);
    EXPECT_NEAR(only().direction, 270, 1e-9);
}

TEST_F(ParticleType, RelativeOrientationAddsTheDirectionOfMotion) {
    pw.setDirection(pt, 30, 30, 10, 0);
    pw.setOrientation(pt, 5, 5, 0, 0, true);
    pw.setLife(pt, 100, 100);
    pw.create(ps, 0, 0, pt, 1);
    EXPECT_DOUBLE_EQ(only().drawnAngle(), 35);
    steps(2);  // a particle at speed 0 still turns
    // Two updates turn the direction from 30 to 50, and the particle's own 5 comes on top.
    EXPECT_DOUBLE_EQ(only().drawnAngle(), 55);
    pw.setOrientation(pt, 5, 5, 0, 0, false);
    pw.create(ps, 0, 0, pt, 1);
    // The second particle was born after the switch to absolute orientation, so its direction of
    // 30 is left out.
    EXPECT_DOUBLE_EQ(pw.particles(ps)[1].drawnAngle(), 5);
}

TEST_F(ParticleType, WiggleSwingsAroundTheValueWithinItsAmplitude) {
    pw.setSpeed(pt, 3, 3, 0, 0.5);
    pw.setSize(pt, 1, 1, 0, 0.2);
    pw.setLife(pt, 100, 100);
    pw.create(ps, 0, 0, pt, 20);
    double lo = 1e9, hi = -1e9;
    // The longest period is 10 frames, so 30 frames hold at least three full swings of each
    // particle.
    for (int f = 0; f < 30; ++f) {
        for (const Particle& p : pw.particles(ps)) {
            EXPECT_GE(p.wigglePeriod, 4);
            EXPECT_LE(p.wigglePeriod, 10);
            EXPECT_LE(std::abs(p.drawnSpeed() - 3), 0.5 + 1e-9);
            EXPECT_LE(std::abs(p.drawnSize() - 1), 0.2 + 1e-9);
            lo = std::min(lo, p.drawnSpeed());
            hi = std::max(hi, p.drawnSpeed());
        }
        steps(1);
    }
    // The swing may reach 2.5 and 3.5. Coming within 0.1 of both ends shows that the amplitude is
    // really used, which the upper limits above would not notice.
    EXPECT_LT(lo, 2.6);
    EXPECT_GT(hi, 3.4);
    // The distance a particle covers follows the wiggled speed, not the bare one.
    const Particle& p = pw.particles(ps)[0];
    // The direction stays 0, so the distance from the origin is the path covered. At the bare
    // speed of 3, 30 updates would give exactly 90.
    EXPECT_GT(std::abs(p.pos.length() - 90), 1e-6);
}

}  // namespace
}  // namespace rt

// Emitters: bursts, streams, regions and the cap on live particles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/particles/particles.hpp"

namespace rt {
namespace {

// Exercises the three ways a ParticleWorld makes particles, burst(), create() and stream(), and
// checks how many appear, with what birth values, where, and under what limit. Bursts and creates
// add their particles at once, while a stream is only a setting on the emitter that takes effect
// in update(). The fixture's members are built in declaration order, so the generator must come
// before the world and the world before the handles it hands out. The generator has a fixed seed,
// which makes the statistical checks repeat exactly from run to run.
struct ParticleEmit : ::testing::Test {
    Rng rng{11};
    ParticleWorld pw{rng};
    SystemH ps = pw.createSystem();
    TypeH pt = pw.createType();
    EmitterH pe = pw.createEmitter(ps);
};

struct BurstCase {
    const char* name;
    double x1, x2, y1, y2;
    RegionShape shape;
    int n, lifeMin, lifeMax;
    Colour colour;
};

// Inside the shape of the region's box, with a little slack for rounding.
bool inside(const BurstCase& c, Vec2 p) {
    // Absolute half-sizes make reversed ranges work: 100 to 0 gives centre 50 and half-size 50.
    // Dividing the offsets by them turns each shape into its unit form, so one limit of 1 serves
    // all sizes.
    double cx = (c.x1 + c.x2) / 2, cy = (c.y1 + c.y2) / 2;
    double rx = std::abs(c.x2 - c.x1) / 2, ry = std::abs(c.y2 - c.y1) / 2;
    double dx = rx > 0 ? (p.x - cx) / rx : 0, dy = ry > 0 ? (p.y - cy) / ry : 0;
    // On an axis of zero size dx was set to 0 whatever p.x is, so the shape tests below could not
    // see a stray point. Such an axis is compared exactly instead.
    if (rx == 0 && p.x != cx) return false;
    if (ry == 0 && p.y != cy) return false;
    switch (c.shape) {
        case RegionShape::Rectangle:
            return std::abs(dx) <= 1 + 1e-9 && std::abs(dy) <= 1 + 1e-9;
        case RegionShape::Ellipse:
            return dx * dx + dy * dy <= 1 + 1e-9;
        case RegionShape::Diamond:
            return std::abs(dx) + std::abs(dy) <= 1 + 1e-9;
    }
    // Reached only by a shape outside the three cases, which then fails the check instead of
    // passing unnoticed.
    return false;
}

TEST_F(ParticleEmit, BurstMakesItsCountWithItsLifeColourAndRegion) {
    const BurstCase cases[] = {
        {"point", 50, 50, 70, 70, RegionShape::Rectangle, 35, 15, 35, Colour::fromBgr(16711680)},
        {"rectangle", 0, 100, 0, 40, RegionShape::Rectangle, 120, 10, 25, Colour{255, 0, 0}},
        {"reversed ranges", 100, 0, 40, 0, RegionShape::Rectangle, 60, 25, 10, Colour{0, 0, 0}},
        {"ellipse", 0, 100, 0, 40, RegionShape::Ellipse, 155, 20, 45, Colour{0, 255, 0}},
        {"diamond", -20, 20, 0, 80, RegionShape::Diamond, 85, 15, 25, Colour{1, 2, 3}},
    };
    // One type and one emitter serve all cases, so each case sets life, colour and region again
    // before its burst.
    for (const BurstCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the system but keeps it, so the size check below counts this case's births
        // alone.
        pw.clear(ps);
        pw.setLife(pt, c.lifeMin, c.lifeMax);
        pw.setColour(pt, c.colour);
        pw.setRegion(pe, c.x1, c.x2, c.y1, c.y2, c.shape);
        pw.burst(ps, pe, pt, c.n);
        auto parts = pw.particles(ps);
        ASSERT_EQ(parts.size(), static_cast<size_t>(c.n));
        // The reversed case passes 25 and 10, so the bounds are sorted before they are compared.
        int lo = std::min(c.lifeMin, c.lifeMax), hi = std::max(c.lifeMin, c.lifeMax);
        double xlo = 1e9, xhi = -1e9;
        for (const Particle& p : parts) {
            EXPECT_GE(p.life, lo);
            EXPECT_LE(p.life, hi);
            EXPECT_EQ(p.birthColour(), c.colour);
            EXPECT_TRUE(inside(c, p.birthPos)) << p.birthPos.x << ", " << p.birthPos.y;
            xlo = std::min(xlo, p.pos.x);
            xhi = std::max(xhi, p.pos.x);
        }
        // The births spread over the region rather than piling up at its centre.
        EXPECT_GE(xhi - xlo, 0.6 * std::abs(c.x2 - c.x1));
    }
}

TEST_F(ParticleEmit, BirthValuesFallInsideTheirRanges) {
    pw.setSpeed(pt, 5, 3, 0, 0);  // a range written high to low
    pw.setDirection(pt, 0, 360, 0, 0);
    pw.setSize(pt, 0.1, 0.4, 0, 0);
    pw.setOrientation(pt, 50, 0, 0, 0, false);
    pw.burst(ps, pe, pt, 300);
    // The extremes start at the wrong ends, so the first particle replaces them.
    double dlo = 360, dhi = 0;
    for (const Particle& p : pw.particles(ps)) {
        EXPECT_GE(p.birthSpeed, 3);
        EXPECT_LE(p.birthSpeed, 5);
        EXPECT_GE(p.birthSize, 0.1);
        EXPECT_LE(p.birthSize, 0.4);
        EXPECT_GE(p.birthAngle, 0);
        EXPECT_LE(p.birthAngle, 50);
        dlo = std::min(dlo, p.birthDirection);
        dhi = std::max(dhi, p.birthDirection);
    }
    // With 300 even draws from 0 to 360, the chance that none falls in the lowest 10 degrees is
    // about 0.0002, and the same holds for the highest 10.
    EXPECT_LT(dlo, 10);
    EXPECT_GT(dhi, 350);
}

TEST_F(ParticleEmit, BirthsAreUniformOverTheShapesArea) {
    // Uniform over the area puts a quarter of an ellipse's births inside its half-size ellipse, and
    // a quarter of a diamond's inside its half-size diamond (a uniform radius would put half there).
    for (RegionShape shape : {RegionShape::Ellipse, RegionShape::Diamond}) {
        pw.clear(ps);
        pw.setRegion(pe, -100, 100, -50, 50, shape);
        pw.burst(ps, pe, pt, 8000);
        int inner = 0;
        for (const Particle& p : pw.particles(ps)) {
            // The region is centred on the origin with half-sizes 100 and 50, so no centre has to
            // be subtracted. No update has run, so pos is still the place of birth.
            double dx = p.pos.x / 100, dy = p.pos.y / 50;
            // The radius is measured in the shape's own terms, with 1 on its edge. The point (30,
            // 15) becomes (0.3, 0.3), which is 0.42 and inner for the ellipse but 0.6 and outer
            // for the diamond.
            double r =
                shape == RegionShape::Ellipse ? std::sqrt(dx * dx + dy * dy) : std::abs(dx) + std::abs(dy);
            inner += r < 0.5;
        }
        // For 8000 births the standard deviation of this share is about 0.005, so the tolerance is
        // some four deviations wide and still far from the 0.5 of a uniform radius.
        EXPECT_NEAR(inner / 8000.0, 0.25, 0.02) << static_cast<int>(shape);
    }
}

TEST_F(ParticleEmit, FractionalCountsAddOneMoreWithTheRemainingChance) {
    struct Case {
        double n;
        // The whole part of n, written out by hand: a single call may give this count or one more.
        int floor;
    };
    const Case cases[] = {{0.7, 0}, {0.5, 0}, {2.5, 2}, {3.0, 3}, {0.05, 0}};
    const int kCalls = 4000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Starting each case from the same seed keeps its result independent of the cases before
        // it.
        rng.reseed(99);
        long total = 0;
        for (int i = 0; i < kCalls; ++i) {
            pw.clear(ps);
            pw.burst(ps, pe, pt, c.n);
            int got = static_cast<int>(pw.particleCount(ps));
            // A count of 2.5 may give 2 or 3 in one call, never 1 or 4. The mean below then checks
            // how often the extra particle comes.
            ASSERT_TRUE(got == c.floor || got == c.floor + 1) << got;
            total += got;
        }
        // The spread is widest at a fraction of one half, where the mean of 4000 calls deviates by
        // about 0.008, so 0.03 leaves ample room.
        EXPECT_NEAR(static_cast<double>(total) / kCalls, c.n, 0.03);
    }
}

TEST_F(ParticleEmit, NoCountMakesNoParticle) {
    // NaN compares false with every number, so it needs its own case: a guard that only asks
    // whether n <= 0 would let it through.
    for (double n : {0.0, -3.0, std::nan("")}) {
        pw.burst(ps, pe, pt, n);
        pw.create(ps, 1, 1, pt, n);
        pw.stream(ps, pe, pt, n);
        // A stream emits only here, so without the update a wrongly accepted stream would go
        // unseen.
        pw.update();
    }
    EXPECT_EQ(pw.particleCount(ps), 0u);
}

TEST_F(ParticleEmit, CreateAtAPointUsesNoEmitter) {
    pw.create(ps, 12, -7, pt, 4);
    ASSERT_EQ(pw.particleCount(ps), 4u);
    for (const Particle& p : pw.particles(ps)) EXPECT_EQ(p.birthPos, (Vec2{12, -7}));
}

TEST_F(ParticleEmit, StreamEmitsEveryFrameAndARepeatDoesNotStack) {
    // A life far longer than the test keeps deaths out of the counts, which can then only grow.
    pw.setLife(pt, 1000, 1000);
    pw.stream(ps, pe, pt, 5);
    EXPECT_EQ(pw.particleCount(ps), 0u);  // streams emit in the update
    std::vector<size_t> counts;
    for (int f = 0; f < 3; ++f) {
        // If repeats added up, the call before the loop and these three would give totals of 10,
        // 25 and 45 instead of 5, 10 and 15.
        pw.stream(ps, pe, pt, 5);  // the callers set it again every frame
        pw.update();
        counts.push_back(pw.particleCount(ps));
    }
    EXPECT_EQ(counts, (std::vector<size_t>{5, 10, 15}));
    EXPECT_EQ(pw.emitter(pe)->streamCount, 5);

    pw.stream(ps, pe, pt, 2);  // a new count replaces the old one
    pw.update();
    EXPECT_EQ(pw.particleCount(ps), 17u);

    pw.stream(ps, pe, pt, 0);  // ended
    pw.update();
    EXPECT_EQ(pw.particleCount(ps), 17u);
    EXPECT_EQ(pw.emitter(pe)->streamCount, 0);
}

TEST_F(ParticleEmit, StreamEndsWithItsEmitterOrSystem) {
    pw.setLife(pt, 1000, 1000);
    EmitterH other = pw.createEmitter(ps);
    pw.stream(ps, pe, pt, 3);
    pw.stream(ps, other, pt, 1);
    pw.update();
    EXPECT_EQ(pw.particleCount(ps), 4u);
    // The three particles already born stay. Only the other emitter still streams, so the count
    // goes from 4 to 5 and not to 8.
    pw.destroyEmitter(pe);
    pw.update();
    EXPECT_EQ(pw.particleCount(ps), 5u);
    // The system takes its particles and its remaining emitter along. The update that follows
    // shows that no stream outlives them.
    pw.destroySystem(ps);
    EXPECT_FALSE(pw.exists(other));
    pw.update();
    EXPECT_EQ(pw.liveParticles(), 0);
}

TEST_F(ParticleEmit, DegenerateRegionsYieldTheirFixedCoordinate) {
    struct Case {
        const char* name;
        double x1, x2, y1, y2;
        RegionShape shape;
        bool fixedX, fixedY;
    };
    const Case cases[] = {
        {"point rectangle", 3.3, 3.3, -8.1, -8.1, RegionShape::Rectangle, true, true},
        {"point ellipse", 3.3, 3.3, -8.1, -8.1, RegionShape::Ellipse, true, true},
        {"point diamond", 3.3, 3.3, -8.1, -8.1, RegionShape::Diamond, true, true},
        {"zero-width ellipse", 3.3, 3.3, 0, 40, RegionShape::Ellipse, true, false},
        {"zero-height diamond", 0, 40, -8.1, -8.1, RegionShape::Diamond, false, true},
        {"zero-width rectangle", 3.3, 3.3, 0, 40, RegionShape::Rectangle, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pw.clear(ps);
        pw.setRegion(pe, c.x1, c.x2, c.y1, c.y2, c.shape);
        pw.burst(ps, pe, pt, 50);
        ASSERT_EQ(pw.particleCount(ps), 50u);
        // These record whether any of the 50 births left the first coordinate: a fixed axis must
        // never do so, while a wide one must do so at least once.
        bool movedX = false, movedY = false;
        for (const Particle& p : pw.particles(ps)) {
            if (c.fixedX) {
                // Compared exactly, since an axis of zero size must give back the very number it
                // was set to, without rounding drift.
                EXPECT_EQ(p.birthPos.x, c.x1);
            }
            if (c.fixedY) {
                EXPECT_EQ(p.birthPos.y, c.y1);
            }
            EXPECT_GE(p.birthPos.x, std::min(c.x1, c.x2));
            EXPECT_LE(p.birthPos.x, std::max(c.x1, c.x2));
            EXPECT_GE(p.birthPos.y, std::min(c.y1, c.y2));
            EXPECT_LE(p.birthPos.y, std::max(c.y1, c.y2));
            movedX |= p.birthPos.x != c.x1;
            movedY |= p.birthPos.y != c.y1;
        }
        EXPECT_EQ(movedX, !c.fixedX);
        EXPECT_EQ(movedY, !c.fixedY);
    }
}

TEST_F(ParticleEmit, LiveParticlesAreCappedWithOneLogLine) {
    std::vector<std::string> lines;
    pw.setLog([&](const std::string& l) { lines.push_back(l); });
    SystemH second = pw.createSystem();
    pw.setLife(pt, 1000, 1000);
    pw.burst(ps, pe, pt, 15000);
    EXPECT_TRUE(lines.empty());
    // The cap counts the whole world and not one system: 15000 are live already, so 5000 of these
    // 5005 fit and the last five are dropped.
    pw.create(second, 0, 0, pt, 5005);
    EXPECT_EQ(pw.liveParticles(), ParticleWorld::kMaxLive);
    EXPECT_EQ(pw.particleCount(second), 5000u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("20000"), std::string::npos);

    pw.burst(ps, pe, pt, 1e12);  // a huge count returns at once
    // A stream that runs into the full world is cut off as well, and must not add a second log
    // line.
    pw.stream(ps, pe, pt, 50);
    pw.update();
    EXPECT_EQ(pw.liveParticles(), ParticleWorld::kMaxLive);
    EXPECT_EQ(lines.size(), 1u);

    // Room is made again as particles go.
    pw.clear(second);
    pw.stream(ps, pe, pt, 0);
    pw.burst(ps, pe, pt, 10);
    EXPECT_EQ(pw.liveParticles(), 15010);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace rt

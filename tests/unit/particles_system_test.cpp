// Particle systems: handles, lifetimes, the draw list and what a system draws.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "particles_recorder.hpp"
#include "platform/particles/particles.hpp"

namespace rt {
namespace {

using test::RecordingSink;

// Checks how systems, types and emitters live and die in a ParticleWorld, and what a system sends
// to a draw sink. Particles take a copy of their type's settings at birth, so the tests change or
// destroy a type freely between create() calls. Time moves only in update(), and draw() reports
// the state as it stands, so the order of the two decides which age is seen. The recording sink
// gathers everything until it is reset, so tests that look at single frames reset it before each
// draw.
struct ParticleSystems : ::testing::Test {
    Rng rng{3};
    ParticleWorld pw{rng};
    SystemH ps = pw.createSystem();
    TypeH pt = pw.createType();
    EmitterH pe = pw.createEmitter(ps);
    RecordingSink sink;
};

// Every call a stale or empty handle could reach.
void touchEverything(ParticleWorld& pw, SystemH s, TypeH t, EmitterH e, RecordingSink& sink) {
    pw.setDepth(s, 5);
    pw.clear(s);
    pw.destroyWhenEmpty(s);
    pw.setSize(t, 1, 2, 0, 0);
    pw.setColour(t, Colour::Black);
    pw.setColour(t, Colour::Black, Colour::Black, Colour::Black);
    pw.setColourHsv(t, 0, 255, 0, 255, 255, 255);
    pw.setAlpha(t, 0.5, 1, 0);
    pw.setLife(t, 1, 2);
    pw.setSprite(t, "fx_disk", true, true, true);
    pw.setRegion(e, 0, 10, 0, 10, RegionShape::Ellipse);
    pw.burst(s, e, t, 10);
    pw.stream(s, e, t, 10);
    pw.create(s, 0, 0, t, 10);
    pw.draw(s, sink);
    pw.createEmitter(s);
    pw.destroyEmitter(e);
    pw.destroyType(t);
    pw.destroySystem(s);
    // The closing update would bring out anything the calls above had started by mistake, such as
    // a stream or a marked system.
    pw.update();
}

TEST_F(ParticleSystems, StaleAndEmptyHandlesDoNothing) {
    pw.setLife(pt, 100, 100);
    pw.burst(ps, pe, pt, 3);
    // The handles are plain values, so these copies stay comparable after their objects are gone.
    SystemH oldS = ps;
    TypeH oldT = pt;
    EmitterH oldE = pe;
    pw.destroyEmitter(pe);
    pw.destroyType(pt);
    pw.destroySystem(ps);
    EXPECT_FALSE(pw.exists(oldS));
    EXPECT_FALSE(pw.exists(oldT));
    EXPECT_FALSE(pw.exists(oldE));
    EXPECT_EQ(pw.liveParticles(), 0);

    // New objects take the freed slots; the old handles must not reach them.
    SystemH s2 = pw.createSystem();
    TypeH t2 = pw.createType();
    EmitterH e2 = pw.createEmitter(s2);
    // The slot number is the same but the handles differ, so a handle must carry more than its
    // index. That is what keeps an old one from reaching the new object.
    EXPECT_EQ(s2.index, oldS.index);
    EXPECT_NE(s2, oldS);
    pw.setLife(t2, 100, 100);
    pw.create(s2, 1, 1, t2, 2);
    // A copy and not the pointer, since the pointer would show any change on both sides of the
    // comparison.
    const ParticleTypeSettings before = *pw.settings(t2);

    touchEverything(pw, oldS, oldT, oldE, sink);
    // Default handles, which never named an object, must be as harmless as stale ones.
    touchEverything(pw, SystemH{}, TypeH{}, EmitterH{}, sink);

    EXPECT_TRUE(pw.exists(s2));
    EXPECT_TRUE(pw.exists(t2));
    EXPECT_TRUE(pw.exists(e2));
    // If a stale handle had reached the new system, these particles would have been cleared, the
    // depth would be 5, the shortest life 1 and the region 10 wide.
    EXPECT_EQ(pw.particleCount(s2), 2u);
    EXPECT_EQ(pw.depth(s2), 0);
    EXPECT_EQ(pw.settings(t2)->lifeMin, before.lifeMin);
    EXPECT_EQ(pw.settings(t2)->colours[0], Colour::White);
    EXPECT_EQ(pw.emitter(e2)->region.xMax, 0);
    EXPECT_TRUE(sink.sprites.empty());
    EXPECT_TRUE(sink.batches.empty());
    // Lookups through a stale handle return null, so a caller has to test the pointer before using
    // it.
    EXPECT_EQ(pw.settings(oldT), nullptr);
    EXPECT_EQ(pw.emitter(oldE), nullptr);
    EXPECT_TRUE(pw.particles(oldS).empty());
}

TEST_F(ParticleSystems, ClearFreesTheRoomAndStalesEveryHandle) {
    pw.setLife(pt, 100, 100);
    pw.stream(ps, pe, pt, 4);
    pw.burst(ps, pe, pt, 10);
    SystemH other = pw.createSystem();
    pw.create(other, 0, 0, pt, 7);
    // Without an argument, clear() removes the systems, types and emitters themselves. With a
    // system handle it only empties that system.
    pw.clear();
    EXPECT_EQ(pw.liveParticles(), 0);
    EXPECT_EQ(pw.systemCount(), 0u);
    EXPECT_EQ(pw.typeCount(), 0u);
    EXPECT_EQ(pw.emitterCount(), 0u);
    EXPECT_TRUE(pw.systems().empty());
    touchEverything(pw, ps, pt, pe, sink);
    touchEverything(pw, other, pt, pe, sink);
    pw.update();  // the stream went with its emitter
    EXPECT_EQ(pw.liveParticles(), 0);
    // The next room starts afresh.
    SystemH s = pw.createSystem();
    TypeH t = pw.createType();
    pw.create(s, 0, 0, t, 2);
    EXPECT_EQ(pw.liveParticles(), 2);
    EXPECT_FALSE(pw.exists(ps));
}

TEST_F(ParticleSystems, ParticlesDrawForTheirLifeAndThenDie) {
    for (int life : {1, 5, 12}) {
        SCOPED_TRACE(life);
        pw.clear(ps);
        pw.setLife(pt, life, life);
        pw.setShape(pt, ParticleShape::Square);
        pw.create(ps, 0, 0, pt, 3);  // in a frame's handlers, before the particle update
        int drawnFrames = 0;
        // Five frames beyond the life show that the particle does not come back once it has gone.
        for (int f = 0; f < life + 5; ++f) {
            pw.update();
            sink.reset();
            pw.draw(ps, sink);
            if (!sink.batches.empty()) ++drawnFrames;
        }
        // A particle whose age equals its life is still drawn, and it goes in the update after
        // that. With life 1 it is thus seen once, after the first update.
        EXPECT_EQ(drawnFrames, life);
        EXPECT_EQ(pw.particleCount(ps), 0u);
    }
    EXPECT_EQ(pw.liveParticles(), 0);
}

TEST_F(ParticleSystems, SizeAtOrBelowZeroDrawsNothing) {
    // 0.75, 0.5, 0.25, then 0 and below: three frames drawn of a long life.
    pw.setSize(pt, 0.75, 0.75, -0.25, 0);
    pw.setLife(pt, 20, 20);
    pw.setShape(pt, ParticleShape::Disk);
    pw.create(ps, 0, 0, pt, 1);
    std::vector<bool> drawn;
    for (int f = 0; f < 6; ++f) {
        sink.reset();
        // Drawn before the update, so the first entry shows the birth size 0.75 and the fourth
        // shows 0.
        pw.draw(ps, sink);
        drawn.push_back(!sink.batches.empty());
        pw.update();
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_EQ(pw.particleCount(ps), 1u);  // invisible, but alive

    // Born at size 0 or below, or with a picture of size 0: never drawn.
    pw.clear(ps);
    pw.setSize(pt, -1, 0, 0, 0);
    pw.create(ps, 0, 0, pt, 10);
    pw.setSprite(pt, "fx_disk", false, false, false);
    pw.create(ps, 0, 0, pt, 10);
    sink.reset();
    pw.draw(ps, sink);
    EXPECT_TRUE(sink.batches.empty());
    EXPECT_TRUE(sink.sprites.empty());
}

TEST_F(ParticleSystems, DrawsInBirthOrderBatchingShapesByBlend) {
    pw.setLife(pt, 10, 10);
    pw.setShape(pt, ParticleShape::Square);
    // One type is altered between the create() calls. Each particle keeps the settings of its own
    // birth, so all five differ when drawn together.
    pw.create(ps, 1, 0, pt, 1);
    pw.setShape(pt, ParticleShape::Disk);
    pw.create(ps, 2, 0, pt, 1);
    pw.setBlend(pt, Blend::Additive);
    pw.create(ps, 3, 0, pt, 1);
    pw.setSprite(pt, SpriteId{4}, false, false, false);
    pw.setColour(pt, Colour{10, 20, 30});
    pw.setScale(pt, 2, 0.5);
    pw.create(ps, 4, 0, pt, 1);
    pw.setShape(pt, ParticleShape::Square);
    pw.create(ps, 5, 0, pt, 1);
    pw.draw(ps, sink);

    // Square and disk share a batch; the additive disk starts one; the sprite ends it.
    ASSERT_EQ(sink.batches.size(), 3u);
    EXPECT_EQ(sink.batches[0].blend, Blend::Normal);
    // A square is two triangles, 6 vertices, and a disk is sixteen, 48 vertices, so the shared
    // batch holds 54.
    EXPECT_EQ(sink.batches[0].verts.size(), 6u + 48u);
    // The first corner lies half a shape's width to the left of the particle, so pos is the centre
    // of the square.
    EXPECT_EQ(sink.batches[0].verts[0].pos.x, 1 - ParticleWorld::kShapeSize / 2);
    EXPECT_EQ(sink.batches[1].blend, Blend::Additive);
    EXPECT_EQ(sink.batches[1].verts.size(), 48u);
    EXPECT_EQ(sink.batches[1].verts[0].pos, (Vec2{3, 0}));  // the disk's centre
    // This square has the same blend as the disk before the sprite, but joining that batch would
    // draw it too early and break the birth order.
    EXPECT_EQ(sink.batches[2].verts.size(), 6u);
    ASSERT_EQ(sink.sprites.size(), 1u);
    const test::RecordedSprite& s = sink.sprites[0];
    EXPECT_EQ(s.pic.id, 4);
    EXPECT_EQ(s.x, 4);
    EXPECT_EQ(s.xs, 2);
    EXPECT_EQ(s.ys, 0.5);
    EXPECT_EQ(s.tint, (Colour{10, 20, 30}));
    EXPECT_EQ(s.blend, Blend::Additive);
    EXPECT_EQ(s.frame, 0);
}

TEST_F(ParticleSystems, SpriteFramesFollowTheFlags) {
    // Sprite 1 is given four frames and every other sprite one, which fixes the sequences expected
    // below.
    pw.setFrameCounter([](SpriteId id) { return id == 1 ? 4 : 1; });
    pw.setLife(pt, 8, 8);
    struct Case {
        const char* name;
        bool animated, stretch, random;
        std::vector<double> frames;  // of one particle at ages 0..7 (random: checked apart)
    };
    // With four frames and a life of 8, plain animation takes the age modulo 4, so age 5 shows
    // frame 1. Stretching takes age x 4 / 8, so the same age shows frame 2.
    const Case cases[] = {
        {"still", false, false, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"animated", true, false, false, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"stretched over the life", true, true, false, {0, 0, 1, 1, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pw.clear(ps);
        pw.setSprite(pt, SpriteId{1}, c.animated, c.stretch, c.random);
        pw.create(ps, 0, 0, pt, 1);
        std::vector<double> frames;
        for (int f = 0; f < 8; ++f) {
            sink.reset();
            pw.draw(ps, sink);
            // at() throws if nothing was drawn, so a missing sprite fails the test instead of
            // reading past the end.
            frames.push_back(sink.sprites.at(0).frame);
            pw.update();
        }
        EXPECT_EQ(frames, c.frames);
    }
    // Random frame: each particle keeps one frame of the picture, picked at its birth.
    pw.clear(ps);
    pw.setSprite(pt, SpriteId{1}, false, false, true);
    pw.create(ps, 0, 0, pt, 200);
    std::vector<int> seen(4, 0);
    for (const Particle& p : pw.particles(ps)) {
        ASSERT_GE(p.startFrame, 0);
        ASSERT_LT(p.startFrame, 4);
        ++seen[static_cast<size_t>(p.startFrame)];
    }
    // 200 even picks give about 50 for each frame, so a count above 20 proves that all four are in
    // use without depending on chance.
    for (int n : seen) EXPECT_GT(n, 20);
}

TEST_F(ParticleSystems, TheDrawListGivesDepthsInCreationOrder) {
    SystemH b = pw.createSystem(), c = pw.createSystem();
    pw.setDepth(b, -999999);
    pw.setDepth(c, 900000);
    pw.destroySystem(ps);
    SystemH d = pw.createSystem();  // takes the freed slot, but comes last
    // The list follows creation and leaves sorting by depth to its reader: the depths come as
    // -999999, 900000, 0.
    std::vector<SystemEntry> list = pw.systems();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].handle, b);
    EXPECT_EQ(list[0].depth, -999999);
    EXPECT_EQ(list[1].handle, c);
    EXPECT_EQ(list[1].depth, 900000);
    EXPECT_EQ(list[2].handle, d);
    EXPECT_EQ(list[2].depth, 0);
    EXPECT_LT(list[0].order, list[1].order);
    EXPECT_LT(list[1].order, list[2].order);

    // The runtime may number systems from the instances' own sequence.
    uint64_t next = 500;
    // The source is asked when a system is created, so the first one made after this line gets
    // 500.
    pw.setOrderSource([&] { return next++; });
    SystemH e = pw.createSystem();
    EXPECT_EQ(pw.systems().back().handle, e);
    EXPECT_EQ(pw.systems().back().order, 500u);
}

TEST_F(ParticleSystems, ASystemMarkedToGoLeavesWithItsLastParticle) {
    pw.setLife(pt, 3, 6);
    pw.burst(ps, pe, pt, 20);
    pw.destroyWhenEmpty(ps);
    pw.destroyType(pt);  // the particles have their own copies
    int frames = 0;
    // The limit of 100 ends the loop even if the system never goes, and the frame count below then
    // fails.
    while (pw.exists(ps) && frames < 100) {
        pw.update();
        ++frames;
    }
    EXPECT_EQ(frames, 7);  // the longest life is 6 frames; it goes in the next update
    // The emitter is never destroyed by name here: it goes with its system.
    EXPECT_FALSE(pw.exists(pe));
    EXPECT_EQ(pw.systemCount(), 0u);
    EXPECT_EQ(pw.emitterCount(), 0u);
    EXPECT_EQ(pw.typeCount(), 0u);
}

TEST_F(ParticleSystems, UpdatesRunAndDrawForEverySystemEachFrame) {
    // Nothing about an owner: every system moves once per update.
    SystemH other = pw.createSystem();
    pw.setSpeed(pt, 1, 1, 0, 0);
    pw.setLife(pt, 100, 100);
    pw.create(ps, 0, 0, pt, 1);
    pw.create(other, 0, 0, pt, 1);
    for (int i = 0; i < 4; ++i) pw.update();
    // Speed 1 in direction 0 for four updates gives x = 4. A system moved twice in an update would
    // stand at 8.
    EXPECT_DOUBLE_EQ(pw.particles(ps)[0].pos.x, 4);
    EXPECT_DOUBLE_EQ(pw.particles(other)[0].pos.x, 4);
    EXPECT_EQ(pw.updates(), 4);
}

}  // namespace
}  // namespace rt

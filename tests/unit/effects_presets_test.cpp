// Particle presets at work: earlier settings carried over on a slot, the goal burst, the stream,
// counts below one, releases, the map number's own sets and the score board's squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "effects/preset_def.hpp"
#include "effects_fixture.hpp"

namespace game::effects {
namespace {

using Presets = test::PresetWorld;
using test::gameSprites;

// Settings belong to the slot and not to one run: a preset writes only what its row names, and the
// rest stays from whatever ran there before. The order of the runs below is therefore the thing
// under test.
TEST_F(Presets, ALaterPresetTakesWhatAnEarlierOneSetOnTheSameSlot) {
    // The fire mascot's freeze puffs take the scale of its flames...
    runPreset(ctx, inst, row("part_flame"), rt::Vec2{500, 400});
    runPreset(ctx, inst, row("part_freeze"));
    // back() is the newest particle, so this one came from the freeze run. The freeze row sets no
    // scale of its own, as the fresh slot below shows with its scale of 1.
    EXPECT_EQ(particles(inst.slot1).back().settings().scaleX, 1.7);
    // ...and on a fresh slot they are unscaled, opaque and normal.
    rt::Instance fresh;
    // A new instance starts with closed slots, and a preset on a closed slot emits nothing, so the
    // slot must be opened before the run.
    openSlot(pw, fresh.slot1);
    runPreset(ctx, fresh, row("part_freeze"));
    const rt::ParticleTypeSettings& s = particles(fresh.slot1).back().settings();
    EXPECT_EQ(s.scaleX, 1);
    EXPECT_EQ(s.alphas[0], 1);
    EXPECT_EQ(s.blend, rt::Blend::Normal);
    EXPECT_EQ(pw.depth(fresh.slot1.ps), 0);

    // The flame shot's flames take the depth of its big fire once that has run.
    rt::Instance shot;
    openSlot(pw, shot.slot1);
    runPreset(ctx, shot, row("part_flame_thrower"), rt::Vec2{0, 0});
    // The first run shows that the flame thrower row brings no depth: the slot still has the 0 it
    // was opened with.
    EXPECT_EQ(pw.depth(shot.slot1.ps), 0);
    runPreset(ctx, shot, row("part_big_fire"), rt::Vec2{0, 0});
    // The same row runs a second time, now after the big fire. It must not put the depth back to
    // 0, so the big fire's -999999 stays.
    runPreset(ctx, shot, row("part_flame_thrower"), rt::Vec2{0, 0});
    EXPECT_EQ(pw.depth(shot.slot1.ps), -999999);

    // The triangle's goal burst sets no depth, the square's does.
    runPreset(ctx, fresh, row("part_triangle"));
    // This slot has run only the freeze and the triangle, so a depth of 0 means that neither of
    // them changed it.
    EXPECT_EQ(pw.depth(fresh.slot1.ps), 0);
}

// The two slots hold separate particle systems. A run on slot 2 must neither add to slot 1 nor
// change the type its living particles use.
TEST_F(Presets, AClosingBurstOnSlot2LeavesTheGoalBurstAsItIs) {
    runPreset(ctx, inst, row("part_square"));
    // The particles are copied by value, so the comparison below does not read the same storage
    // twice.
    std::vector<rt::Particle> before(particles(inst.slot1).begin(), particles(inst.slot1).end());
    runPreset(ctx, inst, row("part_square_end", 2));
    // This has to stop the test on failure, because the loop below indexes slot 1 by the size of
    // the copy.
    ASSERT_EQ(particles(inst.slot1).size(), 35u);
    EXPECT_EQ(particles(inst.slot2).size(), 3u);
    for (size_t i = 0; i < before.size(); ++i) {
        const rt::Particle& p = particles(inst.slot1)[i];
        EXPECT_EQ(p.type, before[i].type) << "same settings";
        EXPECT_EQ(p.birthPos, before[i].birthPos);
    }
    EXPECT_EQ(pw.depth(inst.slot1.ps), 20);
}

TEST_F(Presets, ASquareGoalThrowsBlueParticlesThatGrowBrightAndFade) {
    runPreset(ctx, inst, row("part_square"));
    ASSERT_EQ(particles(inst.slot1).size(), 35u);
    std::set<int> quadrants;
    // At birth all particles share one point, which would count as a single quadrant. Three
    // updates carry them apart before the directions are read.
    for (int f = 0; f < 3; ++f) pw.update();
    for (const rt::Particle& p : particles(inst.slot1)) {
        EXPECT_EQ(p.birthPos, (rt::Vec2{500, 400}));
        // Right of the centre adds 2 and below it adds 1, giving 0 to 3. A particle at (510, 390)
        // gives 2, and all four values must turn up.
        quadrants.insert((p.pos.x > 500) * 2 + (p.pos.y > 400));
        // The three alphas are the start, middle and end of a particle's life: from 0.5 up to 1
        // and then down to 0.
        EXPECT_NEAR(p.settings().alphas[0], 0.5, 1e-12);
        EXPECT_NEAR(p.settings().alphas[1], 1, 1e-12);
        EXPECT_NEAR(p.settings().alphas[2], 0, 1e-12);
    }
    EXPECT_EQ(quadrants.size(), 4u) << "out in all directions";
    // With the three updates above, this makes 38 since the burst.
    for (int f = 0; f < 35; ++f) pw.update();
    EXPECT_EQ(particles(inst.slot1).size(), 0u) << "gone within 35 frames";
}

TEST_F(Presets, TheMenuBuyStreamFlowsOnWithoutStacking) {
    const PresetDef& d = row("part_menu_buy");
    runPreset(ctx, inst, d);
    pw.update();
    // One update of the stream gives 50 particles, which is the measure for the totals below.
    EXPECT_EQ(particles(inst.slot1).size(), 50u);
    // Run again every frame, as its callers do: the same flow.
    for (int f = 0; f < 4; ++f) {
        runPreset(ctx, inst, d);
        // The second run within one frame must not add a second stream. If it did, the total below
        // would pass 250.
        runPreset(ctx, inst, d);
        pw.update();
    }
    // Five updates so far at 50 each make 250, although the preset has been run nine times.
    EXPECT_EQ(particles(inst.slot1).size(), 250u);
    // Run once, it goes on by itself.
    for (int f = 0; f < 5; ++f) pw.update();
    EXPECT_GT(particles(inst.slot1).size(), 250u);
    for (const rt::Particle& p : particles(inst.slot1)) {
        EXPECT_EQ(p.birthDirection, 0) << "to the right";
        // The gain is linear in age: a particle four frames old moves 2.8 faster than at its
        // birth.
        EXPECT_NEAR(p.speed, p.birthSpeed + 0.7 * p.age, 1e-9) << "speeds up by 0.7 a frame";
    }
    // The release takes the emitter along with the particles. If the emitter stayed, the next
    // update would fill the count again.
    releaseSlot(pw, inst.slot1);
    pw.update();
    EXPECT_EQ(pw.liveParticles(), 0);
    EXPECT_EQ(pw.emitterCount(), 1u) << "only slot 2's emitter is left";
}

// A count below one works as a chance: each call adds one particle or none, and the average over
// many calls comes near the count.
TEST_F(Presets, FractionalCountsGiveAtMostOneParticlePerCall) {
    for (const char* name : {"part_stinky", "part_bonus_stinky"}) {
        SCOPED_TRACE(name);
        const PresetDef& d = row(name);
        int total = 0;
        const int calls = 2000;
        for (int i = 0; i < calls; ++i) {
            size_t before = particles(inst.slot1).size();
            runPreset(ctx, inst, d);
            size_t added = particles(inst.slot1).size() - before;
            EXPECT_LE(added, 1u);
            total += static_cast<int>(added);
            // Only the particles of this system go and the slot stays open, so the 2000 calls do
            // not pile up.
            pw.clear(inst.slot1.ps);
        }
        // About count x calls (seeded, so the same figure every run).
        EXPECT_NEAR(total, d.count * calls, 0.1 * calls);
    }
}

// A release must touch its own slot only and be harmless when repeated. The world's totals of
// systems, types and emitters show whether anything else was freed.
TEST_F(Presets, ReleasingTwiceOrNeverOpenedChangesNothing) {
    rt::Instance other;
    openSlot(pw, other.slot1);
    runPreset(ctx, other, row("part_square"));
    runPreset(ctx, inst, row("part_square"));
    runPreset(ctx, inst, row("part_square_end", 2));
    EXPECT_EQ(pw.liveParticles(), 35 + 35 + 3);

    // Released while its particles live: they go at once.
    releaseSlot(pw, inst.slot1);
    EXPECT_FALSE(slotLive(pw, inst.slot1));
    EXPECT_EQ(pw.liveParticles(), 35 + 3);
    // The totals are taken after the first true release, so the three empty releases that follow
    // must leave them unchanged.
    size_t systems = pw.systemCount(), types = pw.typeCount(), emitters = pw.emitterCount();
    releaseSlot(pw, inst.slot1);
    rt::Instance never;
    releaseSlot(pw, never.slot1);
    releaseSlot(pw, never.slot2);
    EXPECT_EQ(pw.systemCount(), systems);
    EXPECT_EQ(pw.typeCount(), types);
    EXPECT_EQ(pw.emitterCount(), emitters);
    EXPECT_EQ(pw.liveParticles(), 35 + 3);
    EXPECT_TRUE(slotLive(pw, inst.slot2));
    EXPECT_TRUE(slotLive(pw, other.slot1));

    // A preset after the release, or on a slot never opened, emits nothing.
    runPreset(ctx, inst, row("part_square"));
    runPreset(ctx, never, row("part_square"));
    runPreset(ctx, never, row("part_square_end", 2));
    EXPECT_EQ(pw.liveParticles(), 35 + 3);
    EXPECT_EQ(pw.systemCount(), systems);
}

// When the whole world is cleared, the instance still holds its old handles. These must read as
// closed and must not match whatever later takes the same places.
TEST_F(Presets, SlotsWhoseParticlesWentWithTheRoomReadClosed) {
    runPreset(ctx, inst, row("part_square"));
    pw.clear();  // the room ends
    EXPECT_FALSE(slotLive(pw, inst.slot1));
    EXPECT_FALSE(slotLive(pw, inst.slot2));
    runPreset(ctx, inst, row("part_square"));
    EXPECT_EQ(pw.liveParticles(), 0);
    // New objects reuse the freed places; the old handles must not reach them.
    rt::Instance next;
    openSlot(pw, next.slot1);
    // The handles in inst are stale here. Releasing through them must not free the system that
    // next has just opened.
    releaseSlot(pw, inst.slot1);
    EXPECT_TRUE(slotLive(pw, next.slot1));
    openSlot(pw, inst.slot1);
    runPreset(ctx, inst, row("part_square"));
    // Both slots are open again, and the 35 particles of the burst must land in the one it was run
    // on.
    EXPECT_EQ(pw.particleCount(inst.slot1.ps), 35u);
    EXPECT_EQ(pw.particleCount(next.slot1.ps), 0u);
}

TEST_F(Presets, OpeningAnOpenSlotAgainReleasesTheFirstSet) {
    runPreset(ctx, inst, row("part_menu_buy"));
    // Opening replaces the handles in the slot, so the old set has to be released first; otherwise
    // its stream would run on with nothing left to stop it.
    openSlot(pw, inst.slot1);
    pw.update();
    EXPECT_EQ(pw.liveParticles(), 0) << "the first set's stream went with it";
    // One system for each of the instance's two slots, so the replaced set has not stayed behind.
    EXPECT_EQ(pw.systemCount(), 2u);
}

TEST_F(Presets, MapNumberUsesAFreshSetPerCallAndLeavesNothingBehind) {
    // Slot 2 is closed first, so that the totals below count only what the map number makes on
    // slot 1.
    releaseSlot(pw, inst.slot2);
    // The handles are copied because mapNumber puts new ones into the slot, and the old ones are
    // needed to check that their set is gone.
    rt::EffectSlot opened = inst.slot1;
    mapNumber(ctx, inst);
    EXPECT_FALSE(pw.exists(opened.ps)) << "the empty set opened at creation goes at once";
    EXPECT_FALSE(pw.exists(opened.pt));
    EXPECT_EQ(pw.systemCount(), 1u);
    EXPECT_EQ(pw.depth(inst.slot1.ps), 3);
    std::set<rt::ParticleShape> shapes;
    for (int call = 0; call < 60; ++call) {
        rt::SystemH s = inst.slot1.ps;
        // Pass 0 examines the call made above the loop, so 60 calls are examined in all. It has no
        // earlier system to compare with and uses the null handle instead.
        if (call > 0) mapNumber(ctx, inst);
        EXPECT_EQ(pw.particleCount(inst.slot1.ps), 2u);
        EXPECT_NE(inst.slot1.ps, call > 0 ? s : rt::SystemH{});
        const auto& ps = particles(inst.slot1);
        EXPECT_EQ(ps[0].settings().shape, ps[1].settings().shape) << "a call's two keep its shape";
        shapes.insert(ps[0].settings().shape);
        EXPECT_EQ(pw.typeCount(), 1u) << "only the current type is kept";
        pw.update();
    }
    EXPECT_EQ(shapes, (std::set<rt::ParticleShape>{rt::ParticleShape::Disk, rt::ParticleShape::Square}));
    EXPECT_GT(pw.systemCount(), 1u) << "earlier sets live on with their particles";
    releaseSlot(pw, inst.slot1);
    // The release removed the current set at once. The earlier sets are no longer held by any slot
    // and must vanish by themselves when their particles die.
    for (int f = 0; f < 91; ++f) pw.update();
    EXPECT_EQ(pw.systemCount(), 0u);
    EXPECT_EQ(pw.typeCount(), 0u);
    EXPECT_EQ(pw.emitterCount(), 0u);
    EXPECT_EQ(pw.liveParticles(), 0);

    // On a closed slot it opens nothing.
    mapNumber(ctx, inst);
    EXPECT_EQ(pw.systemCount(), 0u);
}

TEST_F(Presets, FlyingSquaresPutOneParticleOnEachSlot) {
    flyingSquares(ctx, inst);
    ASSERT_EQ(particles(inst.slot1).size(), 1u);
    ASSERT_EQ(particles(inst.slot2).size(), 1u);
    EXPECT_EQ(gameSprites().get(particles(inst.slot1)[0].settings().picture.id).name, "spr_part_square");
    EXPECT_EQ(gameSprites().get(particles(inst.slot2)[0].settings().picture.id).name, "spr_part_circle");
    EXPECT_LE(particles(inst.slot2)[0].birthSpeed, 8);
    // With slot 2 closed, slot 1 still gets its square.
    releaseSlot(pw, inst.slot2);
    flyingSquares(ctx, inst);
    // No update has run since the first call, so its square is still alive and the second one
    // makes two.
    EXPECT_EQ(particles(inst.slot1).size(), 2u);
}

TEST_F(Presets, TrailsStayWhereTheyAreBornAndFadeIn) {
    for (const char* name : {"part_laser", "part_canon_ball"}) {
        SCOPED_TRACE(name);
        // The laser's particles are removed before the cannon ball's turn, so each pass checks
        // only its own preset.
        pw.clear(inst.slot1.ps);
        runPreset(ctx, inst, row(name));
        for (int f = 0; f < 40; ++f) pw.update();
        // Without this check a preset that emitted nothing would pass, as the loop below would
        // have nothing to look at.
        ASSERT_FALSE(particles(inst.slot1).empty());
        for (const rt::Particle& p : particles(inst.slot1)) {
            EXPECT_EQ(p.pos, p.birthPos);
            EXPECT_GT(p.alpha(), 0.1);
        }
    }
}

TEST_F(Presets, AMissingPictureIsNamedOnceAndDrawsByName) {
    rt::SpriteSet empty;
    // This context shares the fixture's world and random source but knows no sprites. Its messages
    // go into the fixture's logs.
    PresetContext bare{pw, rng, &empty, [this](const std::string& l) { logs.push_back(l); }};
    PresetDef d = row("part_square");
    d.picture.sprite = "spr_part_nowhere";
    runPreset(bare, inst, d);
    runPreset(bare, inst, d);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("spr_part_nowhere"), std::string::npos);
    EXPECT_NE(logs[0].find("assets/sprites.json"), std::string::npos);
    EXPECT_EQ(particles(inst.slot1).back().settings().picture.name, "spr_part_nowhere");
    // Two runs of 35 each: a missing picture is reported but does not hold back the particles.
    EXPECT_EQ(particles(inst.slot1).size(), 70u);
}

}  // namespace
}  // namespace game::effects

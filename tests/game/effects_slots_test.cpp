// Effect slots in a running game: presets by their game names, release as another instance, the
// room's end, and the fixture rooms that show every preset.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "common/kinds.hpp"
#include "common/services.hpp"
#include "effects/preset_def.hpp"
#include "platform/gfx/draw_log.hpp"
#include "support/harness.hpp"

namespace {

// Opens both slots at creation, like the game's effect owners; releases them at room end.
struct Owner : rt::Instance {
    // Runs during g.room(), so a test can fire a preset straight afterwards without running a
    // frame first.
    void onCreate() override {
        game::partStart(*this);
        game::partStart2(*this);
    }
    void onRoomEnd() override {
        game::partEnd(*this);
        game::partEnd2(*this);
    }
};
// Opens its slot and never releases it.
struct Careless : rt::Instance {
    // With no room-end handler, its slot is still open when the room goes, which leaves the
    // release to the room change itself.
    void onCreate() override { game::partStart(*this); }
};

// The keeper shares the careless owner's class and differs in being persistent: it outlives its
// room while still holding a slot it never closed.
void kinds(rt::Registry& r) {
    r.kind<Owner>("fx_owner");
    r.kind<Careless>("fx_careless");
    rt::KindData keep;
    keep.persistent = true;
    r.kind<Careless>("fx_keeper").data(keep);
}

TEST(EffectSlots, PresetsByNameBurstInTheGameAndDraw) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("fx_owner", 300, 200));
    rt::Instance& o = *g.first("fx_owner");
    EXPECT_TRUE(game::slot1Open(o));
    EXPECT_TRUE(game::slot2Open(o));
    game::partSquare(o);
    game::partSquareEnd(o);
    game::partBigFire(o, 100, 100);  // around the point given, not the caller
    // partSquare alone makes 35 particles in slot 1, as the keeper test below also counts, so the
    // other 9 come from the calls after it.
    EXPECT_EQ(g.game().particles().particleCount(o.slot1.ps), 35u + 9u);
    EXPECT_EQ(g.game().particles().particleCount(o.slot2.ps), 3u);
    // Skipping 35 relies on partSquare having been called first. The owner stands at x = 300, so a
    // burst wrongly placed around the caller would miss 100 by about 200 px, far outside the 33 px
    // allowed.
    for (const rt::Particle& p : g.game().particles().particles(o.slot1.ps).subspan(35))
        EXPECT_LT(std::abs(p.birthPos.x - 100), 33);
    g.run(1);
    EXPECT_GT(g.draws().count(rt::DrawKind::Sprite, "spr_part_square"), 0);
    EXPECT_GT(g.draws().count(rt::DrawKind::Sprite, "spr_part_glow"), 0);
    // Compared with the live count rather than a fixed 47, so a particle that dies during the
    // frame does not upset the sum.
    EXPECT_EQ(g.draws().count(rt::DrawKind::Sprite, "spr_part_square") +
                  g.draws().count(rt::DrawKind::Sprite, "spr_part_glow"),
              static_cast<int>(g.game().particles().liveParticles()))
        << "every live particle drawn once, none as a labelled box";
}

TEST(EffectSlots, AnotherInstanceReleasesTheSlotByRunningAsIt) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t")
               .place("fx_owner", 100, 100)
               .place("fx_owner", 200, 100)
               .place("fx_careless", 0, 0));
    // The body runs once for each of the two owners, and the count after it is the total over both
    // their slots.
    rt::with(rt::KindRef::named("fx_owner"), [](rt::Instance& i) { game::partTap(i); });
    EXPECT_EQ(g.game().particles().liveParticles(), 4);
    rt::with(rt::KindRef::named("fx_owner"), [](rt::Instance& i) { game::partEnd(i); });
    EXPECT_EQ(g.game().particles().liveParticles(), 0);
    rt::with(rt::KindRef::named("fx_owner"), [](rt::Instance& i) {
        EXPECT_FALSE(game::slot1Open(i));
        EXPECT_TRUE(game::slot2Open(i));
        game::partEnd(i);  // twice: nothing
        game::partTap(i);  // on the released slot: nothing
    });
    EXPECT_EQ(g.game().particles().liveParticles(), 0);
    // The releases above were run as fx_owner instances, so a slot held by another kind has to
    // stay open.
    EXPECT_TRUE(game::slot1Open(*g.first("fx_careless")));
}

TEST(EffectSlots, TheRoomsEndReleasesEverySlotAndLeftOpenOnesReadClosed) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("first").place("fx_owner", 100, 100).place("fx_careless", 0, 0));
    // Made while the first room runs, since the test needs it to live on into the second room and
    // be found there again.
    rt::Instance& keeper = rt::create(rt::KindRef::named("fx_keeper"), 50, 50);
    game::partMenuBuy(*g.first("fx_careless"));
    game::partMenuBuy(keeper);
    // Particles must be alive and the keeper's slot open before the change, or the zeroes expected
    // afterwards would prove nothing.
    g.run(2);
    EXPECT_GT(g.game().particles().liveParticles(), 0);
    EXPECT_TRUE(game::slot1Open(keeper));

    g.room(test::RoomBuilder("second"));
    EXPECT_EQ(g.roomName(), "second");
    EXPECT_EQ(g.count("fx_keeper"), 1);
    EXPECT_EQ(g.game().particles().systemCount(), 0u) << "released, whether or not their owners did";
    EXPECT_EQ(g.game().particles().liveParticles(), 0);
    rt::Instance& kept = *g.first("fx_keeper");
    EXPECT_FALSE(game::slot1Open(kept)) << "its objects went with the room";
    // Both calls act on a slot that reads closed and must do nothing: no particles now, and none
    // saved up for when the slot opens again.
    game::partSquare(kept);
    game::partEnd(kept);
    g.run(1);
    EXPECT_EQ(g.game().particles().liveParticles(), 0) << "no stream carried over";
    game::partStart(kept);
    game::partSquare(kept);
    // Exactly 35, one burst. Had the call on the closed slot been kept for later, this would read
    // 70.
    EXPECT_EQ(g.game().particles().liveParticles(), 35);
}

TEST(EffectSlots, ThePartTesterReleasesASlotItNeverOpened) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("first").place("part_tester", 10, 10).place("fx_owner", 100, 100));
    EXPECT_FALSE(game::slot1Open(*g.first("part_tester")));
    game::partSquare(*g.first("fx_owner"));
    // The fx_owner's burst shows that particles work in this room while the part_tester's own slot
    // is closed.
    g.run(1);
    EXPECT_EQ(g.game().particles().liveParticles(), 35);
    g.room(test::RoomBuilder("second"));
    EXPECT_EQ(g.roomName(), "second");
    // The log has to stay empty across the room change, so releasing a closed slot may not even be
    // reported as a problem.
    EXPECT_TRUE(g.debugLog().empty());
}

TEST(EffectSlots, TheFixtureRoomsShowEveryPresetWithItsPictures) {
    // Filled by both rooms and checked after the loop, so a preset may stand in either one.
    std::set<std::string> shown;
    // The bursts side by side, and apart from them what covers the whole screen.
    for (const char* room : {"effects_presets", "effects_screen"}) {
        SCOPED_TRACE(room);
        test::TestGame g;
        std::string err;
        // The result is dereferenced on the lines below, so a room that fails to load must end the
        // test here, with the loader's message.
        auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/" + room + ".json", err);
        ASSERT_TRUE(def) << err;
        ASSERT_TRUE(g.game().startWith(*def, err)) << err;
        // Reads the preset's name from each placed instance's own field, so the set follows the
        // room files and needs no list in the test.
        for (rt::Instance* i : g.game().world().all(game::kind::dev_effects))
            shown.insert(i->kind->field("preset")->get(*i).text());
        g.run(40);
        EXPECT_GT(g.game().particles().liveParticles(), 500);
        for (const auto& line : g.debugLog()) ADD_FAILURE() << line;
        // A sprite record marked as fallback means its picture was missing. Checking the records
        // one by one lets the failure name the picture.
        for (const auto& r : g.draws().records())
            EXPECT_FALSE(r.what == rt::DrawKind::Sprite && r.fallback) << r.name << " drew the labelled box";
        if (std::string(room) == "effects_presets") {
            EXPECT_GT(g.draws().count(rt::DrawKind::Line), 0) << "the bolts";
        }
    }
    // Goes through the program's own list of presets, so a preset added there fails this test
    // until one of the two rooms shows it.
    for (std::string_view n : game::effects::presetFunctionNames())
        EXPECT_TRUE(shown.count(std::string(n))) << n << " is in no fixture room";
    EXPECT_TRUE(shown.count("draw_lightning"));
    EXPECT_TRUE(shown.count("draw_rope"));
}

}  // namespace

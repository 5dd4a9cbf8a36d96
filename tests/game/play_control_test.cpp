// The level controller: its creation (furniture, resets, start counts, background), the level clock,
// the idle counter and the tap count, the end rule over every shape form, the score floor and line,
// the mascot table and the spawn schedule.
#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "platform/gfx/draw_log.hpp"
#include "play/control.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

game::Control& control(test::TestGame& g) {
    return g.the<game::Control>("control");
}

TEST(Control, CreationMakesTheFurnitureResetsTheLevelAndTakesTheStartCounts) {
    test::TestGame g;
    // Placement order is the point here: the controller comes after two blocks and the circle but
    // before the last block. When it counts, that last block does not exist yet, so squares is 2
    // and not 3.
    g.room(flatRoom()
               .place("block", 100, 100)
               .place("block", 200, 100)
               .place("circle", 300, 100)
               .place("control", 980, 740)
               .place("block", 400, 100));
    auto& G = g.globals();
    EXPECT_EQ(G.squares, 2) << "counted at the controller's creation";
    EXPECT_EQ(G.circles, 1);
    EXPECT_EQ(G.triangles, 0);
    EXPECT_EQ(G.block_score_bonus, 1);
    EXPECT_EQ(G.can_move, 1);
    EXPECT_EQ(G.lock, "none");
    EXPECT_EQ(g.game().roomSpeed(), 60);
    for (const char* k : {"mouse", "pull_sign", "many", "screen_shake_keeper"}) EXPECT_EQ(g.count(k), 1) << k;
    rt::Instance* keeper = g.first("screen_shake_keeper");
    EXPECT_EQ(keeper->x, 512);
    EXPECT_EQ(keeper->y, 384);
    EXPECT_EQ(g.first("pull_sign")->x, 30);
    EXPECT_EQ(g.first("many")->x, 95);
}

TEST(Control, TheSavedBackgroundChoosesThePicture) {
    struct Case {
        const char* save;
        const char* mapa;
        int picture;
    } cases[] = {{"", "BASIC", 0},
                 {"[BACKGROUND]\nMAPS=\"KRATA\"\n", "KRATA", 14},
                 {"[BACKGROUND]\nMAPS=\"TABLICA\"\n", "TABLICA", 6},
                 {"[BACKGROUND]\nMAPS=\"NO SUCH\"\n", "NO SUCH", 9}};
    for (const Case& c : cases) {
        test::TestGame g;
        g.saveFile(c.save);
        // The room's own picture, 9, stays for a choice the table does not know.
        rt::RoomDef def = flatRoom().place("block", 100, 100).place("control", 980, 740).def();
        // 9 differs from the pictures of the rows the table knows (0, 14 and 6), so finding it in
        // the last row proves the picture was left alone.
        def.bgPicture = 9;
        std::string err;
        ASSERT_TRUE(g.game().startWith(def, err)) << err;
        const rt::RoomDef& room = g.game().room();
        EXPECT_EQ(room.bgPicture, c.picture) << c.save;
        EXPECT_EQ(room.bgScale, 2);
        EXPECT_FALSE(room.bgFill);
        EXPECT_EQ(g.the<game::Control>("control").mapa, c.mapa);
    }
}

TEST(Control, TheLevelClockCarriesAndStopsAtTheScoreBoard) {
    test::TestGame g;
    begin(g,
          flatRoom().place("block", 100, 100).place("control", 980, 740));  // the clock waits for the flash
    // 3600 frames are one minute at 60 frames a second. With the one step made before the flash,
    // the clock has taken 3601 steps: 1 minute, 0 seconds and 1 frame left over in czas.
    g.run(60 * 60);
    EXPECT_EQ(g.globals().minuty, 1);
    EXPECT_EQ(g.globals().sekundy, 0);
    // Its first step came in the level's first frame, before the white flash held it.
    EXPECT_EQ(control(g).czas, 1);
    // 90 more steps take czas from 1 to 91, which carries one second and leaves 31.
    g.run(90);
    EXPECT_EQ(g.globals().sekundy, 1);
    g.first("block")->destroy();
    // The frame in which the last shape is found gone still counts, so czas goes from 31 to 32;
    // the other 199 frames add nothing.
    g.run(200);
    EXPECT_EQ(g.count("point_counter"), 1);
    EXPECT_EQ(g.globals().sekundy, 1) << "the clock stops with the score board";
    EXPECT_EQ(control(g).czas, 32);
}

TEST(Control, TapsAndTheIdleCounter) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 100, 100).place("control", 980, 740));
    // f is the first frame the next run plays. Its 25 frames reach f + 24 and so take in both taps
    // and the start of the hold at f + 20: three presses, with the held frames after that adding
    // none.
    int f = g.frame() + 1;
    g.script()
        .tap(f, {500, 500})
        .tap(f + 10, {30, 110})
        .hold(f + 20, {600, 600}, f + 80)
        .release(f + 81, {600, 600});
    g.run(25);
    EXPECT_EQ(g.globals().tap, 3) << "every press counts, one on a sign too";
    // 56 more frames end at f + 80, the last held frame. The release at f + 81 is already the
    // first idle frame, so the 100 frames after this give exactly 100.
    g.run(56);
    EXPECT_EQ(control(g).level_timer, 0) << "held";
    g.run(100);
    EXPECT_EQ(control(g).level_timer, 100);
    EXPECT_EQ(g.globals().double_tap, 0) << "the level controller never counts double taps";
    g.first("block")->destroy();
    // The score board must exist before the next tap comes, or that tap would count as a fourth.
    g.run(2);
    g.script().tap(g.frame() + 1, {500, 500});
    g.run(3);
    EXPECT_EQ(g.globals().tap, 3) << "no taps counted once the score board exists";
}

TEST(Control, EveryShapeAndFormKeepsTheLevelRunning) {
    for (const char* k : {"block", "circle", "triangle", "block_big", "speed_ball", "big_ball",
                          "big_triangle", "stoned_triangle", "stoned_circle", "stoned_square", "green_ball",
                          "diamond", "block_frozen", "big_frozen", "circle_frozen", "triangle_frozen"}) {
        test::TestGame g;
        begin(g, flatRoom().place(k, 500, 300).place("control", 980, 740));
        g.run(10);
        EXPECT_EQ(g.count("point_counter"), 0) << k << " keeps the level running";
        g.first(k)->destroy();
        // One frame is enough for the end rule to see that the shape is gone. The five frames
        // further down show that it does not fire again while the board stands.
        g.run(1);
        EXPECT_EQ(g.count("point_counter"), 1) << "no " << k << " left";
        EXPECT_EQ(g.count("point_counter_effects"), 1);
        g.run(5);
        EXPECT_EQ(g.count("point_counter"), 1) << "one board only";
    }
}

TEST(Control, TheBackKeyOpensThePausePanelAlsoAtTheLevelEnd) {
    test::TestGame g;
    begin(g, flatRoom().place("control", 980, 740));
    ASSERT_EQ(g.count("point_counter"), 1);
    g.script().back(g.frame() + 1);
    g.run(1);
    EXPECT_EQ(g.count("game_options"), 1);
}

TEST(Control, AnEmptyLevelEndsOnTheFirstFrame) {
    test::TestGame g;
    begin(g, flatRoom().place("control", 980, 740));
    EXPECT_EQ(g.count("point_counter"), 1);
    EXPECT_EQ(g.first("point_counter")->x, 512);
    EXPECT_EQ(g.first("point_counter")->y, 460);
}

TEST(Control, TheScoreNeverStaysBelowZeroAndIsDrawnAtTheScoreLine) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 100, 100).place("control", 980, 740));
    g.globals().punkty = -15;
    g.run(1);
    EXPECT_EQ(g.globals().punkty, 0);
    g.globals().punkty = 12;
    g.run(1);
    // The search uses the fixed beginning of the text and the full string is compared afterwards,
    // so a wrong number fails as a mismatch and not as a missing record.
    const rt::DrawRecord* t = g.draws().findText("SCORE: ");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "SCORE: 12");
    EXPECT_EQ(t->pos, (rt::Vec2{840, 740}));
    EXPECT_EQ(t->colours[0], rt::Colour::fromBgr(16711680)) << "blue at the top";
    EXPECT_EQ(t->colours[3], rt::Colour::fromBgr(8388608)) << "navy at the bottom";
}

// Stand-ins for the mascots and the warp-ball half show what the table creates, wherever those
// kinds are not registered.
void mascotStandIns(rt::Registry& r) {
    using namespace game;
    for (rt::KindName k : {kind::m_square, kind::warp_mascot, kind::white1}) test::standIn(r, k);
}

TEST(Control, TheMascotTableBringsTheMascotOfEachKindPresent) {
    test::TestGame g({.kinds = mascotStandIns});
    begin(g, flatRoom().place("block", 100, 300).place("control", 980, 740));
    ASSERT_EQ(g.count("m_square"), 1);
    EXPECT_EQ(g.first("m_square")->x, 160);
    EXPECT_EQ(g.count("warp_mascot"), 0);
    rt::create(game::kind::white1, 600, 300);
    g.run(1);
    EXPECT_EQ(g.count("warp_mascot"), 1) << "a warp-ball half brings the warp mascot";
    // The block is still in the room, so the table finds the mascot missing and makes it again in
    // the next frame.
    g.first("m_square")->destroy();
    g.run(1);
    EXPECT_EQ(g.count("m_square"), 1) << "made again while its kind exists";
}

TEST(Control, TheSpawnCountersRollAtTheirPeriodAndFreezeWhenIdle) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 100, 300).place("control", 980, 740));
    auto& c = control(g);
    // The counter took one step before the flash, so 1 + 398 = 399. The frame after that brings it
    // to 400, where it rolls and starts again from 0.
    g.run(398);
    EXPECT_EQ(c.bonus_counter, 399) << "counted from the controller's first frame";
    g.run(1);
    EXPECT_EQ(c.bonus_counter, 0) << "the roll at the 400th counted frame";
    EXPECT_EQ(c.bonus_counter2, 0) << "no triangle base: the gravity star's counter holds";
    // Untouched for 2300 frames, every counter stands still until the next hold.
    g.run(2300 - 400);
    // The controller has now counted 1 + 398 + 1 + 1900 = 2300 idle frames, the point where the
    // counters stop. The value read here must survive 50 more.
    double held = c.bonus_counter_0;
    EXPECT_EQ(c.level_timer, 2300);
    g.run(50);
    EXPECT_EQ(c.bonus_counter_0, held);
    // A hold of a single frame wakes the counters in that same frame, so running one frame adds
    // exactly 1.
    g.script().hold(g.frame() + 1, {600, 600}, g.frame() + 1);
    g.run(1);
    EXPECT_EQ(c.bonus_counter_0, held + 1);
}

}  // namespace

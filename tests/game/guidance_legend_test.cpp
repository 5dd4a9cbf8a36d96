// The bonus legend on the pause panel's help page: the six rows slide in to the page's stop marks,
// write their names and descriptions on arrival, slide on when the page closes and remove themselves
// off the screen, so the page can be opened again and again without leaving anything behind.
#include "common/kinds.hpp"
#include "guidance/legend.hpp"
#include "menus_helpers.hpp"

using menus_test::at;
using menus_test::tapAt;

namespace {

using game::LegendPiece;

const char* const kRows[] = {"tut_galaxy",  "tut_stinky",      "tut_grav_star",
                             "tut_builder", "tut_suprise_box", "tut_crystal"};

void openPage(test::TestGame& g) {
    tapAt(g, at(g, "help_button"));
    // The page opens 10 frames after the release.
    ASSERT_TRUE(g.runUntil([&] { return g.count("help_stoper") == 6; }, 20));
}

TEST(Legend, RowsWriteTheirTextsOnArrivalAndKeepThemAsTheyLeave) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").place("block", 600, 600));
    rt::create(game::kind::game_options, 0, 0);
    g.run(1);
    openPage(g);
    for (const char* k : kRows) {
        const LegendPiece& row = g.first(k)->as<LegendPiece>();
        EXPECT_TRUE(row.text.empty()) << k << " shows nothing while it enters";
    }
    g.run(30);
    for (const game::LegendRow& r : game::legendRows()) {
        const LegendPiece& row = g.first(r.kind.name)->as<LegendPiece>();
        EXPECT_EQ(row.text, r.description);
        EXPECT_EQ(row.text2, r.name);
        EXPECT_LT(row.x, 200) << r.kind.name << " halts at its mark";
        EXPECT_GT(row.x, 100);
        EXPECT_EQ(row.slot1.open(), r.particles != nullptr) << r.kind.name;
    }
    const double stood = g.first("tut_galaxy")->x;
    g.run(10);
    EXPECT_EQ(g.first("tut_galaxy")->x, stood);

    tapAt(g, {700, 600});
    EXPECT_EQ(g.count("help_stoper"), 0);
    const LegendPiece& galaxy = g.first("tut_galaxy")->as<LegendPiece>();
    EXPECT_GT(galaxy.x, stood) << "on to the right once the marks are gone";
    EXPECT_EQ(galaxy.text, "GIVES 10 BONUS POINTS") << "the texts stay";
    ASSERT_TRUE(g.runUntil([&] { return g.count("tut_galaxy") == 0; }, 100)) << "gone past the right edge";
    for (const char* k : kRows) EXPECT_EQ(g.count(k), 0) << k;
}

// However often the page opens, the room ends up with what it had before the first opening.
TEST(Legend, OpeningThePageAgainAndAgainLeavesNothingBehind) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").place("block", 600, 600));
    rt::create(game::kind::game_options, 0, 0);
    g.run(1);
    const size_t before = g.game().world().ordered().size();
    for (int round = 0; round < 5; ++round) {
        openPage(g);
        g.run(20);
        tapAt(g, {700, 600});
        g.run(100);
        EXPECT_EQ(g.count("help_button"), 1);
        for (const char* k : kRows) EXPECT_EQ(g.count(k), 0) << k << " in round " << round;
    }
    EXPECT_EQ(g.game().world().ordered().size(), before);
}

// A level's own stop mark halts a row that crosses it; the row goes on once that mark is gone.
TEST(Legend, ARowHaltsAtAnyStopMark) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").place("help_stoper", 100, 166).place("tut_galaxy", -96, 166));
    auto& row = g.first("tut_galaxy")->as<LegendPiece>();
    g.run(20);
    EXPECT_LT(row.x, 100);
    EXPECT_EQ(row.text2, "GALAXY");
    const double stood = row.x;
    g.first("help_stoper")->destroy();
    g.run(2);
    EXPECT_EQ(row.x, stood + 32);
}

}  // namespace

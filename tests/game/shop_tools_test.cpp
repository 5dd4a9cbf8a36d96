// The wall crusher and the level skip sold in the pause panel: offers, prices and refusals, the
// crusher placed only where its strike reaches a wall and paid then, the strike, and where the
// skip leads.
#include <algorithm>

#include "platform/gfx/draw_log.hpp"
#include "shop/crusher.hpp"
#include "shop_helpers.hpp"

using shop_test::addRoom;
using shop_test::at;
using shop_test::tapOn;
using shop_test::tapRoom;

namespace {

// A level with one plain wall whose left edge stands at x 600, frozen behind its pause panel.
void pausedLevel(test::TestGame& g, const char* pencils, const char* room = "room_3") {
    // The order matters: the save is read as the room starts, the level runs two frames live, and
    // only then does creating game_options freeze it and build the panel. The last frame lets the
    // panel's buttons settle before a tap.
    g.saveFile(std::string("[POINTS]\nPENCILS=") + pencils + "\n");
    g.room(test::RoomBuilder(room).gravity(0, 0).place("mouse", 0, 0).place("map", 616, 300));
    g.globals().fx = 1;
    g.run(2);
    rt::create(game::kind::game_options, 0, 0);
    g.run(1);
}

TEST(Tools, EachToolSellsAtItsPriceOrPointsAtThePencils) {
    // Each tool is tried at exactly its price and one pencil below it: the crusher costs 1, the
    // skip 2.
    struct Case {
        const char* entry;
        const char* pencils;
        bool sold;
    } cases[] = {
        {"wall_crusher_menu", "1", true},
        {"wall_crusher_menu", "0", false},
        {"buy_next", "2", true},
        {"buy_next", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " with " + c.pencils);
        test::TestGame g;
        // The skip sold in room_3 leads to room_4, which has to exist before it is bought.
        addRoom(g, "room_4");
        pausedLevel(g, c.pencils);
        tapOn(g, c.entry);
        bool skip = std::string(c.entry) == "buy_next";
        // The panel's entry only opens the offer; a second button takes the payment, and the two
        // tools name theirs differently.
        const char* pay = skip ? "buy_next_level" : "wall_crusher_button";
        ASSERT_EQ(g.count(pay), 1);
        EXPECT_EQ(g.count("continue_button"), 0) << "the panel's buttons wait behind the offer";
        EXPECT_EQ(g.count("buy_next"), 0);
        EXPECT_EQ(g.count("pencil_number_menu"), 1) << "the counter stays, to get pencils";
        tapOn(g, pay);
        tapOn(g, pay);  // a second release changes nothing
        if (!c.sold) {
            EXPECT_NE(g.draws().findText("NOT ENOUGH PENCILS!"), nullptr);
            // The pay button was tapped twice, so a count of one shows that the second refusal
            // added no arrow.
            EXPECT_EQ(g.count("arrow"), 1) << "one arrow, however often tapped";
            EXPECT_TRUE(g.sounds().played("snd_error"));
            // After a refusal the offer closes by itself. Ninety frames are enough for that and
            // for the panel's own buttons to come back.
            g.run(90);
            EXPECT_EQ(g.count(pay), 0);
            EXPECT_EQ(g.count("arrow"), 0);
            EXPECT_EQ(g.count("continue_button"), 1);
            EXPECT_EQ(g.count("buy_next"), 1) << "a new skip button stands";
            EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), std::stod(c.pencils));
            // A refused offer ends here; the checks below are about a sale.
            continue;
        }
        EXPECT_TRUE(g.sounds().played("snd_buy"));
        // Lets the payment finish, and with it the change of room or the return to the level.
        g.run(12);
        if (skip) {
            EXPECT_EQ(g.roomName(), "room_4");
            EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), 0);
        } else {
            EXPECT_EQ(g.count("game_options"), 0) << "the level runs again";
            EXPECT_FALSE(g.game().physics().paused());
            EXPECT_EQ(g.count("wall_crusher_control"), 1);
            // Buying the crusher only starts the placing. The pencil is taken when it is put down,
            // so the balance is still 1 here.
            EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), 1) << "paid only when placed";
        }
    }
}

TEST(Tools, APressBesideAnOfferClosesItAndThePanelAnswersAgain) {
    test::TestGame g;
    pausedLevel(g, "0");
    tapOn(g, "buy_next");
    ASSERT_EQ(g.count("next_level_buy"), 1);
    tapRoom(g, {60, 100});
    // The sum is 0 only if the offer and its pay button are both gone.
    EXPECT_EQ(g.count("next_level_buy") + g.count("buy_next_level"), 0);
    EXPECT_EQ(g.count("continue_button"), 1);
    EXPECT_EQ(g.count("wall_crusher_menu"), 1);
    EXPECT_EQ(g.count("buy_next"), 1);
}

TEST(Tools, TheCrusherIsPlacedOnlyWhereItsStrikeReachesAWall) {
    struct Case {
        double gap;  // from the cursor's outline to the wall's
        // The strike reaches 40 px: a gap of 39 is accepted and 41 refused, while 300 is far out
        // of reach.
        bool placed;
    } cases[] = {{39, true}, {41, false}, {300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        test::TestGame g;
        pausedLevel(g, "1");
        tapOn(g, "wall_crusher_menu");
        tapOn(g, "wall_crusher_button");
        g.run(12);
        ASSERT_EQ(g.count("wall_crusher_control"), 1);
        rt::Instance* wall = g.first("map");
        double halfCursor = 20;  // the cursor's box is 40 px wide
        // Works back from the wall's left edge at 600. For a gap of 39 the cursor's centre is at
        // 600 - 39 - 20 = 541, so its right side is at 561, 39 px from the wall.
        rt::Vec2 p{wall->bbox().l - c.gap - halfCursor, 300};
        tapRoom(g, p);
        EXPECT_EQ(g.count("wall_crusher"), c.placed ? 1 : 0);
        // The pencil and the used flag change together with the placing. A refused spot costs
        // nothing, and the control stays for another try.
        EXPECT_EQ(g.globals().pencils, c.placed ? 0 : 1);
        EXPECT_EQ(g.globals().wall_crusher_used, c.placed ? 1 : 0);
        if (!c.placed) {
            EXPECT_EQ(g.first("wall_crusher_control")->as<game::WallCrusherControl>().napis,
                      "CLOSE TO THE WALL!");
            // The refusal text is temporary: after 45 frames the prompt to place the crusher is
            // back.
            g.run(45);
            EXPECT_EQ(g.first("wall_crusher_control")->as<game::WallCrusherControl>().napis,
                      "PLACE THE WALL CRUSHER!!");
        }
    }
}

TEST(Tools, TheStrikeCrushesTheWallsWithinReachOnceAndShakesTheView) {
    test::TestGame g;
    g.room(test::RoomBuilder("room_3")
               .gravity(0, 0)
               .place("map", 500, 300)
               .place("map", 532, 300)
               .place("map", 900, 300)
               .place("screen_shake_keeper", 0, 0));
    g.globals().fx = 1;
    // Created directly, with no panel, payment or placing, so that only the strike is tested. At x
    // 480 it stands by the walls at 500 and 532; the one at 900 is far off.
    rt::Instance& c = rt::create(game::kind::wall_crusher, 480, 300);
    EXPECT_TRUE(g.sounds().played("snd_crusher_put"));
    // The strike has two stages. The chain sounds first, with all three walls still standing, and
    // the walls go only with the crush sound that follows.
    ASSERT_TRUE(g.runUntil([&] { return g.sounds().played("snd_chain"); }, 80));
    EXPECT_EQ(g.count("map"), 3);
    ASSERT_TRUE(g.runUntil([&] { return g.sounds().played("snd_wall_crush"); }, 40));
    EXPECT_EQ(g.count("map"), 1) << "the far wall stands";
    EXPECT_EQ(g.first("map")->x, 900);
    // One firework for each crushed wall, so the two near walls make two.
    EXPECT_EQ(std::count_if(g.effects().begin(), g.effects().end(),
                            [](const rt::OneShotRecord& e) { return e.kind == rt::OneShotKind::Firework; }),
              2);
    // Counts the frames on which the view is off its place. Over eight frames at least one must
    // be, and at most five, so the shake also has to end with the view back at 0, 0.
    int shaken = 0;
    for (int i = 0; i < 8; ++i) {
        g.run(1);
        rt::Vec2 v = g.game().world().view0().pos;
        if (v.x != 0 || v.y != 0) ++shaken;
    }
    EXPECT_GT(shaken, 0) << "the view shakes";
    EXPECT_LE(shaken, 5);
    // The crusher removes itself once the strike is over.
    EXPECT_TRUE(g.runUntil([&] { return g.count("wall_crusher") == 0; }, 40));
    (void)c;
}

TEST(Tools, WhereTheSkipLeads) {
    struct Case {
        const char* room;
        // Skipping room_29 leads to the chapter list instead of room_30, because the next chapter
        // has to be earned or bought. Inside a chapter the skip goes to the next level.
        const char* next;
    } cases[] = {{"room_29", "chapters"}, {"room_3", "room_4"}};
    for (const Case& c : cases) {
        test::TestGame g;
        addRoom(g, "chapters");
        addRoom(g, "room_4");
        pausedLevel(g, "2", c.room);
        tapOn(g, "buy_next");
        tapOn(g, "buy_next_level");
        g.run(12);
        EXPECT_EQ(g.roomName(), c.next) << c.room;
        EXPECT_EQ(g.saveReal("Chapters", "2", 0), 0) << "a skip earns no chapter";
    }
}

TEST(Tools, TheTutorialAndTheModesSellNoSkip) {
    struct Case {
        const char* room;
        int skips, crushers;
    } cases[] = {
        {"room_tutorial3", 0, 1}, {"room_story", 0, 1}, {"gravity_chamber", 0, 0}, {"room_12", 1, 1}};
    for (const Case& c : cases) {
        test::TestGame g;
        // Five pencils cover either price, so a missing button comes from the room and not from
        // the balance.
        pausedLevel(g, "5", c.room);
        EXPECT_EQ(g.count("buy_next"), c.skips) << c.room;
        EXPECT_EQ(g.count("wall_crusher_menu"), c.crushers) << c.room;
    }
}

}  // namespace

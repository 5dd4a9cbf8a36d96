// The economy from a new save: levels bank their scores, banked points buy pencils in the main
// menu's dialog, the pencils buy a skin in the shop that the next level's mascots wear, a prepared
// save buys chapter 2 from its card, the pause panel offers the crusher and the skip, and the main
// menu leads to the trophy room.
#include <fstream>
#include <sstream>

#include "platform/runtime/script.hpp"
#include "play/mascots.hpp"
#include "shop_helpers.hpp"

using shop_test::addRoom;
using shop_test::at;
using shop_test::tapOn;
using shop_test::tapRoom;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Plays a level by its recorded solution on the given save file and returns the save file after it.
std::string playLevel(int n, const std::string& save) {
    std::string room = "room_" + std::to_string(n), err;
    auto script =
        rt::Script::parse(readFile(test::dataDir() + "/rooms/replays/" + room + ".json"), room, err);
    EXPECT_TRUE(script) << err;
    test::Options o;
    o.seed = script->seed.value_or(1);
    test::TestGame g(o);
    g.saveFile(save);
    g.room(room);
    g.script() = *script;
    EXPECT_TRUE(g.runUntil([&] { return g.count("point_counter") > 0; }, script->frames * 2)) << room;
    g.run(240);  // the board banks the score 3 s after it appears
    return readFile(g.saveDir() + "/SaveGame.sav");
}

TEST(EconomyRoad, BankedPointsBuyPencilsThatBuyASkinWornOnTheNextLevel) {
    std::string save;
    double banked = 0;
    for (int n = 1; banked < 600 && n <= 12; ++n) {
        save = playLevel(n, save);
        test::TestGame peek;
        peek.saveFile(save);
        peek.room(test::RoomBuilder("t"));
        banked = peek.saveReal("POINTS", "FINAL", 0);
    }
    ASSERT_GE(banked, 600) << "the levels bank enough for two pencils";

    test::TestGame g;
    g.saveFile(save);
    g.room("menu");
    g.run(20);
    tapOn(g, "pencil");
    ASSERT_EQ(g.count("buy"), 1);
    for (int i = 0; i < 2; ++i) {
        tapOn(g, "buy");
        g.run(12);  // its animation plays out
    }
    EXPECT_EQ(g.globals().pencils, 2);
    EXPECT_EQ(g.saveReal("POINTS", "FINAL", 0), banked - 600);
    tapRoom(g, at(g, "nope"));

    tapOn(g, "shop_napis");
    g.run(12);
    ASSERT_EQ(g.roomName(), "shop");
    g.run(2);
    tapOn(g, "maskotki_baron");
    ASSERT_EQ(g.count("buy_button_shop"), 1);
    g.script()
        .press(g.frame() + 1, at(g, "buy_button_shop"))
        .release(g.frame() + 2, at(g, "buy_button_shop"));
    g.run(20);
    EXPECT_EQ(g.saveReal("MASKOTKI", "BARON", 0), 1);
    EXPECT_EQ(g.globals().pencils, 0);
    tapOn(g, "maskotki_baron");
    EXPECT_EQ(g.saveText("MASKOTKI", "OBRAZEK", "BASIC"), "BARON");

    g.room("room_2");
    ASSERT_TRUE(g.runUntil([&] { return g.count("m_square") == 1; }, 300));
    EXPECT_EQ(g.first("m_square")->as<game::Mascot>().obrazek, "spr_m_square_baron");
}

TEST(EconomyRoad, ChapterTwoIsBoughtFromItsCard) {
    test::TestGame g;
    g.saveFile("[Levels]\nL29=1\n[Chapters]\n2=1\n[POINTS]\nPENCILS=7\n");
    addRoom(g, "room_30");
    g.room("chapters");
    g.run(21);
    tapOn(g, "chapter_2_kartka");
    ASSERT_EQ(g.count("buy_chapter2"), 1);
    tapOn(g, "buy_chapter2_guzik");
    g.run(12);
    EXPECT_EQ(g.roomName(), "room_30");
    EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), 2);
    EXPECT_EQ(g.saveReal("Chapters", "2", 0), 1);
}

TEST(EconomyRoad, ALevelsPausePanelOffersTheCrusherAndTheSkip) {
    test::TestGame g;
    g.room("room_3");
    ASSERT_TRUE(g.runUntil([&] { return g.count("fade_out") == 0; }, 60));
    g.script().back(g.frame() + 1);
    g.run(3);
    EXPECT_EQ(g.count("wall_crusher_menu"), 1);
    EXPECT_EQ(g.count("buy_next"), 1);
    EXPECT_EQ(g.count("pencil_number_menu"), 1);
    tapOn(g, "buy_next");
    EXPECT_EQ(g.count("next_level_buy"), 1);
}

TEST(EconomyRoad, TheMainMenuLeadsToTheTrophyRoom) {
    test::TestGame g;
    g.room("menu");
    g.run(2);
    g.script().press(g.frame() + 1, at(g, "trophy_room_button"));
    g.run(14);
    EXPECT_EQ(g.roomName(), "trophy_room");
    EXPECT_EQ(g.count("thropy_list"), 1);
    EXPECT_EQ(g.count("final_trophy"), 1);
}

}  // namespace

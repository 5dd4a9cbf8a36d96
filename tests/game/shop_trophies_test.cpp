// The trophy room: the statistics board, each trophy earned or locked by the save file, the hints
// with their partners, and the final trophy over the eleven it asks for.
#include "platform/gfx/draw_log.hpp"
#include "shop/trophies.hpp"
#include "shop_helpers.hpp"

using shop_test::tapOn;

namespace {

// The order here fixes what each position in the expected strings means: 0 is the point man, 9 to
// 12 are the four modes and 13 is the final trophy.
const char* const kTrophies[] = {
    "trophy_point_man", "trophy_pointer_man",    "trophy_pointest_man", "trophy_tap_tap", "trophy_galaxy",
    "trophy_combo",     "trophy_master_of_time", "trophy_U_stinky",     "trophy_builder", "trophy_playground",
    "trophy_cannon",    "trophy_grav",           "trophy_bugs",         "final_trophy"};

// Writes one letter for each trophy in the order of kTrophies. Frame 0 gives E; any other frame
// gives L, and so does a trophy that is not in the room.
std::string frames(test::TestGame& g) {
    std::string s;
    for (const char* k : kTrophies) s += g.first(k) && g.first(k)->frame == 0 ? 'E' : 'L';
    return s;
}

TEST(Trophies, EachTrophyIsEarnedByItsKey) {
    // These seven flags and the four mode totals make up the eleven trophies the final one asks
    // for. The point man and pointer man are not among them, so the last case expects L in both
    // places and still earns the final trophy.
    const std::string allButFinal =
        "[Aczki]\npointest_man=1\ntap_tap_tap=1\ngalaxy=1\ncombo=1\nMaster of "
        "time=1\nU_stinky=1\nbuilder=1\n";
    // The mode totals are tested at their marks: 2000 earns the playground and 1999 does not earn
    // the cannon, while the bugs need 1000. With 999 bugs the final trophy stays locked too.
    struct Case {
        const char* what;
        std::string save;
        const char* expected;
    } cases[] = {
        {"fresh", "", "LLLLLLLLLLLLLL"},
        {"point man", "[Aczki]\npoint_man=1\n", "ELLLLLLLLLLLLL"},
        {"mode totals at their marks", "[POINTS]\nPLAYGROUND=2000\nCANNON=1999\nGRAVITY=2500\nBUGS=1000\n",
         "LLLLLLLLLELEEL"},
        {"all eleven but one",
         allButFinal + "[POINTS]\nPLAYGROUND=2000\nCANNON=2000\nGRAVITY=2000\nBUGS=999\n", "LLEEEEEEEEEELL"},
        {"all eleven", allButFinal + "[POINTS]\nPLAYGROUND=2000\nCANNON=2000\nGRAVITY=2000\nBUGS=1000\n",
         "LLEEEEEEEEEEEE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame g;
        g.saveFile(c.save);
        g.room("trophy_room");
        g.run(1);
        EXPECT_EQ(frames(g), c.expected);
        // The final trophy's caption must appear exactly when its letter, the last of the
        // fourteen, is E.
        EXPECT_EQ(g.draws().findText("TROPHY GOD!") != nullptr, c.expected[13] == 'E');
    }
}

TEST(Trophies, AFreshBoardShowsZeros) {
    test::TestGame g;
    g.room("trophy_room");
    g.run(1);
    for (const char* line :
         {"ALL POINTS EVER: 0", "TIME PLAYED 0:0:0", "BUGS SHOOTED :0", "PLAYGROUND POINTS:0"})
        EXPECT_NE(g.draws().findText(line), nullptr) << line;
    EXPECT_EQ(g.draws().findText("PLAYGROUND MASTER!"), nullptr) << "a locked mode trophy shows no caption";
    // Unlike the mode trophies, this one shows its caption while it is still locked.
    EXPECT_NE(g.draws().findText("POINT MAN!"), nullptr);
}

TEST(Trophies, HintsSayHowToEarnAndPartnersGiveWay) {
    test::TestGame g;
    // One trophy is earned, so both wordings can be checked: the earned one says UNLOCKED!, the
    // others say what is still to be done.
    g.saveFile("[Aczki]\ntap_tap_tap=1\n");
    g.room("trophy_room");
    g.globals().fx = 1;
    g.run(1);
    tapOn(g, "trophy_tap_tap");
    ASSERT_EQ(g.count("tap_tap_text"), 1);
    EXPECT_EQ(g.first("tap_tap_text")->as<game::TrophyHint>().text, "UNLOCKED!10000 TAPS GAINED!");
    tapOn(g, "trophy_builder");
    EXPECT_EQ(g.count("builder_text"), 1) << "the builder hint has no partner";
    EXPECT_EQ(g.count("tap_tap_text"), 1);
    tapOn(g, "trophy_point_man");
    EXPECT_EQ(g.count("tap_tap_text"), 0) << "its partner gives way";
    ASSERT_EQ(g.count("point_man_text"), 1);
    EXPECT_EQ(g.first("point_man_text")->as<game::TrophyHint>().text, "GET 1000 POINTS TO UNLOCK!");
    tapOn(g, "final_trophy");
    EXPECT_EQ(g.first("god_text")->as<game::TrophyHint>().text, "UNLOCK ALL TROPHIES !");
    // Taken before the repeated tap, since the earlier taps have already clicked.
    int clicks = g.sounds().count("snd_select", rt::AudioAction::Play);
    tapOn(g, "trophy_point_man");
    EXPECT_EQ(g.count("point_man_text"), 1) << "one hint of a kind";
    // The repeated tap still clicks, even though no second hint may stand beside the first.
    EXPECT_EQ(g.sounds().count("snd_select", rt::AudioAction::Play), clicks + 1);
    // A hint also goes by itself, without a partner pushing it out.
    EXPECT_TRUE(g.runUntil([&] { return g.count("point_man_text") == 0; }, 90));
}

}  // namespace

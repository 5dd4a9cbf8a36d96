// The main road as a player walks it: the intro, the main menu, the chapters screen, map 1, level 1
// finished by its recorded solution, the next button, and level 2 starting. Found in-process tap by
// tap, then run again through the real executable from the same script, whose dump and save file
// must tell the same story. And on from chapter 1's last level through the chapters screen and
// map 2 into chapter 2, and from chapter 4's last level through map 5 to the game's last level and
// the end screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/util/files.hpp"
#include "platform/util/geom.hpp"
#include "support/harness.hpp"

namespace fs = std::filesystem;

namespace {

// Taps the first instance of a kind (at its screen place) until the room changes.
bool tapUntilRoomChanges(test::TestGame& g, rt::Script& record, const char* kind, int tries = 6) {
    std::string room(g.roomName());
    for (int t = 0; t < tries; ++t) {
        if (!g.runUntil([&] { return g.first(kind) != nullptr || g.roomName() != room; }, 240)) return false;
        if (g.roomName() != room) return true;
        rt::Instance* i = g.first(kind);
        const auto& v = g.game().world().view0();
        rt::Vec2 at{i->x - v.pos.x, i->y - v.pos.y};
        int f = g.frame() + 1;
        g.script().tap(f, at);
        record.tap(f, at);
        if (g.runUntil([&] { return g.roomName() != room; }, 40)) return true;
    }
    return g.roomName() != room;
}

// Plays the level just entered by its recorded solution, from the level's first frame on, to its
// score board.
void playBySolution(test::TestGame& g, rt::Script& record, const std::string& room) {
    std::string replayFile = test::dataDir() + "/rooms/replays/" + room + ".json", text, err;
    ASSERT_TRUE(rt::readTextFile(replayFile, text)) << room << " has no solution replay";
    auto replay = rt::Script::parse(text, replayFile, err);
    ASSERT_TRUE(replay) << err;
    int offset = g.frame() - 1;
    for (rt::ScriptEvent e : replay->events()) {
        e.frame += offset;
        if (e.until) e.until += offset;
        g.script().add(e);
        record.add(e);
    }
    ASSERT_TRUE(
        g.runUntil([&] { return g.count("point_counter") > 0; }, replay->frames + replay->frames / 10))
        << room << "'s replay did not finish it";
}

// Taps the first instance of a kind until the room changes, and tells whether the room entered is
// the one expected.
::testing::AssertionResult tapInto(test::TestGame& g, rt::Script& record, const char* kind,
                                   const char* room) {
    if (!tapUntilRoomChanges(g, record, kind))
        return ::testing::AssertionFailure() << "tapping " << kind << " never left " << g.roomName();
    if (g.roomName() != room)
        return ::testing::AssertionFailure() << kind << " led to " << g.roomName() << ", not " << room;
    return ::testing::AssertionSuccess();
}

// Plays the level just entered by its solution, and its level end's next button into the room
// that follows it.
void finishLevel(test::TestGame& g, rt::Script& record, const char* level, const char* next) {
    playBySolution(g, record, level);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(tapInto(g, record, "good_job", next));
}

// A player with the save text given finishes a chapter's last level by its solution; its level end
// leads to the chapters screen.
void finishChapter(test::TestGame& g, rt::Script& record, const char* save, const char* lastLevel) {
    g.saveFile(save);
    g.room(lastLevel);
    finishLevel(g, record, lastLevel, "chapters");
}

TEST(MainRoad, FromTheIntroThroughLevelOneIntoLevelTwo) {
    test::Options o;
    o.seed = 5;
    o.fakeNetwork = false;  // as the executable runs without --fake-network
    test::TestGame g(o);
    rt::Script record;
    record.seed = 5;
    g.room("intro_R4");
    ASSERT_TRUE(tapInto(g, record, "studio_napis", "menu"));
    ASSERT_TRUE(tapInto(g, record, "play_button", "chapters"));
    ASSERT_TRUE(tapInto(g, record, "chapter_1kartka", "level_choose"));
    ASSERT_TRUE(tapInto(g, record, "O_L_1", "room_1"));

    finishLevel(g, record, "room_1", "room_2");
    if (HasFatalFailure()) return;
    g.run(5);
    EXPECT_EQ(g.saveReal("Levels", "L2", 0), 1);
    double banked = g.saveReal("POINTS", "FINAL", 0);
    EXPECT_GT(banked, 0);

    // The same road through the executable.
    fs::path dir = fs::path(g.saveDir()) / "exe";
    fs::create_directories(dir / "save");
    record.frames = g.frame();
    std::ofstream(dir / "road.json") << record.toJson();
    std::string cmd = std::string("\"") + PUSHPULL_EXE + "\" --headless --data-dir \"" + test::dataDir() +
                      "\" --save-dir \"" + (dir / "save").string() + "\" --script \"" +
                      (dir / "road.json").string() + "\" --frames " + std::to_string(g.frame()) +
                      " --dump-state \"" + (dir / "dump.json").string() + "\" 2>\"" +
                      (dir / "err.txt").string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string dumpText;
    ASSERT_TRUE(rt::readTextFile((dir / "dump.json").string(), dumpText));
    auto dump = nlohmann::json::parse(dumpText);
    EXPECT_EQ(dump["room"], "room_2");
    std::string saveText;
    ASSERT_TRUE(rt::readTextFile((dir / "save" / "SaveGame.sav").string(), saveText));
    EXPECT_NE(saveText.find("L2=1"), std::string::npos) << saveText;
    EXPECT_NE(saveText.find("FINAL=" + rt::fmtNum(banked)), std::string::npos) << saveText;
}

// A player with chapter 2 bought finishes level 29, whose level end leads to the chapters screen;
// chapter 2's card opens map 2, and level 30's button level 30.
TEST(MainRoad, FromLevelTwentyNineThroughTheChapterEndIntoLevelThirty) {
    test::Options o;
    o.seed = 5;
    test::TestGame g(o);
    rt::Script record;
    finishChapter(g, record, "[Levels]\nL29=1\nL30=1\n[Chapters]\n2=1\n", "room_29");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tapInto(g, record, "chapter_2_kartka", "level_choose2"));
    ASSERT_TRUE(tapInto(g, record, "O_L_30", "room_30"));
    g.run(5);
    EXPECT_EQ(g.saveReal("Levels", "L30", 0), 1);
}

// Chapter 3's last level earns chapter 4: its level end leads to the chapters screen, where the
// chapter 4 card, locked before, is now on offer.
TEST(MainRoad, FromLevelNinetyOneThroughTheChapterEndToTheChaptersScreen) {
    test::Options o;
    o.seed = 5;
    test::TestGame g(o);
    rt::Script record;
    finishChapter(g, record, "[Levels]\nL60=1\nL91=1\n[Chapters]\n2=1\n3=1\n", "room_91");
    if (HasFatalFailure()) return;
    g.run(30);  // past the screen's fade-in
    EXPECT_EQ(g.saveReal("Chapters", "4", 0), 1);
    rt::Instance* card = g.first("chapter_4_kartka");
    ASSERT_NE(card, nullptr);
    EXPECT_GT(card->frameSpeed, 0) << "the chapter 4 card is still shown locked";
}

// Chapter 4's last level earns chapter 5; for a player who has bought it, its card opens map 5
// and level 125, which is played to its end and leads on to level 126. Back on map 5, scrolled
// down, the game's last level is played to its end, and its next button leads to the end screen.
TEST(MainRoad, FromLevelOneTwentyFourThroughMapFiveToLevelOneFiftyAndTheEnd) {
    test::Options o;
    o.seed = 5;
    test::TestGame g(o);
    rt::Script record;
    finishChapter(g, record, "[Levels]\nL92=1\nL124=1\nL125=1\nL150=1\n[Chapters]\n2=1\n3=1\n4=1\n",
                  "room_124");
    if (HasFatalFailure()) return;
    g.run(30);  // past the screen's fade-in
    EXPECT_EQ(g.saveReal("Chapters", "5", 0), 1);
    ASSERT_TRUE(tapInto(g, record, "chapter_5_kartka", "level_choose5"));
    ASSERT_TRUE(tapInto(g, record, "O_L_125", "room_125"));
    finishLevel(g, record, "room_125", "room_126");
    if (HasFatalFailure()) return;
    g.run(5);
    EXPECT_EQ(g.saveReal("Levels", "L126", 0), 1);

    // Level 150 lies below the first screen of map 5: the player drags the map up to it.
    g.room("level_choose5");
    g.run(20);
    int f = g.frame() + 1;
    for (rt::Script* s : {&g.script(), &record})
        s->hold(f, {520, 440}, f + 30, rt::Vec2{520, 40}).release(f + 31, {520, 40});
    g.run(40);
    ASSERT_TRUE(tapInto(g, record, "O_L_150", "room_150"));
    finishLevel(g, record, "room_150", "room_end");
}

}  // namespace

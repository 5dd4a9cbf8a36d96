// The level's end: the tap rating, banking, lifetime totals, play time, achievements and the
// buttons' routing; the HUD's flash, caption, fade, overlay and double-tap hint.
#include <gtest/gtest.h>

#include <fstream>

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "play/hud.hpp"
#include "play/score_board.hpp"
#include "support/harness.hpp"

namespace {

using game::save::Aczki;
using game::save::CZAS;
using game::save::Wyniki;

// A room with nothing in it but a frame counter, and a board created as a controller would.
struct Board {
    test::TestGame g;
    explicit Board(const std::string& room = "room_5", const std::string& save = "") {
        if (!save.empty()) g.saveFile(save);
        g.room(test::RoomBuilder(room).gravity(0, 0));
    }
    game::PointCounter& create() {
        return rt::create(game::kind::point_counter, 512, 460).as<game::PointCounter>();
    }
};

TEST(ScoreBoard, TapRatingByTheLevelsTaps) {
    struct Case {
        double taps, doubleTaps;
        const char* popup;
        double points;
    } cases[] = {{0, 0, "god", 100}, {1, 0, "god", 100}, {2, 0, "master", 60}, {10, 0, "master", 60},
                 {11, 0, "pro", 30}, {30, 0, "pro", 30}, {31, 0, nullptr, 0},  {0, 1, nullptr, 0}};
    for (const auto& c : cases) {
        Board b;
        b.g.globals().punkty = 50;
        b.g.globals().tap = c.taps;
        b.g.globals().double_tap = c.doubleTaps;
        b.create();
        b.g.run(2);
        for (const char* k : {"god", "master", "pro"})
            EXPECT_EQ(b.g.count(k), c.popup && std::string(k) == c.popup ? 1 : 0) << c.taps << " taps: " << k;
        EXPECT_EQ(b.g.globals().punkty, 50 + c.points) << c.taps << " taps";
    }
}

TEST(ScoreBoard, BanksAtThreeSecondsAndAddsTheLifetimeAtThreePointOne) {
    Board b("room_5", "[POINTS]\nFINAL=40\n[Wyniki]\npunkty=990\ntaps=7\n");
    auto& gl = b.g.globals();
    gl.punkty = 20;
    gl.tap = 40;  // no rating
    gl.bonus = 3;
    gl.galaxy = 2;
    b.create();
    b.g.run(179);
    EXPECT_EQ(b.g.saveReal("POINTS", "FINAL", 0), 40) << "not before 3 s";
    b.g.run(1);
    EXPECT_EQ(b.g.saveReal("POINTS", "FINAL", 0), 60);
    EXPECT_EQ(b.g.count("good_job"), 1);
    EXPECT_EQ(b.g.count("reload"), 1);
    EXPECT_EQ(b.g.saveReal(Wyniki, "punkty", 0), 990) << "not before 3.1 s";
    b.g.run(6);
    EXPECT_EQ(b.g.saveReal(Wyniki, "punkty", 0), 1010);
    EXPECT_EQ(b.g.saveReal(Wyniki, "taps", 0), 47);
    EXPECT_EQ(b.g.saveReal(Wyniki, "combo", 0), 3);
    EXPECT_EQ(b.g.saveReal(Wyniki, "galaxy", 0), 2);
    EXPECT_EQ(b.g.saveReal(Aczki, "point_man", 0), 1) << "1010 is more than 1000";
    EXPECT_EQ(b.g.count("ach_point_man"), 1);
    b.g.run(300);
    EXPECT_EQ(b.g.saveReal(Wyniki, "punkty", 0), 1010) << "each total grows once per level end";
}

// A restart from the board adds the level to the lifetime statistics exactly once, whether it comes
// between the 3-second and the 3.1-second marks or after them; before the score is banked it adds
// nothing.
TEST(ScoreBoard, ARestartAfterTheScoreIsBankedAddsTheLevelOnce) {
    struct Case {
        int restartAt;  // the frame of the board's life in which `reload` is released
        double punkty, taps, seconds, pointMan;
    } cases[] = {
        {181, 1010, 47, 12, 1},  // between the marks
        {186, 1010, 47, 12, 1},  // the last frame before the 3.1-second mark
        {200, 1010, 47, 12, 1},  // after both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restartAt);
        Board b("room_5", "[Wyniki]\npunkty=990\ntaps=7\n");
        auto& gl = b.g.globals();
        gl.punkty = 20;
        gl.tap = 40;  // no rating
        gl.sekundy = 12;
        b.create();
        // A tap releases two frames after its press, here on the button made at 3 s.
        b.g.run(c.restartAt - 3);
        b.g.script().tap(b.g.frame() + 1, {512 - 230, 460 + 177});
        b.g.run(2);
        ASSERT_EQ(b.g.count("point_counter"), 1);
        b.g.run(1);
        ASSERT_EQ(b.g.count("point_counter"), 0) << "the room started again";
        b.g.run(300);
        EXPECT_EQ(b.g.saveReal("POINTS", "FINAL", 0), 20);
        EXPECT_EQ(b.g.saveReal(Wyniki, "punkty", 0), c.punkty);
        EXPECT_EQ(b.g.saveReal(Wyniki, "taps", 0), c.taps);
        EXPECT_EQ(b.g.saveReal(CZAS, "SEKUNDY", 0), c.seconds);
        EXPECT_EQ(b.g.saveReal(Aczki, "point_man", 0), c.pointMan);
    }
    // The pause panel opened between the marks freezes the board; a restart from the panel still
    // adds the level once, as the board's own button does.
    {
        Board b("room_5", "[Wyniki]\npunkty=990\n");
        b.g.globals().punkty = 20;
        b.g.globals().tap = 40;
        b.create();
        b.g.run(182);
        rt::create(game::kind::game_options, 0, 0);
        b.g.run(1);
        b.g.script().tap(b.g.frame() + 1, {490, 420});
        b.g.run(120);
        ASSERT_EQ(b.g.count("point_counter"), 0) << "the room started again";
        EXPECT_EQ(b.g.saveReal("POINTS", "FINAL", 0), 20);
        EXPECT_EQ(b.g.saveReal(Wyniki, "punkty", 0), 1010);
    }
    // Left before the score was banked: the level counts nowhere.
    Board early("room_5", "[Wyniki]\npunkty=990\n");
    early.g.globals().punkty = 20;
    early.g.globals().tap = 40;
    early.create();
    early.g.run(100);
    early.g.game().restart();
    early.g.run(1);
    EXPECT_EQ(early.g.saveReal("POINTS", "FINAL", 0), 0);
    EXPECT_EQ(early.g.saveReal(Wyniki, "punkty", 0), 990);
}

TEST(ScoreBoard, AchievementThresholds) {
    struct Case {
        const char* save;
        double punkty;
        const char* key;
        double want;
    } cases[] = {
        {"[Wyniki]\npunkty=980\n", 20, "point_man", 0},  // exactly 1000 is not enough
        {"[Wyniki]\npunkty=981\n", 20, "point_man", 1},
        {"[Wyniki]\npunkty=981\n[Aczki]\npoint_man=1\n", 20, "point_man", 1},
        {"[Wyniki]\npunkty=4990\n", 20, "pointer_man", 1},
    };
    for (const auto& c : cases) {
        Board b("room_5", c.save);
        b.g.globals().punkty = c.punkty;
        b.g.globals().tap = 99;
        b.create();
        b.g.run(190);
        EXPECT_EQ(b.g.saveReal(Aczki, c.key, 0), c.want) << c.save;
    }
    // An achievement earned before is not shown again.
    Board again("room_5", "[Wyniki]\npunkty=981\n[Aczki]\npoint_man=1\n");
    again.g.globals().punkty = 20;
    again.g.globals().tap = 99;
    again.create();
    again.g.run(190);
    EXPECT_EQ(again.g.count("ach_point_man"), 0);
}

TEST(ScoreBoard, PlayTimeCarriesAndMasterOfTimeIsExactlyFourHours) {
    struct Case {
        const char* save;
        double h, m, s;
        double wantH, wantM, wantS, master;
    } cases[] = {
        {"[CZAS]\nSEKUNDY=50\nMINUTY=59\nGODZINY=0\n", 0, 0, 15, 1, 0, 5, 0},
        {"[CZAS]\nSEKUNDY=50\nMINUTY=59\nGODZINY=3\n", 0, 0, 15, 4, 0, 5, 1},
        {"[CZAS]\nSEKUNDY=0\nMINUTY=30\nGODZINY=3\n", 1, 40, 0, 5, 10, 0,
         0},  // passes 4 without landing on it
    };
    for (const auto& c : cases) {
        Board b("room_5", c.save);
        auto& gl = b.g.globals();
        gl.tap = 99;
        gl.godziny = c.h;
        gl.minuty = c.m;
        gl.sekundy = c.s;
        b.create();
        b.g.run(190);
        EXPECT_EQ(b.g.saveReal(CZAS, "GODZINY", -1), c.wantH) << c.save;
        EXPECT_EQ(b.g.saveReal(CZAS, "MINUTY", -1), c.wantM) << c.save;
        EXPECT_EQ(b.g.saveReal(CZAS, "SEKUNDY", -1), c.wantS) << c.save;
        EXPECT_EQ(b.g.saveReal(Aczki, "Master of time", 0), c.master) << c.save;
    }
}

TEST(ScoreBoard, ShownFiguresCountUpOneAFrame) {
    Board b;
    b.g.globals().punkty = 600;
    b.g.globals().tap = 99;
    auto& board = b.create();
    b.g.run(300);
    EXPECT_EQ(board.shown[game::PointCounter::Score], 300);
    b.g.globals().punkty = 100;  // a score that falls leaves the shown score where it is
    b.g.run(10);
    EXPECT_EQ(board.shown[game::PointCounter::Score], 300);
}

// The companion shakes the view on exactly its first nine frames.
TEST(ScoreBoard, TheCompanionShakesOnItsFirstNineFrames) {
    Board b;
    rt::create(game::kind::point_counter_effects, 472, 400);
    int moved = 0, lastMoved = 0;
    rt::Vec2 before = b.g.game().world().view0().pos;
    for (int f = 1; f <= 30; ++f) {
        b.g.run(1);
        rt::Vec2 now = b.g.game().world().view0().pos;
        if (now.x != before.x || now.y != before.y) ++moved, lastMoved = f;
        before = now;
    }
    EXPECT_EQ(moved, 9);
    EXPECT_EQ(lastMoved, 9);
}

TEST(ScoreBoard, TheNextButtonLeadsOn) {
    // After a chapter's last level: the chapter is earned and the chapters screen follows.
    {
        Board b("room_29");
        b.g.game().rooms().add(test::RoomBuilder("chapters").def());
        b.g.globals().tap = 99;
        b.create();
        b.g.run(181);
        rt::Instance* next = b.g.first("good_job");
        ASSERT_NE(next, nullptr);
        b.g.script().tap(b.g.frame() + 1, {next->x, next->y});
        b.g.run(4);
        EXPECT_EQ(b.g.roomName(), "chapters");
        EXPECT_EQ(b.g.saveReal("Chapters", "2", 0), 1);
    }
    // Elsewhere: the white fade, then the next room in order.
    {
        Board b("intro_R4");
        b.g.globals().tap = 99;
        b.create();
        b.g.run(181);
        rt::Instance* next = b.g.first("good_job");
        ASSERT_NE(next, nullptr);
        b.g.script().tap(b.g.frame() + 1, {next->x, next->y});
        b.g.run(3);
        EXPECT_EQ(b.g.count("fade"), 1);
        EXPECT_EQ(b.g.saveReal("Chapters", "2", 0), 0);
    }
}

TEST(Hud, TheWhiteFlashHoldsTheRoomForTenFrames) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 10).place("fade_out", 0, 0).place("dev_box", 300, 100));
    rt::Instance* box = g.first("dev_box");
    double y0 = box->y;
    g.run(9);
    EXPECT_EQ(box->y, y0) << "nothing moves under the flash";
    EXPECT_EQ(g.count("fade_out"), 1);
    g.run(1);
    EXPECT_EQ(g.count("fade_out"), 0);
    g.run(2);
    EXPECT_GT(g.first("dev_box")->y, y0);
}

TEST(Hud, TheCaptionShakesSpeaksOnceAndGoes) {
    test::TestGame g;
    g.saveFile("");
    g.room(test::RoomBuilder("t").place("map_number_enter", 212, 234));
    g.globals().fx = 1;
    int voices = 0, lastFrame = 0;
    for (int f = 1; f <= 70; ++f) {
        g.run(1);
        if (g.count("map_number_enter")) lastFrame = f;
    }
    for (const auto& e : g.sounds().entries())
        if (e.sound.rfind("snd_caption_voice_", 0) == 0) ++voices;
    EXPECT_EQ(voices, 1);
    EXPECT_EQ(lastFrame, 58) << "removed on its 59th growth frame";
}

TEST(Hud, TheLevelLostOverlayRestartsTheRoomAfterSixtyFrames) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").place("dev_box", 100, 100));
    g.globals().fx = 1;
    rt::create(game::kind::fail, 0, 0);
    EXPECT_EQ(g.first("fail")->x, 512);
    g.run(59);
    EXPECT_EQ(g.count("fail"), 1);
    g.run(1);
    EXPECT_EQ(g.count("fail"), 0) << "the room started again";
    EXPECT_TRUE(g.sounds().played("snd_fail"));
}

TEST(Hud, TheDoubleTapHintShowsFortyFramesFromTheFirstPress) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").place("power_menu", 500, 400));
    auto& pm = g.the<game::PowerMenu>("power_menu");
    g.script().tap(1, {500, 400}).tap(30, {500, 400});
    int shown = 0;
    for (int f = 0; f < 100; ++f) {
        g.run(1);
        shown += pm.double_draw == 1;
    }
    EXPECT_NEAR(shown, 40, 1) << "a second press while it shows does not lengthen it";
}

}  // namespace

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The banked score (at 3 s) and the lifetime totals (at 3.1 s) reach the file in one write, so a kill
// between the two leaves the old file, never banked points without their totals; leaving the room in
// between writes both at once.
TEST(ScoreBoard, ALevelsEndReachesTheFileAsOneWrite) {
    for (bool leaveEarly : {false, true}) {
        SCOPED_TRACE(leaveEarly ? "left at 3.05 s" : "stays to 3.1 s");
        Board b;
        b.g.globals().punkty = 40;
        b.g.globals().tap = 31;  // no tap rating pop-up, so the score stays 40
        const std::string file = b.g.saveDir() + "/SaveGame.sav";
        const std::string before = fileText(file);
        b.create();
        b.g.run(183);  // past the 3 s mark: the score is banked in memory
        EXPECT_EQ(b.g.saveReal("POINTS", "FINAL", 0), 40) << "readable at once";
        EXPECT_EQ(fileText(file), before) << "not yet in the file";
        if (leaveEarly) b.g.game().goTo("room_6");
        b.g.run(leaveEarly ? 1 : 6);
        std::string after = fileText(file);
        EXPECT_NE(after.find("FINAL=40"), std::string::npos) << after;
        EXPECT_NE(after.find("punkty=40"), std::string::npos) << "the totals came in the same write";
    }
}

}  // namespace

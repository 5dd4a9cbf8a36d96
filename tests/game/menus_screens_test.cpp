// The studio intro, the end screen, the room-stepping arrows, the score lines and the start code of
// the story, tutorial, mode, shop and trophy rooms; and the road from the intro into the chapters.
#include "menus_helpers.hpp"
#include "platform/gfx/draw_log.hpp"

using menus_test::addRoom;
using menus_test::at;
using menus_test::tapAt;

namespace {

// Either line may be the one that is spoken, so the tests add up both and check only how many were
// started.
int voices(test::TestGame& g) {
    return g.sounds().count("snd_intro_voice_1", rt::AudioAction::Play) +
           g.sounds().count("snd_intro_voice_2", rt::AudioAction::Play);
}

TEST(Intro, GoesToTheMenuOnceOnATapOrAtItsAnimationsEnd) {
    struct Case {
        const char* what;
        const char* save;
        bool tap;
        // Also the expected value of the sound switch, since one voice is heard with sound on and
        // none with it off.
        int voices;
    } cases[] = {
        {"tapped, sound on", "", true, 1},
        {"tapped, sound off", "[SOUNDS]\nFX=0\n", true, 0},
        {"watched to the end, sound on", "[SOUNDS]\nFX=1\n", false, 1},
        {"watched to the end, sound off", "[SOUNDS]\nFX=0\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame g;
        // The save has to be written before the room starts, because the switch is read from it at
        // game start. An empty save leaves sound on.
        g.saveFile(c.save);
        g.room("intro_R4");
        EXPECT_EQ(g.globals().fx, c.voices) << "the switch is loaded at game start";
        EXPECT_FALSE(g.game().draw().intermediateSurface());
        if (c.tap) {
            tapAt(g, at(g, "intro_controller"));
            EXPECT_EQ(g.roomName(), "menu") << "the release leaves at once";
        } else {
            // The animation has 30 pictures and advances 0.3 a frame, so it wraps after about 100
            // frames. After 98 it stands near 29.4 and the intro must still be showing.
            g.run(98);
            EXPECT_EQ(g.roomName(), "intro_R4");
            ASSERT_TRUE(g.runUntil([&] { return g.roomName() == "menu"; }, 5));
        }
        EXPECT_EQ(voices(g), c.voices);
    }
}

TEST(Intro, ATapOnTheLastPictureLeavesOnceWithOneVoice) {
    test::TestGame g;
    g.room("intro_R4");
    rt::Instance* ctl = g.first("intro_controller");
    ASSERT_NE(ctl, nullptr);
    rt::Vec2 p = at(g, "intro_controller");
    int f = g.frame() + 1;
    g.script().press(f, p).release(f + 2, p);
    // The start value is 29.15, and three steps of 0.3 give 29.45, 29.75 and 30.05. The release
    // comes in the third frame, so both reasons to leave meet there; the extra 0.05 keeps rounding
    // from delaying the wrap.
    ctl->frame = 30 - 0.3 * 3 + 0.05;  // the picture wraps in the release's frame
    g.run(3);
    EXPECT_EQ(g.roomName(), "menu");
    // Tap and animation end each lead to the menu, so a second voice here would mean that both had
    // been carried out.
    EXPECT_EQ(voices(g), 1);
    EXPECT_EQ(g.sounds().count("music_menu", rt::AudioAction::Play), 0)
        << "not yet: the menu's first frame starts it";
}

TEST(Road, FromTheIntroThroughTheMenuToTheChapters) {
    test::TestGame g;
    g.room("intro_R4");
    tapAt(g, at(g, "intro_controller"));
    ASSERT_EQ(g.roomName(), "menu");
    // The menu starts its music in its own first frame and not during the room change, so frames
    // must run before the music is checked.
    g.run(2);
    EXPECT_TRUE(g.sounds().played("music_menu"));
    tapAt(g, at(g, "play_button"), 10);
    EXPECT_EQ(g.roomName(), "chapters");
}

TEST(EndScreen, TheFirstReleaseShowsTheSignTheSecondLeavesForTheMenu) {
    test::TestGame g;
    g.room("room_end");
    g.run(2);
    rt::Instance* caption = g.first("end_game1");
    ASSERT_NE(caption, nullptr);
    const rt::DrawRecord* text = g.draws().findText("CONGRATULATIONS!!!");
    ASSERT_NE(text, nullptr);
    // In BGR order the lowest byte is red, so 255 is pure red.
    EXPECT_EQ(text->colours[0], rt::Colour::fromBgr(255));
    EXPECT_EQ(text->colours[1], rt::Colour::Black);
    EXPECT_DOUBLE_EQ(text->scale.x, 1.6);

    // The five frames leave time for a wrong room change to show, since the first release may only
    // bring up the sign.
    tapAt(g, {900, 100}, 5);
    EXPECT_EQ(g.roomName(), "room_end");
    ASSERT_EQ(g.count("end_game3"), 1);
    rt::Instance* sign = g.first("end_game3");
    // The sign is placed relative to the caption, so the check uses the caption's position and not
    // fixed numbers.
    EXPECT_EQ(sign->x, caption->x + 160);
    EXPECT_EQ(sign->y, caption->y - 60);
    EXPECT_DOUBLE_EQ(sign->xscale, 0.6);
    EXPECT_NE(g.draws().findText("NEW LEVELS SOON!"), nullptr);
    tapAt(g, {900, 100});
    EXPECT_EQ(g.roomName(), "menu");
}

TEST(EndScreen, ThePlacedPicturesTakeTheirStartValues) {
    test::TestGame g;
    g.room("room_end");
    std::vector<rt::Instance*> pictures;
    // The pictures are told apart by their place in the world's order, as the fourth one alone is
    // scaled by 1.5. The caption is left out so that it does not shift the indices.
    for (rt::Instance* i : g.game().world().ordered())
        if (i->kindName() != "end_game1") pictures.push_back(i);
    // Must stop the test on a mismatch, because the loop below indexes four entries without
    // looking at the size.
    ASSERT_EQ(pictures.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        double s = k == 3 ? 1.5 : 1;
        EXPECT_DOUBLE_EQ(pictures[k]->xscale, s);
        EXPECT_DOUBLE_EQ(pictures[k]->yscale, s);
        EXPECT_DOUBLE_EQ(pictures[k]->frameSpeed, 0.5);
    }
}

TEST(RoomArrows, StepThroughTheRoomOrderButNotPastEitherEnd) {
    std::vector<std::string> order;
    {
        // A separate game is used only to read the room order from the data; it is gone before the
        // cases start their own games.
        test::TestGame g;
        std::string err;
        ASSERT_TRUE(g.game().loadData(err)) << err;
        order = g.game().rooms().order();
    }
    // The cases use the indices 0, 1 and 2 as well as the last one, so fewer than three rooms
    // would index past the end.
    ASSERT_GE(order.size(), 3u);
    struct Case {
        int room;  // index in the order; -1: a room outside it
        const char* kind;
        int after;  // index of the room it is in afterwards
    } cases[] = {
        {1, "next_room_arrow", 2},
        {1, "prev_room_arrow", 0},
        {0, "prev_room_arrow", 0},
        {static_cast<int>(order.size()) - 1, "next_room_arrow", static_cast<int>(order.size()) - 1},
        {-1, "next_room_arrow", -1},
    };
    for (const Case& c : cases) {
        std::string room = c.room < 0 ? "dev_room" : order[static_cast<size_t>(c.room)];
        std::string after = c.after < 0 ? "dev_room" : order[static_cast<size_t>(c.after)];
        SCOPED_TRACE(room + " " + c.kind);
        test::TestGame g;
        for (const std::string& r : order) addRoom(g, r);  // empty rooms to land in
        // Set up after the empty rooms, so that the room under this name is the one that holds the
        // arrow.
        g.room(test::RoomBuilder(room).place(c.kind, 500, 400));
        tapAt(g, {500, 400});
        EXPECT_EQ(g.roomName(), after);
    }
}

TEST(RoomArrows, LiveTwoSecondsDuringWhichTheBackKeyLeadsToTheMenu) {
    test::TestGame g;
    addRoom(g, "menu");
    // The speed is set to 60 so that two seconds are exactly 120 frames: the arrow is there after
    // 119 and gone after one more.
    g.room(test::RoomBuilder("t").speed(60).place("prev_room_arrow", 500, 400));
    g.run(119);
    EXPECT_EQ(g.count("prev_room_arrow"), 1);
    g.run(1);
    EXPECT_EQ(g.count("prev_room_arrow"), 0);
    g.script().back(g.frame() + 1);
    g.run(3);
    EXPECT_EQ(g.roomName(), "t") << "with the arrow gone the back key does nothing";

    // A second game is needed because the first one's arrow has run out; here the back key comes
    // while the arrow is still alive.
    test::TestGame h;
    addRoom(h, "menu");
    h.room(test::RoomBuilder("t").place("next_room_arrow", 500, 400));
    h.script().back(h.frame() + 1);
    h.run(2);
    EXPECT_EQ(h.roomName(), "menu");
}

TEST(ScoreLines, ShowTheSavedScoresAndZerosWithoutThem) {
    struct Case {
        const char* save;
        const char* line3;
        const char* total;
    } cases[] = {
        {"", "Level_3:  0", "YOUR SCORE: 0"},
        {"[Score]\nL3=12\nAllscore=40\n", "Level_3:  12", "YOUR SCORE: 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        test::TestGame g;
        g.saveFile(c.save);
        g.room(test::RoomBuilder("t").place("high_score", 0, 0).place("all_score", 0, 0));
        g.run(1);
        std::vector<std::string> texts = g.draws().texts();
        int levels = 0;
        // rfind with position 0 can match only at the start of the text, so this adds 1 for each
        // line that begins with the prefix.
        for (const std::string& t : texts) levels += t.rfind("Level_", 0) == 0;
        EXPECT_EQ(levels, 54);
        // The colon is part of the search because the plain number 1 also begins 10 to 19.
        const rt::DrawRecord* first = g.draws().findText("Level_1:");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->pos, (rt::Vec2{340, 64}));
        EXPECT_EQ(first->name, "Level_1:  0");
        const rt::DrawRecord* last = g.draws().findText("Level_54:");
        ASSERT_NE(last, nullptr);
        // Lines are 30 apart, so the 54th stands 53 steps below the first, at 64 + 1590 = 1654.
        EXPECT_EQ(last->pos, (rt::Vec2{340, 64 + 30 * 53}));
        EXPECT_NE(g.draws().findText(c.line3), nullptr);
        const rt::DrawRecord* total = g.draws().findText("YOUR SCORE:");
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->name, c.total);
        EXPECT_TRUE(total->screenSpace);
        // 32768 is 0x008000, which is a half-bright green in BGR order.
        EXPECT_EQ(total->colours[0], rt::Colour::fromBgr(32768));
    }
}

TEST(RoomStart, EachModeRoomClearsItsOwnResult) {
    struct Case {
        const char* room;
        // A pointer to the member, so that one loop can set and read all four results in any
        // game's globals.
        double game::Globals::*result;
    } cases[] = {
        {"random_playground", &game::Globals::playground},
        {"cannon_arena", &game::Globals::cannon},
        {"gravity_chamber", &game::Globals::grav},
        {"bugs_defence", &game::Globals::bugs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        test::TestGame g;
        g.room(test::RoomBuilder("t"));
        // All four results start at 7, a value no room start would leave by clearing. Entering the
        // cannon arena must then turn only cannon to 0 and keep the other three at 7.
        for (const Case& d : cases) g.globals().*d.result = 7;
        g.room(test::RoomBuilder(c.room));
        for (const Case& d : cases) EXPECT_EQ(g.globals().*d.result, d.result == c.result ? 0 : 7) << d.room;
    }
}

TEST(RoomStart, TheStoryStartsTheTutorialMusicAndTheTutorialStopsItWhileSoundIsOn) {
    for (double fx : {1.0, 0.0}) {
        SCOPED_TRACE(fx);
        test::TestGame g;
        // A neutral room comes first because the sound switch is loaded at game start and would
        // overwrite a value set earlier.
        g.room(test::RoomBuilder("t"));
        g.globals().fx = fx;
        if (fx == 0) rt::audio().play("music_tutorial", 10, true);  // left playing from before
        g.room(test::RoomBuilder("room_story"));
        // One start is expected in both rounds, but from different places: with sound on it is the
        // story's, with sound off it is the one made just above, so the story must add none.
        EXPECT_EQ(g.sounds().count("music_tutorial", rt::AudioAction::Play), 1);
        EXPECT_TRUE(rt::audio().isPlaying("music_tutorial"));
        g.room(test::RoomBuilder("room_tutorial"));
        EXPECT_EQ(rt::audio().isPlaying("music_tutorial"), fx == 0) << "with sound off nothing is stopped";
    }
}

TEST(RoomStart, TheShopAndTrophyRoomDoubleTheirBackgroundAndTheShopMakesItsFollower) {
    for (const char* room : {"shop", "trophy_room"}) {
        SCOPED_TRACE(room);
        test::Options o;
        o.kinds = [](rt::Registry& r) {
            test::standIn(r, game::kind::mouse_target, {.mask = rt::MaskShape{}});
        };
        test::TestGame g(o);
        test::RoomBuilder b(room);
        rt::RoomDef def = b.def();
        def.bgPicture = 6;
        // The scale is set to 1 so that the doubling has a known result, 1 to 2, while the picture
        // must stay as it was given.
        def.bgScale = 1;
        g.game().rooms().add(def);
        g.room(room);
        EXPECT_EQ(g.game().room().bgPicture, 6);
        EXPECT_EQ(g.game().room().bgScale, 2);
        bool shop = std::string_view(room) == "shop";
        EXPECT_EQ(g.count("mouse_target"), shop ? 1 : 0);
        if (shop) {
            EXPECT_EQ(at(g, "mouse_target"), (rt::Vec2{100, 100}));
        }
    }
}

}  // namespace

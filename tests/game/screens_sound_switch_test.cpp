// The sound switch and the menu music: the file is written on the press and the flag flipped on
// the release, the switch's leaving reloads the flag, and the music starts, pauses, resumes and
// stops by room and switch.
#include "common/kinds.hpp"
#include "screens/sound_switch.hpp"
#include "screens_helpers.hpp"

using screens_test::addRoom;
using screens_test::frameOf;
using test::standIn;

namespace {

// Taps the sound switch in small rooms and compares the saved FX key, the fx global, the switch's
// frame and the log of sounds. File and flag are checked apart because a press that slides off the
// switch changes the first and not the second. KeepSwitch has no behaviour of its own: it is
// registered as play_button, whose presence keeps fx_button alive, and destroying it is how a test
// makes the switch leave. The music tests use the same room under different names, since the
// room's name decides whether music may start.
struct KeepSwitch : rt::Instance {};

// Needed by the tests whose rooms hold fx_button; without a play_button the switch would be gone
// after a frame.
test::Options withPlayButton() {
    test::Options o;
    o.kinds = [](rt::Registry& r) { standIn<KeepSwitch>(r, game::kind::play_button); };
    return o;
}

// The main menu as far as sound goes: its music, the switch, and the play button that keeps it.
test::RoomBuilder menuRoom(const char* name = "menu") {
    // The default name matters: only under "menu" does the music start, so tests of the switch
    // alone pass "t".
    return test::RoomBuilder(name)
        .place("menu_music", 20, 20)
        .place("play_button", 900, 700)
        .place("fx_button", 300, 300);
}

TEST(SoundSwitch, PressWritesTheFileReleaseFlipsTheSwitchAndTheFlag) {
    struct Case {
        const char* what;
        const char* save;
        double fxLoaded;
        bool releaseOn;  // lifted over the switch, or slid off it first
        // Set by the press, so it changes even in the rows that slide off.
        double fileAfter;
        // Set by the release, so it keeps the loaded value when the finger has slid off.
        double fxAfter;
        // Frame 0 shows sound on and frame 1 sound off; it follows the flag, not the file.
        int shownAfter;
        // Plays of snd_draw_line, heard only when a full tap turns the sound off.
        int offClicks;
    } cases[] = {
        {"on, tapped", "[SOUNDS]\nFX=1\n", 1, true, 0, 0, 1, 1},
        {"off, tapped", "[SOUNDS]\nFX=0\n", 0, true, 1, 1, 0, 0},
        {"no file, tapped", "", 1, true, 0, 0, 1, 1},
        {"on, slid off", "[SOUNDS]\nFX=1\n", 1, false, 0, 1, 0, 0},
        {"off, slid off", "[SOUNDS]\nFX=0\n", 0, false, 1, 0, 1, 0},
        {"damaged value, tapped", "[SOUNDS]\nFX=7\n", 1, true, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame g(withPlayButton());
        g.saveFile(c.save);
        g.room(menuRoom("t"));
        // No frame has run yet, so the flag is already loaded by the time the room is entered.
        EXPECT_EQ(g.globals().fx, c.fxLoaded);
        EXPECT_EQ(frameOf(g, "fx_button"), c.fxLoaded == 1 ? 0 : 1);
        int f = g.frame();
        // The second point is 300 to the right of the switch, far enough for the release to miss
        // it.
        rt::Vec2 end = c.releaseOn ? rt::Vec2{300, 300} : rt::Vec2{600, 300};
        g.script().hold(f + 1, {300, 300}, f + 5, end).release(f + 6, end);
        g.run(7);
        EXPECT_EQ(g.saveReal("SOUNDS", "FX", -1), c.fileAfter);
        EXPECT_EQ(g.globals().fx, c.fxAfter);
        EXPECT_EQ(frameOf(g, "fx_button"), c.shownAfter);
        EXPECT_EQ(g.sounds().count("snd_draw_line", rt::AudioAction::Play), c.offClicks);
    }
}

TEST(SoundSwitch, WhenTheSwitchLeavesTheFileDecidesTheFlag) {
    test::TestGame g(withPlayButton());
    g.saveFile("[SOUNDS]\nFX=1\n");
    g.room(menuRoom("t"));
    int f = g.frame();
    // Sliding off makes file and flag disagree (0 against 1), so the reload below can be told from
    // a flag that was left alone.
    g.script().hold(f + 1, {300, 300}, f + 5, rt::Vec2{600, 300}).release(f + 6, {600, 300});
    g.run(7);
    ASSERT_EQ(g.globals().fx, 1);  // the file says 0 already
    g.first("play_button")->destroy();
    g.run(1);
    EXPECT_EQ(g.count("fx_button"), 0);
    EXPECT_EQ(g.globals().fx, 0);
    // No frame runs before the check, so the new switch has to pick its frame while it is being
    // created.
    rt::create(game::kind::fx_button, 300, 300);
    EXPECT_EQ(frameOf(g, "fx_button"), 1) << "the next switch shows the file's value";
}

TEST(SoundSwitch, MenuMusicLoadsTheFlagSetsTheGainAndTreatsAnOddValueAsOn) {
    struct Case {
        const char* save;
        double fx;
    } cases[] = {{"", 1},
                 {"[SOUNDS]\nFX=1\n", 1},
                 {"[SOUNDS]\nFX=0\n", 0},
                 {"[SOUNDS]\nFX=0.5\n", 1},
                 {"[SOUNDS]\nFX=\"off\"\n", 1}};
    // Of these values only the number 0 turns sound off; 0.5, a text and a missing key all count
    // as on.
    for (const Case& c : cases) {
        test::TestGame g;
        g.saveFile(c.save);
        // Starts from another gain, so the 0.5 below can only have been set by entering the room.
        g.game().audio().setMasterGain(1);
        g.room(test::RoomBuilder("t").place("menu_music", 0, 0));
        EXPECT_EQ(g.globals().fx, c.fx) << c.save;
        EXPECT_EQ(g.game().audio().masterGain(), 0.5);
    }
}

TEST(MenuMusic, StartsInTheMenuPausesAndResumesWithTheSwitch) {
    test::TestGame g(withPlayButton());
    g.room(menuRoom());
    g.run(1);
    // Held by reference, so the counts below include sounds logged after this line.
    const auto& log = g.sounds();
    EXPECT_EQ(log.count("music_menu", rt::AudioAction::Play), 1);
    screens_test::tapRoom(g, {300, 300});  // off
    EXPECT_EQ(log.count("music_menu", rt::AudioAction::Pause), 1);
    EXPECT_TRUE(g.game().audio().isPlaying("music_menu")) << "a paused voice still counts";
    g.run(10);
    screens_test::tapRoom(g, {300, 300});  // on again
    EXPECT_EQ(log.count("music_menu", rt::AudioAction::Resume), 1);
    EXPECT_EQ(log.count("music_menu", rt::AudioAction::Play), 1) << "resumed, not started a second time";
}

TEST(MenuMusic, WithSoundOffTheMenuIsSilentUntilTheSwitchIsTurnedOn) {
    test::TestGame g(withPlayButton());
    g.saveFile("[SOUNDS]\nFX=0\n");
    g.room(menuRoom());
    g.run(5);
    EXPECT_FALSE(g.sounds().played("music_menu"));
    screens_test::tapRoom(g, {300, 300});
    // No voice is waiting to be resumed here, so the switch has to start the music itself.
    EXPECT_EQ(g.sounds().count("music_menu", rt::AudioAction::Play), 1);
    EXPECT_EQ(g.sounds().count("snd_draw_line", rt::AudioAction::Play), 0) << "turning it on is silent";
}

TEST(MenuMusic, PlaysOnThroughTheMenuRoomsAndStopsInALevelWhateverTheSwitch) {
    for (double fx : {1.0, 0.0}) {
        SCOPED_TRACE(fx);
        test::TestGame g(withPlayButton());
        g.saveFile(fx == 1 ? "[SOUNDS]\nFX=1\n" : "[SOUNDS]\nFX=0\n");
        g.room(menuRoom());
        g.run(1);
        // With the sound off nothing has started yet, and without a voice the later Stop count
        // would have nothing to count.
        if (fx == 0) {
            // Sound off but the music paused in the menu: turn on, then off again.
            screens_test::tapRoom(g, {300, 300});
            screens_test::tapRoom(g, {300, 300});
            ASSERT_EQ(g.sounds().count("music_menu", rt::AudioAction::Pause), 1);
        }
        g.room("level_choose");
        g.run(5);
        // Neither a playing nor a paused voice may be stopped here; isPlaying is true for both.
        EXPECT_EQ(g.sounds().count("music_menu", rt::AudioAction::Stop), 0) << "a menu room";
        EXPECT_TRUE(g.game().audio().isPlaying("music_menu"));
        g.room(test::RoomBuilder("room_7").place("menu_music", 0, 0));
        g.run(1);
        // Counted as exactly one in both passes, so a paused voice is stopped too and not left to
        // resume later.
        EXPECT_EQ(g.sounds().count("music_menu", rt::AudioAction::Stop), 1);
        EXPECT_FALSE(g.game().audio().isPlaying("music_menu"));
    }
}

TEST(MenuMusic, NeverStartsOutsideTheMainMenu) {
    test::TestGame g(withPlayButton());
    // There is no save file, so sound is on by default and the silence comes from the room's name
    // alone.
    g.room(menuRoom("chapters"));
    g.run(5);
    EXPECT_FALSE(g.sounds().played("music_menu"));
}

TEST(SoundSwitch, MenuRoomsAreExactlyTheNine) {
    for (const char* r : {"menu", "level_choose", "level_choose2", "level_choose3", "level_choose4",
                          "level_choose5", "chapters", "shop", "trophy_room"})
        EXPECT_TRUE(game::isMenuRoom(r)) << r;
    // Names that resemble menu rooms, and the empty name, must not match.
    for (const char* r : {"room_1", "intro_R4", "room_story", "cannon_arena", "room_tutorial", ""})
        EXPECT_FALSE(game::isMenuRoom(r)) << r;
}

}  // namespace

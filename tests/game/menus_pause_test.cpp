// The pause panel: it freezes the room and continue resumes it where it stood; restart and leaving
// through the panel; the buttons that act 10 frames after their last trigger; the legend page; the
// shop's buttons and the arrow at the pencil counter.
#include "common/kinds.hpp"
#include "menus_helpers.hpp"
#include "screens/pause_panel.hpp"

using menus_test::addRoom;
using menus_test::at;
using menus_test::tapAt;
using menus_test::Ticker;

namespace {

// The shop's and the guidance's kinds that the panel names, as plain stand-ins while they are absent.
const rt::KindName kAbsentKinds[] = {
    game::kind::pencil_number_menu, game::kind::wall_crusher_menu, game::kind::buy_next,
    game::kind::help_stoper,        game::kind::tut_galaxy,        game::kind::tut_stinky,
    game::kind::tut_grav_star,      game::kind::tut_builder,       game::kind::tut_suprise_box,
    game::kind::tut_crystal,        game::kind::next_level_buy,    game::kind::survey_control};

// Each test in this suite starts its game with these options, because opening the panel or its
// legend page creates instances of these kinds, and the tests then count them by name.
test::Options fixtures() {
    test::Options o;
    o.kinds = [](rt::Registry& r) {
        menus_test::registerTicker(r);
        for (rt::KindName k : kAbsentKinds) test::standIn(r, k, {.mask = rt::MaskShape{}});
    };
    return o;
}

// A level-like room: a fuse, a falling square and a looping sound.
test::RoomBuilder level(const char* name = "room_t") {
    // The ticker stands for code and the block for physics, so one room shows whether both stop.
    // The name is a parameter because the panel offers different things in some rooms.
    return test::RoomBuilder(name).place("menus_ticker", 100, 100).place("block", 600, 100);
}

// The buttons that must exist exactly once while the panel is open and be gone after continue. The
// shop's offers are left out because they depend on the room.
const char* const kPanelKinds[] = {"menu_button", "continue_button",     "reset",    "exit_button",
                                   "help_button", "level_choose_button", "fx_button"};

TEST(PausePanel, FreezesTheRoomAndContinueResumesWhereItStood) {
    test::TestGame g(fixtures());
    g.room(level().place("survey_control", 10, 10));
    rt::audio().play("music_tutorial", 10, true);
    g.run(10);
    // The ticker and the square are fetched before the panel opens and held by reference, since a
    // count by kind leaves out deactivated instances and the checks below still have to read them.
    auto& tick = g.the<Ticker>("menus_ticker");
    rt::Instance* square = g.first("block");
    ASSERT_NE(square, nullptr);
    int steps = tick.steps;
    double fallen = square->y;
    ASSERT_GT(fallen, 100) << "the square falls while the room runs";

    rt::create(game::kind::game_options, 0, 0);
    EXPECT_TRUE(g.game().physics().paused());
    EXPECT_EQ(g.sounds().count("music_tutorial", rt::AudioAction::Pause), 1);
    for (const char* k : kPanelKinds) EXPECT_EQ(g.count(k), 1) << k;
    EXPECT_EQ(g.count("survey_control"), 1) << "the survey controller stays active";
    // A hundred frames are far more than the fuse has left, so a fuse that kept counting behind
    // the panel would have fired by now.
    g.run(100);
    EXPECT_FALSE(tick.active);
    EXPECT_EQ(tick.steps, steps) << "no handler runs while the panel is open";
    EXPECT_EQ(tick.firedAt, -1) << "the fuse stands still";
    EXPECT_EQ(square->y, fallen) << "the physics world stands still";

    tapAt(g, at(g, "continue_button"));
    // tapAt returns on the frame of the release, two frames after the press. A press on frame 200
    // returns at 202, so stepping back 2 gives the frame the 10-frame wait is counted from.
    int pressed = g.frame() - 2;
    EXPECT_EQ(g.count("game_options"), 0) << "the panel closes at the press";
    EXPECT_FALSE(tick.active) << "the room stays frozen for the underline's 10 frames";
    ASSERT_TRUE(g.runUntil([&] { return g.count("continue_button") == 0; }, 20));
    // With the press on frame 200 the continue button goes on frame 210, and the room, the physics
    // and the music must all be running again on that same frame.
    int resumed = g.frame();
    EXPECT_EQ(resumed, pressed + 10);
    EXPECT_TRUE(tick.active);
    EXPECT_FALSE(g.game().physics().paused());
    EXPECT_EQ(g.sounds().count("music_tutorial", rt::AudioAction::Resume), 1);
    // The other buttons are only required to be gone one frame after the continue button, so they
    // are counted after this extra frame.
    g.run(1);
    for (const char* k : kPanelKinds) EXPECT_EQ(g.count(k), 0) << k << " leaves with the continue button";
    // The limit of 40 is wider than the 20 frames expected, so a fuse that is somewhat late still
    // fires here and fails on the exact frame below.
    ASSERT_TRUE(g.runUntil([&] { return tick.firedAt >= 0; }, 40));
    EXPECT_EQ(tick.firedAt, resumed + 20) << "the fuse goes on with the 20 frames it had left";
    EXPECT_GT(tick.steps, steps);
    g.run(5);
    EXPECT_GT(square->y, fallen) << "the square falls on";
}

TEST(PausePanel, HasNoHitAreaSoAPressBesideItsButtonsDoesNothing) {
    test::TestGame g(fixtures());
    g.room(level());
    rt::Instance& panel = rt::create(game::kind::game_options, 0, 0);
    // The mask exists but has the type None, so the panel can be asked for its shape and still
    // never takes a touch meant for the room or for a button.
    ASSERT_NE(panel.mask(), nullptr);
    EXPECT_EQ(panel.mask()->type, rt::MaskShape::Type::None);
    // The 20 frames outlast the 10-frame wait of the buttons, so an action set off by this tap
    // would have shown before the counts are taken.
    tapAt(g, {700, 600}, 20);
    EXPECT_EQ(g.count("game_options"), 1);
    EXPECT_EQ(g.count("continue_button"), 1);
    EXPECT_EQ(g.count("menus_ticker"), 0) << "still frozen: a restart would bring back a running one";
}

TEST(PausePanel, ContinueResumesOnlyWhatThePanelPaused) {
    test::TestGame g(fixtures());
    g.room(level());
    rt::audio().play("music_menu", 10, true);
    rt::audio().play("music_tutorial", 10, true);
    rt::audio().pause("music_menu");  // paused before the panel opened
    g.run(1);
    rt::create(game::kind::game_options, 0, 0);
    g.run(1);
    // Twelve frames cover the 10-frame wait, so the resume has happened. The panel has to tell its
    // own pauses from earlier ones, or the menu music would start here too.
    tapAt(g, at(g, "continue_button"), 12);
    EXPECT_EQ(g.sounds().count("music_tutorial", rt::AudioAction::Resume), 1);
    EXPECT_EQ(g.sounds().count("music_menu", rt::AudioAction::Resume), 0);
}

TEST(PausePanel, TheBackKeyOpensItOnceAndDoesNothingWhileItIsOpen) {
    test::TestGame g(fixtures());
    g.room(level().place("control", 900, 700));
    // Both conditions are needed: the flash must be gone and the control must be active again,
    // because a back key sent to a deactivated control would open nothing.
    ASSERT_TRUE(g.runUntil([&] { return g.count("fade_out") == 0 && g.count("control") == 1; }, 60))
        << "the level's start flash is over";
    g.script().back(g.frame() + 1);
    g.run(2);
    ASSERT_EQ(g.count("game_options"), 1);
    g.script().back(g.frame() + 1);
    g.run(3);
    EXPECT_EQ(g.count("game_options"), 1);
    // The buttons are counted as well as the panel, since a second opening would leave a second
    // continue button behind.
    EXPECT_EQ(g.count("continue_button"), 1);
}

TEST(PausePanel, RestartIsSilentLowersTheAdCounterTwiceAndRestartsARunningRoom) {
    test::TestGame g(fixtures());
    g.room(level());
    // With sound on the underline would be heard, which gives the zero voice count below something
    // to prove.
    g.globals().fx = 1;
    // The second round plays in the room the first one restarted, which shows that the restarted
    // room can be paused and restarted again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        rt::audio().play("music_tutorial", 10, true);
        // The ticker must have taken some steps before the restart, otherwise its zero steps
        // afterwards would not tell a fresh room from the old one.
        g.run(12);
        rt::create(game::kind::game_options, 0, 0);
        // Read anew in each round because the counter carries over the restart. It goes 0, -5, -10
        // in the first round and -10, -15, -20 in the second.
        double before = g.globals().reklama;
        tapAt(g, at(g, "reset"));
        EXPECT_EQ(g.globals().reklama, before - 5);
        EXPECT_EQ(g.count("game_options"), 0);
        EXPECT_EQ(g.game().audio().voiceCount(), 0) << "every sound stopped, the underline's too";
        EXPECT_EQ(g.count("menus_ticker"), 0) << "the level stays frozen until the restart";
        // The frozen ticker counts as 0, so the count turning to 1 marks the frame in which the
        // new room stands and runs.
        ASSERT_TRUE(g.runUntil([&] { return g.count("menus_ticker") == 1; }, 20));
        EXPECT_EQ(g.globals().reklama, before - 10);
        EXPECT_EQ(g.the<Ticker>("menus_ticker").steps, 0) << "a fresh room";
        EXPECT_EQ(g.count("reset"), 0);
        EXPECT_FALSE(g.game().physics().paused());
    }
    EXPECT_EQ(g.globals().reklama, -20);
}

TEST(PausePanel, LeavingThroughTheMenuOrChaptersButtonStopsWhatThePanelPaused) {
    struct Case {
        const char* button;
        // True when the button acts on the press, false when it acts on the release; the 10 frames
        // are counted from that event.
        bool onPress;
        const char* room;
        double gain;
    } cases[] = {
        {"menu_button", false, "menu", 0.5},
        {"level_choose_button", true, "chapters", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        test::TestGame g(fixtures());
        addRoom(g, c.room);
        g.room(level());
        // Starting from half gain separates the two ways out: the menu button leaves the gain at
        // 0.5, while the chapters button puts it back to 1.
        rt::audio().setMasterGain(0.5);
        rt::audio().play("music_tutorial", 10, true);
        g.run(3);
        rt::create(game::kind::game_options, 0, 0);
        g.run(1);
        rt::Vec2 p = at(g, c.button);
        int f = g.frame() + 1;
        if (c.onPress)
            g.script().press(f, p).release(f + 1, p);
        else
            g.script().tap(f, p);
        // tap releases two frames after its press. With f = 5 the chapters button triggers on
        // frame 5 and the menu button on frame 7, and the run below stops exactly there.
        int trigger = c.onPress ? f : f + 2;
        g.run(trigger - g.frame());
        EXPECT_EQ(g.count("game_options"), 0);
        EXPECT_EQ(rt::audio().masterGain(), c.gain);
        // Nine frames after the trigger the old room must still be there; the tenth changes it,
        // which pins the wait to one exact frame.
        g.run(9);
        EXPECT_EQ(g.roomName(), "room_t");
        g.run(1);
        EXPECT_EQ(g.roomName(), c.room);
        EXPECT_FALSE(rt::audio().isPlaying("music_tutorial"));
        EXPECT_FALSE(g.game().physics().paused()) << "every room starts with a running physics world";
    }
}

TEST(PausePanel, AButtonActsTenFramesAfterItsLastTriggerWithAnUnderline) {
    // The quit button: each press starts the wait again.
    struct Case {
        std::vector<int> presses;  // frames after the first
        // Always the last press plus 10: presses at 0, 3 and 9 end the game at 19, not at 10 as
        // the first press alone would.
        int endsAfter;
    } cases[] = {{{0}, 10}, {{0, 5}, 15}, {{0, 3, 9}, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endsAfter);
        test::TestGame g(fixtures());
        g.room(level());
        g.globals().fx = 1;
        rt::create(game::kind::game_options, 0, 0);
        rt::Vec2 p = at(g, "exit_button");
        int f0 = g.frame() + 1;
        // All presses are scheduled before any frame runs, each released one frame later, so the
        // next press finds the finger up.
        for (int d : c.presses) g.script().press(f0 + d, p).release(f0 + d + 1, p);
        // This runs just the frame of the first press, in which the underline must already appear
        // at the button's place.
        g.run(1);
        rt::Instance* u = g.first("podkresl1");
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->x, p.x);
        EXPECT_EQ(u->y, p.y);
        EXPECT_DOUBLE_EQ(u->xscale, 2.3);
        EXPECT_TRUE(g.sounds().played("snd_draw_menu"));
        // Stops one frame short of the end. For presses at 0 and 5 that is 14 frames after the
        // first press, where the game must still run; the next frame ends it.
        g.run(f0 + c.endsAfter - 1 - g.frame());
        EXPECT_FALSE(g.game().ended());
        g.run(1);
        EXPECT_TRUE(g.game().ended());
    }
}

TEST(PausePanel, UnderlinesAreSilentWithSoundOffAndGoAtTheirAnimationsEnd) {
    test::TestGame g(fixtures());
    g.room(level());
    g.globals().fx = 0;
    // Made directly rather than by a button, so the silence and the lifetime checked here are the
    // underline's own.
    rt::create(game::kind::podkresl1, 100, 100);
    EXPECT_FALSE(g.sounds().played("snd_draw_menu"));
    g.run(10);
    EXPECT_EQ(g.count("podkresl1"), 1) << "one picture a frame, to the end of its stroke";
    EXPECT_TRUE(g.runUntil([&] { return g.count("podkresl1") == 0; }, 10));
}

TEST(PausePanel, TheLegendPageOpensTenFramesAfterTheReleaseAndGoesOnTheNextOne) {
    test::TestGame g(fixtures());
    g.room(level());
    rt::create(game::kind::game_options, 0, 0);
    g.run(1);
    tapAt(g, at(g, "help_button"));
    // Held by reference because ready and alpha are read through every stage: ready is 1 while the
    // panel shows and 0 from the opening of the legend until the panel is back.
    auto& help = g.the<game::HelpButton>("help_button");
    g.run(9);
    EXPECT_EQ(help.ready, 1) << "the page opens 10 frames after the release";
    g.run(1);
    EXPECT_EQ(help.ready, 0);
    EXPECT_EQ(help.alpha, 0);
    EXPECT_EQ(g.count("podkresl1"), 0);
    EXPECT_EQ(g.count("continue_button"), 0) << "the panel's buttons are deactivated";
    EXPECT_EQ(g.count("game_options"), 1) << "the panel's motes go on";
    EXPECT_EQ(g.count("help_stoper"), 6);
    const char* rows[] = {"tut_galaxy",  "tut_stinky",      "tut_grav_star",
                          "tut_builder", "tut_suprise_box", "tut_crystal"};
    for (int i = 0; i < 6; ++i) {
        rt::Instance* row = g.first(rows[i]);
        ASSERT_NE(row, nullptr) << rows[i];
        EXPECT_EQ(row->xstart, -96) << "made at the left edge";
        // The rows stand 100 apart in the order of the list above: 166, 266 and so on down to 666
        // for the sixth.
        EXPECT_EQ(row->y, 166 + 100 * i);
    }
    // The release that opened the page is already past. Waiting without a touch shows that the
    // legend neither closes by itself nor reacts to that old release.
    g.run(20);
    EXPECT_EQ(g.count("help_stoper"), 6) << "only a new release sends the legend away";

    tapAt(g, {700, 600});
    int released = g.frame();
    EXPECT_EQ(g.count("help_stoper"), 0);
    EXPECT_EQ(help.ready, 0) << "the panel comes back in timer 1, not at the release";
    tapAt(g, {700, 600});  // a second release on the way does not start the wait again
    // With the first release on frame 100 this stops at 139, where ready is still 0, and frame 140
    // brings the panel back. A wait started again by the second release would end later than that.
    g.run(released + 40 - 1 - g.frame());
    EXPECT_EQ(help.ready, 0);
    g.run(1);
    EXPECT_EQ(help.ready, 1);
    EXPECT_EQ(help.alpha, 1);
    // The shop's three offers must return together with the buttons, each exactly once, so a
    // return that created new copies would be caught.
    for (const char* k : {"continue_button", "reset", "menu_button", "exit_button", "fx_button",
                          "level_choose_button", "pencil_number_menu", "wall_crusher_menu", "buy_next"})
        EXPECT_EQ(g.count(k), 1) << k;
    EXPECT_EQ(g.count("menus_ticker"), 0) << "the level stays frozen";
}

TEST(PausePanel, TheModeRoomsHaveNoWallCrusherAndNoLevelSkip) {
    struct Case {
        const char* room;
        int offers;
    } cases[] = {{"room_t", 1},
                 {"cannon_arena", 0},
                 {"random_playground", 0},
                 {"bugs_defence", 0},
                 {"gravity_chamber", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        test::TestGame g(fixtures());
        // The contents are the same in every case and only the room's name differs, so the name
        // alone decides which offers appear.
        g.room(level(c.room));
        rt::create(game::kind::game_options, 0, 0);
        EXPECT_EQ(g.count("wall_crusher_menu"), c.offers);
        EXPECT_EQ(g.count("buy_next"), c.offers);
        // The pencil counter is expected in each of these rooms, including those without the other
        // two offers, and at a fixed place.
        EXPECT_EQ(g.count("pencil_number_menu"), 1);
        rt::Instance* pencils = g.first("pencil_number_menu");
        ASSERT_NE(pencils, nullptr);
        EXPECT_EQ(pencils->x, 100);
        EXPECT_EQ(pencils->y, 650);
    }
}

TEST(PausePanel, TheArrowPointsAtThePencilCounterWhileAnOfferShows) {
    test::TestGame g(fixtures());
    g.room(level());
    rt::create(game::kind::game_options, 0, 0);
    rt::Instance& offer = rt::create(game::kind::next_level_buy, 512, 384);
    rt::Instance& arrow = rt::create(game::kind::arrow, 0, 0);
    // The arrow was created at (0, 0) and places itself: 150 to the right of the pencil counter at
    // (100, 650), mirrored by the negative xscale to face it.
    EXPECT_EQ(arrow.x, 250);
    EXPECT_EQ(arrow.y, 650);
    EXPECT_EQ(arrow.xscale, -3);
    EXPECT_EQ(arrow.yscale, 3);
    // Several frames with the offer still there show that the arrow does not leave on a timer of
    // this length; it goes within one frame of the offer's end.
    g.run(5);
    EXPECT_EQ(g.count("arrow"), 1);
    offer.destroy();
    g.run(1);
    EXPECT_EQ(g.count("arrow"), 0);
}

}  // namespace

// The pencil wallet: the counters, the get-pencils dialog in its three variants, buying a pencil
// with banked points and earning three with a video watched to the end.
#include "platform/gfx/draw_log.hpp"
#include "shop/wallet.hpp"
#include "shop_helpers.hpp"

using shop_test::at;
using shop_test::net;
using shop_test::tapOn;
using shop_test::tapRoom;

namespace {

// The play button is here to be frozen: the tests tell from its count whether the menu behind the
// dialog answers.
test::RoomBuilder menuRoom() {
    return test::RoomBuilder("menu")
        .place("play_button", 512, 320)
        .place("fx_button", 80, 680)
        .place("pencil", 44, 160);
}

// A level frozen behind its pause panel, the panel's pencil counter at (100, 650).
void openPausePanel(test::TestGame& g, const char* room = "room_3") {
    // The block and the wall belong to the level, not to the panel. Once game_options is created
    // they are frozen and no longer counted, which a later test relies on.
    g.room(test::RoomBuilder(room).place("block", 300, 100).place("map", 512, 700));
    g.globals().fx = 1;
    g.run(2);
    rt::create(game::kind::game_options, 0, 0);
    g.run(1);
}

TEST(Wallet, EachWayOfEarningPaysItsAmountOrRefuses) {
    // `pencils` and `banked` are the final balances, not the change: a video on top of 2 pencils
    // expects 5. A null `refusal` marks the cases that pay.
    struct Case {
        const char* what;
        const char* save;
        bool network;
        const char* button;
        double pencils;  // after the button's animation and, for a video, its end
        double banked;
        const char* refusal;
    } cases[] = {
        {"300 banked points buy one pencil", "[POINTS]\nFINAL=300\n", true, "buy", 1, 0, nullptr},
        {"299 are too few", "[POINTS]\nFINAL=299\n", true, "buy", 0, 299, "NOT ENOUGH POINTS! 299"},
        {"a video watched to the end pays 3", "[POINTS]\nPENCILS=2\n", true, "watch_ad", 5, 0, nullptr},
        {"no network, no video", "", false, "watch_ad", 0, 0, "NO WEB CONNECTION!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Options o;
        // Without the fake network the game runs on its desktop services, which report no
        // connection.
        o.fakeNetwork = c.network;
        test::TestGame g(o);
        g.saveFile(c.save);
        openPausePanel(g);
        tapOn(g, "pencil_number_menu");
        ASSERT_EQ(g.count("pencil_buy"), 1) << "the dialog is built over the panel";
        tapOn(g, c.button);
        // Long enough for the button's animation and, in the video case, for the video to play to
        // its end and pay.
        g.run(150);
        EXPECT_EQ(g.globals().pencils, c.pencils);
        EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), c.pencils);
        // The price of 300 is taken in full, leaving 0. With 299 the bank must stay untouched.
        EXPECT_EQ(g.saveReal("POINTS", "FINAL", 0), c.banked);
        if (c.refusal) {
            // Taps again so that the refusal is looked for right after it happens, not 150 frames
            // later.
            tapOn(g, c.button);
            EXPECT_NE(g.draws().findText(c.refusal), nullptr);
            EXPECT_TRUE(g.sounds().played("snd_error"));
        }
    }
}

TEST(Wallet, AReleaseBesideTheDialogDuringAPaymentDoesNotCutItOff) {
    test::TestGame g;
    g.saveFile("[POINTS]\nFINAL=300\n");
    openPausePanel(g);
    tapOn(g, "pencil_number_menu");
    // The second tap falls three frames after the first, while the payment is still running. It
    // would normally close the dialog, and closing it then would lose the pencil.
    g.script().tap(g.frame() + 1, at(g, "buy")).tap(g.frame() + 4, at(g, "nope_game_menu"));
    g.run(8);
    EXPECT_EQ(g.count("pencil_buy"), 1) << "the dialog waits for the payment";
    g.run(20);
    EXPECT_EQ(g.globals().pencils, 1);
    tapRoom(g, at(g, "nope_game_menu"));
    EXPECT_EQ(g.count("pencil_buy"), 0) << "and closes once it is done";
}

TEST(Wallet, AVideoClosedBeforeItsEndPaysNothing) {
    test::TestGame g;
    // Must be set before the video starts, as it decides how the fake network ends it.
    net(g).videosWatchedToTheEnd = false;
    openPausePanel(g);
    tapOn(g, "pencil_number_menu");
    tapOn(g, "watch_ad");
    g.run(100);
    // Shows that a video really ran, so the zero below means an early end and not a button that
    // did nothing.
    EXPECT_EQ(net(g).count("video.show"), 1);
    EXPECT_EQ(g.globals().pencils, 0);
    EXPECT_EQ(g.first("watch_ad")->as<game::WatchAd>().ready, 0) << "the button rests after a video";
}

TEST(Wallet, TheMainMenuCounterOpensNothingInItsFirstFifteenFrames) {
    test::TestGame g;
    g.room(menuRoom());
    g.globals().fx = 1;
    tapOn(g, "pencil");
    // The early tap is heard although no dialog opens.
    EXPECT_TRUE(g.sounds().played("snd_select"));
    EXPECT_EQ(g.count("pencil_buy"), 0);
    g.run(15);
    tapOn(g, "pencil");
    EXPECT_EQ(g.count("pencil_buy"), 1);
    EXPECT_EQ(g.count("play_button"), 0) << "the menu behind the dialog is frozen";
    // With the dialog open, the same spot is tapped again; a second dialog would raise the count
    // to 2.
    tapOn(g, "pencil");
    EXPECT_EQ(g.count("pencil_buy"), 1) << "never built twice";
}

TEST(Wallet, ClosingBringsBackWhatEachVariantFroze) {
    {
        test::TestGame g;
        g.room(menuRoom());
        // Gets past the fifteen frames in which the counter opens nothing.
        g.run(16);
        tapOn(g, "pencil");
        tapRoom(g, at(g, "nope"));
        // Adding the counts checks in one step that the panel, its button and the area around it
        // are all gone.
        EXPECT_EQ(g.count("pencil_buy") + g.count("buy") + g.count("nope"), 0);
        EXPECT_EQ(g.count("play_button"), 1) << "the main menu answers again";
    }
    {
        test::TestGame g;
        openPausePanel(g);
        tapOn(g, "pencil_number_menu");
        EXPECT_EQ(g.count("continue_button"), 0);
        tapRoom(g, at(g, "nope_game_menu"));
        EXPECT_EQ(g.count("pencil_buy"), 0);
        EXPECT_EQ(g.count("continue_button"), 1) << "back to the pause panel";
        EXPECT_EQ(g.count("game_options"), 1);
        EXPECT_EQ(g.count("block"), 0) << "the level stays frozen behind it";
        // Closed and opened again at once: a fresh video button, without its rest.
        tapOn(g, "pencil_number_menu");
        EXPECT_EQ(g.first("watch_ad")->as<game::WatchAd>().ready, 1);
    }
}

TEST(Wallet, TheSurveyPanelStandsOnlyWhileASurveyIsOffered) {
    test::TestGame g;
    openPausePanel(g);  // its pencil counter brings the reward controller along
    ASSERT_EQ(g.count("survey_control"), 1);
    tapOn(g, "pencil_number_menu");
    EXPECT_EQ(g.count("pencil_survey"), 0);
    // Without a survey only two panels stand, each moved 100 px towards the middle: 512 - 330 +
    // 100 = 282.
    EXPECT_EQ(g.first("pencil_buy")->x, 512 - 330 + 100) << "the two panels move inward";
    tapRoom(g, at(g, "nope_game_menu"));

    net(g).queueStatus(g.frame() + 1, rt::survey_status::Available);
    g.run(2);
    tapOn(g, "pencil_number_menu");
    ASSERT_EQ(g.count("pencil_survey"), 1);
    EXPECT_EQ(g.count("survey_button"), 1);
    EXPECT_EQ(g.count("reward"), 1);
    // Remembered while all three panels stand, to show below that losing the survey panel does not
    // shift the rest into the two-panel layout.
    double pointsX = g.first("pencil_buy")->x;
    net(g).queueStatus(g.frame() + 1, rt::survey_status::NotAvailable);
    g.run(3);
    EXPECT_EQ(g.count("pencil_survey") + g.count("survey_button"), 0) << "gone with the survey";
    EXPECT_EQ(g.first("pencil_buy")->x, pointsX) << "the others stay where they stand";
}

}  // namespace

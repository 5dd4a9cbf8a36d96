// Every reward path of the rewarded surveys against the fake network: 15 pencils from the
// get-pencils dialog, a chapter or a mode from its card, a reward that waits for its watcher, a
// status that waits for its frozen receiver, and the statuses the controller logs.
#include "platform/gfx/draw_log.hpp"
#include "shop/ads_survey.hpp"
#include "shop_helpers.hpp"

using shop_test::addRoom;
using shop_test::at;
using shop_test::net;
using shop_test::tapOn;
using shop_test::tapRoom;

namespace {

namespace st = rt::survey_status;

// Looks the controller up on each call, so a test holds no reference across a room change or a
// freeze.
game::SurveyControl& control(test::TestGame& g) {
    return g.the<game::SurveyControl>("survey_control");
}

// A room with the reward controller, and a survey on offer.
void startWithSurvey(test::TestGame& g, test::RoomBuilder room) {
    // The controller goes into whatever room the caller passes. Tests that move on to another room
    // do not place a second one, yet still reach it through control().
    g.room(room.place("survey_control", 0, 0));
    net(g).queueStatus(g.frame() + 1, st::Available);
    g.run(2);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would run
    // on without an offer.
    ASSERT_EQ(control(g).survey_available, 1);
}

// A small room that bears the shop's name but holds only the pencil counter, which opens the
// dialog when tapped, and the mouse target.
test::RoomBuilder shopRoom() {
    return test::RoomBuilder("shop").place("pencil_number", 900, 80).place("mouse_target", 0, 0);
}

TEST(Surveys, EveryRewardGoesWhereItsSurveyWasOpened) {
    // `pencils` is the whole balance expected afterwards. The card cases expect 0, since their
    // reward is the chapter or mode and must not be paid in pencils as well.
    struct Case {
        const char* what;
        const char* save;
        const char* opener;  // tapped with a survey on offer
        const char* room;    // entered on completion ("" stays)
        const char* key;     // under Chapters, written as 1
        double pencils;
    } cases[] = {
        {"pencils from the dialog", "", "survey_button", "", nullptr, 15},
        {"chapter 2 from its locked card", "", "survey_unlock", "room_30", "2", 0},
        {"the cannon arena from its card", "", "survey_unlock_special", "cannon_arena", "CANNON", 0},
        {"chapter 3 once chapter 2 is open", "[Levels]\nL30=1\n[Chapters]\n2=1\n", "survey_unlock", "room_60",
         "3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame g;
        g.saveFile(c.save);
        // These are the rooms a completed survey may lead to, added up front because any of the
        // card cases may enter one.
        addRoom(g, "room_30");
        addRoom(g, "room_60");
        addRoom(g, "cannon_arena");
        bool dialog = std::string(c.opener) == "survey_button";
        // The offer is made in a neutral room first, so it already stands when the room with the
        // dialog or the cards is built.
        startWithSurvey(g, test::RoomBuilder("t"));
        g.room(dialog ? shopRoom() : test::RoomBuilder("t2"));
        if (!dialog) {
            g.room("chapters");
            g.run(21);
        } else {
            tapOn(g, "pencil_number");
        }
        // Checks that the opener exists before it is tapped; the cards and the survey panel depend
        // on the save and on the offer.
        ASSERT_EQ(g.count(c.opener), 1);
        tapOn(g, c.opener);
        g.run(15);
        EXPECT_EQ(net(g).count("survey.show"), 1);
        if (dialog) {
            EXPECT_EQ(g.count("pencil_buy"), 0) << "the survey button closes the dialog";
        }
        // Opened arrives on the next frame and Completed on the 20th. Running 24 frames leaves
        // four for the reward to be handed over and for a change of room.
        net(g).queueStatus(g.frame() + 1, st::Opened);
        net(g).queueStatus(g.frame() + 20, st::Completed);
        g.run(24);
        EXPECT_EQ(g.globals().pencils, c.pencils);
        // The running total and the saved one are checked apart, so a reward that reached only one
        // of them fails.
        EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), c.pencils);
        if (c.key) {
            EXPECT_EQ(g.saveReal("Chapters", c.key, 0), 1);
        }
        if (*c.room) {
            EXPECT_EQ(g.roomName(), c.room);
        }
        // The reward is spent once it is paid; left at 1 it could be paid again to the next
        // watcher.
        EXPECT_EQ(control(g).can_reward, 0);
        EXPECT_EQ(control(g).survey_available, 0) << "a new offer must come first";
    }
}

TEST(Surveys, ACompletedSurveyWaitsForAWatcherOfItsPurpose) {
    test::TestGame g;
    startWithSurvey(g, shopRoom());
    tapOn(g, "pencil_number");
    tapOn(g, "survey_button");
    g.run(15);
    // The player leaves: the watcher ends with its room, the reward is kept.
    g.room(test::RoomBuilder("menu2").place("pencil", 44, 160));
    net(g).queueStatus(g.frame() + 1, st::Completed);
    // The new room has a pencil counter but no open dialog, so no watcher stands there. Sixty
    // frames pass without a payment and can_reward stays at 1.
    g.run(60);
    EXPECT_EQ(control(g).can_reward, 1);
    EXPECT_EQ(g.globals().pencils, 0);
    // The dialog builds its survey panel, and with it a watcher, only while a survey is on offer.
    // A second offer is therefore needed before the kept reward can be collected.
    net(g).queueStatus(g.frame() + 1, st::Available);
    g.run(2);
    tapOn(g, "pencil");
    ASSERT_EQ(g.count("reward"), 1);
    g.run(1);
    EXPECT_EQ(g.globals().pencils, 15) << "the first dialog with a survey panel pays at once";
    EXPECT_EQ(control(g).can_reward, 0);
}

TEST(Surveys, TwoWatchersInOneRoomPayOneSurveyOnce) {
    test::TestGame g;
    startWithSurvey(g, shopRoom());
    // Each pass opens the dialog and closes it again by tapping beside it. The panel goes but its
    // watcher stays, so two passes leave two.
    for (int i = 0; i < 2; ++i) {
        tapOn(g, "pencil_number");
        tapRoom(g, at(g, "nope_shop"));
    }
    EXPECT_EQ(g.count("reward"), 2) << "each survey panel leaves a watcher behind";
    // Sends the event straight to the controller, without the network. Both watchers see the same
    // completion, and the first to take it must leave nothing for the other: 15 pencils, not 30.
    rt::sendUser(control(g), 15);  // a completion
    g.run(2);
    EXPECT_EQ(g.globals().pencils, 15);
}

TEST(Surveys, AStatusForAFrozenControllerWaitsUntilItWakes) {
    test::TestGame g;
    g.saveFile("[Levels]\nL29=1\n[Chapters]\n2=1\n");  // chapter 2 for sale
    g.room(test::RoomBuilder("t").place("survey_control", 0, 0));
    g.run(1);
    g.room("chapters");
    g.run(21);
    tapOn(g, "chapter_2_kartka");
    ASSERT_EQ(g.count("buy_chapter2"), 1);
    EXPECT_EQ(g.count("survey_control"), 0) << "the purchase dialog freezes the controller too";
    // The status arrives while the controller is frozen and cannot receive it. The five frames
    // that follow give it time to get lost if it were not kept.
    net(g).queueStatus(g.frame() + 1, st::Available);
    g.run(5);
    tapRoom(g, {40, 740});  // beside the dialog: it closes 10 frames later
    g.run(12);
    ASSERT_EQ(g.count("survey_control"), 1);
    // One frame after waking, for the waiting status to be delivered.
    g.run(1);
    EXPECT_EQ(control(g).survey_available, 1) << "the status waited rather than being lost";
}

TEST(Surveys, EachKnownStatusIsLoggedOnceAndOthersAreIgnored) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").place("survey_control", 0, 0));
    // Six strings and one message without a type arrive on the same frame. Only the five known
    // statuses may be logged, in the order they were queued.
    for (const char* s : {st::Available, st::Opened, st::Closed, st::NotEligible, st::NotAvailable, "bogus"})
        net(g).queueStatus(g.frame() + 1, s);
    net(g).queueStatus(g.frame() + 1, rt::StatusMessage{{"kind", "no type"}});
    g.run(2);
    const auto& log = g.game().services().logLines();
    // Stops the test here if the count is wrong, since log[4] below would otherwise read past the
    // end.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "survey: survey_available");
    EXPECT_EQ(log[4], "survey: survey_not_available");
    // Available came first, so the statuses after it must have withdrawn the offer.
    EXPECT_EQ(control(g).survey_available, 0);
}

TEST(Surveys, TheDesktopServicesOfferNothing) {
    test::Options o;
    o.fakeNetwork = false;
    test::TestGame g(o);
    g.room(test::RoomBuilder("t").place("survey_control", 0, 0).place("pencil", 44, 160));
    // The main menu's counter ignores taps during its first fifteen frames, so the tap below has
    // to come later than that.
    g.run(20);
    EXPECT_FALSE(g.game().services().networkConnected());
    EXPECT_FALSE(g.game().services().video().videoAvailable());
    tapOn(g, "pencil");
    EXPECT_EQ(g.count("pencil_buy"), 1);
    EXPECT_EQ(g.count("pencil_survey"), 0) << "no survey network, no survey panel";
}

}  // namespace

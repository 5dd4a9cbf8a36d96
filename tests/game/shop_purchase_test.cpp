// The chapter and mode purchase dialogs: 5 pencils enter the chapter or mode, fewer lead to the
// get-pencils dialog, a press beside the dialog closes it, and never during a payment.
#include "platform/gfx/draw_log.hpp"
#include "shop/purchase.hpp"
#include "shop_helpers.hpp"

using shop_test::addRoom;
using shop_test::tapOn;
using shop_test::tapRoom;

namespace {

// Opens the purchase dialogs over a small room, taps their pay buttons and checks the room
// reached, the saved keys and the pencils left. A payment takes several frames, because the
// button's animation plays out before the room changes, so the tests run on after the tap before
// they read the result. The label skns_napis serves as a witness: it is gone while a dialog
// freezes the screen and back once the dialog closes. The survey button is driven by statuses
// queued on the fake network.
TEST(Purchases, EachDialogSellsItsChapterOrModeForFivePencils) {
    struct Case {
        const char* dialog;
        const char* pay;
        const char* key;
        const char* room;
        // Applies to the run with 4 pencils only; a successful purchase is silent on snd_error in
        // all the rows.
        bool errorSound;
    } cases[] = {
        {"buy_chapter2", "buy_chapter2_guzik", "2", "room_30", false},
        {"buy_chapter5", "buy_chapter5_guzik", "5", "room_125", false},
        {"buy_random_playground", "buy_playground_guzik", "PLAYGROUND", "random_playground", false},
        {"buy_cannon_arena", "buy_cannon_guzik", "CANNON", "cannon_arena", false},
        {"buy_bugs_defence", "buy_bugs_guzik", "BUGS", "bugs_defence", true},
        {"buy_gravity_chamber", "buy_gravity_guzik", "GRAVITY", "gravity_chamber", true},
    };
    for (const Case& c : cases) {
        // The price itself and one below it, so a limit that is off by one shows up in one of the
        // two runs.
        for (double pencils : {5.0, 4.0}) {
            SCOPED_TRACE(std::string(c.dialog) + " with " + std::to_string(pencils));
            test::TestGame g;
            // Cast to a whole number first, since std::to_string would write 5.000000 for a
            // double.
            g.saveFile("[POINTS]\nPENCILS=" + std::to_string(static_cast<int>(pencils)) + "\n");
            addRoom(g, c.room);
            g.room(test::RoomBuilder("t").place("pencil_number", 900, 80).place("skns_napis", 80, 680));
            // With sound on, a missing snd_error means that the dialog did not ask for it.
            g.globals().fx = 1;
            g.run(1);
            rt::create(rt::KindRef::named(c.dialog), 300, 300);
            EXPECT_EQ(g.count("skns_napis"), 0) << "the screen behind it is frozen";
            rt::Instance* d = g.first(c.dialog);
            ASSERT_NE(d, nullptr);
            // The dialog ignores the 300, 300 it was created with and takes its own place, 396,
            // 242.
            EXPECT_EQ(d->x, 256 + 140);
            EXPECT_EQ(d->y, 192 + 50);
            tapOn(g, c.pay);
            if (pencils == 5) {
                g.run(12);
                EXPECT_EQ(g.roomName(), c.room);
                EXPECT_EQ(g.saveReal("Chapters", c.key, 0), 1);
                EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), 0);
                EXPECT_FALSE(g.sounds().played("snd_error"));
                continue;
            }
            EXPECT_NE(g.draws().findText("YOU HAVE NO PENCILS!"), nullptr);
            EXPECT_EQ(g.sounds().played("snd_error"), c.errorSound);
            g.run(60);
            EXPECT_EQ(g.count(c.dialog) + g.count(c.pay), 0);
            EXPECT_EQ(g.count("pencil_buy"), 1) << "the get-pencils dialog takes over";
            // A refused purchase must leave both the key and the 4 pencils as they were.
            EXPECT_EQ(g.saveReal("Chapters", c.key, 0), 0);
            EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), 4);
        }
    }
}

TEST(Purchases, APressBesideTheDialogClosesItButNeverDuringThePayment) {
    for (bool paying : {false, true}) {
        SCOPED_TRACE(paying);
        test::TestGame g;
        g.saveFile("[POINTS]\nPENCILS=9\n");
        addRoom(g, "room_30");
        g.room(test::RoomBuilder("t").place("skns_napis", 80, 680));
        g.run(1);
        rt::create(game::kind::buy_chapter2, 0, 0);
        // Taken right after creation, while the pay button is sure to exist.
        rt::Vec2 pay{g.first("buy_chapter2_guzik")->x, g.first("buy_chapter2_guzik")->y};
        if (paying) g.script().tap(g.frame() + 1, pay);
        // The pay tap is pressed at frame 1 and released two frames later, so this press beside
        // the dialog comes just after it, while the payment is still running.
        g.script().tap(g.frame() + 4, {40, 740});
        g.run(20);
        if (paying) {
            EXPECT_EQ(g.roomName(), "room_30") << "the payment finishes";
            // 9 - 5 = 4; a second charge would not leave this value.
            EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), 4) << "taken once";
        } else {
            EXPECT_EQ(g.count("buy_chapter2"), 0);
            EXPECT_EQ(g.count("skns_napis"), 1) << "everything answers again";
            EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), 9);
        }
    }
}

TEST(Purchases, ASurveyUnlockButtonAsksOnlyWhileASurveyIsOffered) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").place("survey_control", 0, 0).place("survey_unlock", 300, 300));
    g.run(2);
    tapOn(g, "survey_unlock");
    EXPECT_EQ(shop_test::net(g).count("survey.show"), 0);
    EXPECT_EQ(g.first("survey_unlock")->frameSpeed, 0);
    // The status arrives on the next frame, so two frames are run before the button is checked.
    shop_test::net(g).queueStatus(g.frame() + 1, rt::survey_status::Available);
    g.run(2);
    EXPECT_EQ(g.first("survey_unlock")->frameSpeed, 0.3);
    tapOn(g, "survey_unlock");
    EXPECT_EQ(shop_test::net(g).count("survey.show"), 1);
    EXPECT_EQ(g.count("reward_chapters"), 1);
    shop_test::net(g).queueStatus(g.frame() + 1, rt::survey_status::NotAvailable);
    g.run(2);
    // The animation is therefore no sign that a survey is on offer; the button has to go by the
    // latest status when it is tapped.
    EXPECT_EQ(g.first("survey_unlock")->frameSpeed, 0.3) << "it keeps animating";
    tapOn(g, "survey_unlock");
    EXPECT_EQ(shop_test::net(g).count("survey.show"), 1) << "but asks no more";
}

}  // namespace

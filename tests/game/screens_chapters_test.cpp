// The chapters screen: card and arrow states over save fixtures, the fade-in, select-then-confirm
// on the cards, purchase dialogs and survey buttons as hooks, sounds and the back key.
#include "platform/gfx/draw_log.hpp"
#include "screens/chapters.hpp"
#include "screens_helpers.hpp"

using screens_test::addRoom;
using screens_test::tapOn;
using screens_test::tapRoom;
using test::standIn;

namespace {

// A save text is written before the room is entered, because the cards take their state from it,
// and 21 frames then pass so that the fade-in is over before the cards are tapped. From there the
// tests tap cards and arrows through the view and look at what follows: the marker, a dialog, a
// sound or a new room. The card lists are in the order of the state letters, so the n-th letter of
// a case belongs to the n-th card.
constexpr const char* kChapterCards[] = {"chapter_1kartka", "chapter_2_kartka", "chapter_3_kartka",
                                         "chapter_4_kartka", "chapter_5_kartka"};
constexpr const char* kModeCards[] = {"cannon_arena_card", "random_playground_card", "bugs_defence_card",
                                      "gravity_chamber_card"};
constexpr const char* kArrowMaps[] = {"level_choose", "level_choose2", "level_choose3"};  // nxt_2 .. nxt_4

// O open (frame 0, still), L locked (frame 1, still), P pulsing (animating from frame 1).
char stateOf(const rt::Instance* i) {
    // A missing instance gives '?', which no case expects, so it shows as a mismatch and not as a
    // crash. Speed is tested before the frame because a pulsing picture starts on frame 1 and
    // would otherwise pass for a locked one.
    if (!i) return '?';
    if (i->frameSpeed > 0) return 'P';
    if (i->frame == 0) return 'O';
    if (i->frame == 1) return 'L';
    return '?';
}

TEST(Chapters, CardAndArrowStatesFollowTheSaveKeys) {
    // Chapter 2 shows how the keys combine. With L29 alone its card is locked and the arrow
    // pulses; with 2=1 added the card pulses and the arrow opens; with L30 the card is open and
    // the cannon card pulses. A value of 2 does not count as 1: the damaged key locks even the
    // arrow that L29 alone sets pulsing.
    struct Case {
        const char* what;
        const char* save;
        const char* chapters;  // cards 1 to 5
        const char* modes;     // cannon, playground, bugs, gravity
        const char* arrows;    // nxt_2, nxt_3, nxt_4
    } cases[] = {
        {"fresh", "", "OLLLL", "LLLL", "LLL"},
        {"finished level 29", "[Levels]\nL29=1\n[Chapters]\n2=1\n", "OPLLL", "LLLL", "OLL"},
        {"skipped level 29", "[Levels]\nL29=1\n", "OLLLL", "LLLL", "PLL"},
        {"paid chapter 2", "[Levels]\nL29=1\nL30=1\n[Chapters]\n2=1\n", "OOLLL", "PLLL", "OLL"},
        {"cannon won by a survey", "[Chapters]\nCANNON=1\n", "OLLLL", "OLLL", "LLL"},
        {"chapter 3 earned", "[Levels]\nL30=1\nL59=1\n[Chapters]\n3=1\n", "OOPLL", "PLLL", "LOL"},
        {"chapter 4 entered only", "[Levels]\nL92=1\n", "OLLOL", "LLPL", "LLL"},
        {"a damaged key", "[Levels]\nL29=1\n[Chapters]\n2=2\n", "OLLLL", "LLLL", "LLL"},
        {"everything",
         "[Levels]\nL29=1\nL30=1\nL59=1\nL60=1\nL91=1\nL92=1\nL124=1\nL125=1\n"
         "[Chapters]\n2=1\n3=1\n4=1\n5=1\nCANNON=1\nPLAYGROUND=1\nBUGS=1\nGRAVITY=1\n",
         "OOOOO", "OOOO", "OOO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            test::TestGame g;
            g.saveFile(c.save);
            g.room("chapters");
            g.run(21);  // past the fade-in
            std::string got;
            for (const char* k : kChapterCards) got += stateOf(g.first(k));
            EXPECT_EQ(got, c.chapters);
            got.clear();
            for (const char* k : kModeCards) got += stateOf(g.first(k));
            EXPECT_EQ(got, c.modes);
        }
        std::string arrows;
        // Each arrow stands on a different map, so each needs a game of its own; index 0 is nxt_2
        // on level_choose.
        for (int n = 0; n < 3; ++n) {
            test::TestGame g;
            g.saveFile(c.save);
            g.room(kArrowMaps[n]);
            g.run(1);
            arrows += stateOf(g.first("nxt_" + std::to_string(n + 2)));
        }
        EXPECT_EQ(arrows, c.arrows);
    }
}

TEST(Chapters, PulsingPicturesAnimateFromTheLockedFrame) {
    test::TestGame g;
    g.saveFile("[Levels]\nL29=1\nL30=1\n[Chapters]\n2=1\n");
    g.room("chapters");
    rt::Instance* cannon = nullptr;  // the fade holds it deactivated, out of reach of the queries
    for (rt::Instance* i : g.game().world().ordered())
        if (i->kindName() == "cannon_arena_card") cannon = i;
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->frame, 1);
    EXPECT_DOUBLE_EQ(cannon->frameSpeed, 0.08);
    g.run(21);
    EXPECT_GT(cannon->frame, 1);
    double f = cannon->frame;
    g.run(10);
    // Ten frames at 0.08 add 0.8; the tolerance takes up the rounding of repeated addition.
    EXPECT_NEAR(cannon->frame, f + 10 * 0.08, 1e-9);
    EXPECT_DOUBLE_EQ(cannon->frameSpeed, 0.08) << "the pulse holds on every frame";
}

TEST(Chapters, TheFadeInHidesAndHoldsEverythingForTwentyFrames) {
    test::TestGame g;
    g.room("chapters");
    // Both rooms exist so that input getting through the fade would really lead away and show in
    // the room name at the end. The two taps share one point, enough to select and confirm.
    addRoom(g, "menu");
    addRoom(g, "level_choose");
    EXPECT_EQ(g.count("chapter_1kartka"), 0) << "deactivated by the fade";
    g.script().tap(3, {132, 320}).tap(8, {132, 320}).back(12);
    g.run(19);
    EXPECT_EQ(g.count("chapter_fade_out"), 1);
    // After 19 of 20 frames 1 - 19 / 20 = 0.05 of the veil is left, and the next frame removes it.
    EXPECT_NEAR(g.first("chapter_fade_out")->as<game::ChapterFadeOut>().veil, 0.05, 1e-9);
    g.run(1);
    EXPECT_EQ(g.count("chapter_fade_out"), 0);
    EXPECT_EQ(g.game().draw().alpha(), 1);
    g.run(1);
    EXPECT_EQ(g.count("chapter_1kartka"), 1);
    EXPECT_EQ(g.count("map_get"), 0);
    EXPECT_EQ(g.roomName(), "chapters");
}

TEST(Chapters, TapTapOnChapterOneThenOnLevelOneReachesTheFirstLevel) {
    test::TestGame g;
    g.room("chapters");
    addRoom(g, "room_1");
    g.run(21);
    tapOn(g, "chapter_1kartka");
    ASSERT_EQ(g.count("map_get"), 1);
    EXPECT_EQ(g.game().world().view0().follow.get(), g.first("map_get"))
        << "on this screen the marker takes the view";
    tapOn(g, "chapter_1kartka");
    ASSERT_EQ(g.roomName(), "level_choose");
    g.run(11);
    tapOn(g, "O_L_1");
    tapOn(g, "O_L_1");
    EXPECT_EQ(g.roomName(), "room_1");
}

TEST(Chapters, TwoReleasesBesideTheMarkerReplaceItAndEnterNothing) {
    test::TestGame g;
    g.room("chapters");
    g.run(21);
    tapOn(g, "chapter_1kartka", {0, 70});  // on the card, below the marker's picture
    rt::Instance* first = g.first("map_get");
    ASSERT_NE(first, nullptr);
    tapOn(g, "chapter_1kartka", {0, 70});
    ASSERT_EQ(g.count("map_get"), 1);
    // The old pointer is compared and not read, since its instance is gone by now.
    EXPECT_NE(g.first("map_get"), first) << "the marker was removed and placed anew";
    EXPECT_EQ(g.roomName(), "chapters");
}

TEST(Chapters, BackOnTheScreenAfterAnEntryShowsLevelTrueAndOnlySelects) {
    test::TestGame g;
    g.room("chapters");
    g.run(21);
    // The level flag records a confirmed selection. Set by hand with no marker on the screen, it
    // stands for one left over from an earlier entry. The next tap finds nothing marked, so the
    // flag goes back to 0 and the card is not entered.
    g.globals().level = 1;
    g.run(1);
    EXPECT_NE(g.draws().findText("LEVEL TRUE"), nullptr);
    tapOn(g, "chapter_1kartka");
    EXPECT_EQ(g.roomName(), "chapters");
    EXPECT_EQ(g.globals().level, 0);
    g.run(1);
    EXPECT_EQ(g.draws().findText("LEVEL TRUE"), nullptr);
}

struct Dialog : rt::Instance {};

TEST(Chapters, AReleaseOnACardForSaleOpensItsPurchaseDialogOnce) {
    test::TestGame g;
    g.saveFile(
        "[Levels]\nL29=1\nL30=1\nL59=1\n[Chapters]\n2=1\n3=1\n");  // chapter 3 and the cannon arena for sale
    g.room("chapters");
    g.run(21);
    tapOn(g, "chapter_3_kartka");
    EXPECT_EQ(g.count("map_get"), 0) << "a card for sale is no selectable item";
    ASSERT_EQ(g.count("buy_chapter3"), 1);
    EXPECT_EQ(g.count("chapter_3_kartka"), 0) << "the card waits, frozen, behind its dialog";
    // A press beside the dialog closes it 10 frames later and brings the screen back.
    tapRoom(g, {40, 740});
    g.run(10);
    EXPECT_EQ(g.count("buy_chapter3"), 0);
    rt::Instance* cannon = g.first("cannon_arena_card");
    // Finding the cannon card again shows that closing the dialog woke the frozen cards. The view
    // then follows the tapped card itself, as a card for sale gets no marker.
    ASSERT_NE(cannon, nullptr);
    tapOn(g, "cannon_arena_card");
    ASSERT_EQ(g.count("buy_cannon_arena"), 1);
    EXPECT_EQ(g.game().world().view0().follow.get(), cannon);
    EXPECT_EQ(g.count("buy_chapter3"), 0) << "one dialog at a time";
}

TEST(Chapters, ClickSoundsOnOpenChapterCardsAndOnEveryModeCard) {
    // With no save, chapter 2 and the cannon arena are both locked, yet the mode card clicks and
    // the chapter card stays silent.
    struct Case {
        const char* card;
        int clicks;  // after two releases
    } cases[] = {{"chapter_1kartka", 2}, {"chapter_2_kartka", 0}, {"cannon_arena_card", 2}};
    for (const Case& c : cases) {
        test::TestGame g;
        g.room("chapters");
        g.run(21);
        // 70 px down the tap misses the marker, so the second one on chapter 1 does not confirm
        // and leave the room.
        tapOn(g, c.card, {0, 70});
        g.run(40);  // the click is over
        tapOn(g, c.card, {0, 70});
        EXPECT_EQ(g.sounds().count("snd_level_click", rt::AudioAction::Play), c.clicks) << c.card;
    }
}

TEST(Chapters, AnOpenChapterCardDoesNotRestartAClickStillPlaying) {
    test::TestGame g;
    g.room("chapters");
    g.run(21);
    tapOn(g, "chapter_1kartka", {0, 70});
    // Each tap takes 4 frames, so the second release comes 4 frames after the first, while the
    // click is still playing.
    tapOn(g, "chapter_1kartka", {0, 70});
    EXPECT_EQ(g.sounds().count("snd_level_click", rt::AudioAction::Play), 1);
}

TEST(Chapters, TheBackKeyLeavesForTheMainMenu) {
    test::TestGame g;
    g.room("chapters");
    addRoom(g, "menu");
    g.run(21);
    g.script().back(g.frame() + 1);
    g.run(2);
    EXPECT_EQ(g.roomName(), "menu");
}

TEST(Chapters, NextMapArrowsEnterTheirMapOrOfferTheChapter) {
    test::Options o;
    o.kinds = [](rt::Registry& r) { standIn<Dialog>(r, game::kind::buy_chapter2); };
    {
        test::TestGame g(o);
        // With 2=1 the arrow is open and leads to its map. The second half drops that key: the
        // arrow pulses, and the tap offers the chapter while the room stays.
        g.saveFile("[Levels]\nL29=1\n[Chapters]\n2=1\n");
        g.room("level_choose");
        addRoom(g, "level_choose2");
        g.run(11);
        tapOn(g, "nxt_2");
        EXPECT_EQ(g.roomName(), "level_choose2");
    }
    {
        test::TestGame g(o);
        g.saveFile("[Levels]\nL29=1\n");
        g.room("level_choose");
        g.run(11);
        tapOn(g, "nxt_2");
        EXPECT_EQ(g.count("buy_chapter2"), 1);
        EXPECT_EQ(g.roomName(), "level_choose");
    }
}

struct SurveyControl : rt::Instance {
    double survey_available = 1;
};

TEST(Chapters, WithASurveyAvailableLockedCardsCarrySurveyButtons) {
    // The offers sit on the first locked card of each row: chapter 2 and the cannon arena at the
    // start, the playground once the cannon is won. While the cannon is for sale the playground is
    // locked too, but gets no button.
    struct Case {
        const char* save;
        const char* chapterCard;  // the card with survey_unlock
        const char* modeCard;     // the card with survey_unlock_special
    } cases[] = {
        {"", "chapter_2_kartka", "cannon_arena_card"},
        {"[Levels]\nL30=1\n[Chapters]\n2=1\n", "chapter_3_kartka",
         nullptr},  // chapter 2 open: cannon for sale
        {"[Chapters]\nCANNON=1\n", "chapter_2_kartka", "random_playground_card"},
    };
    test::Options o;
    o.kinds = [](rt::Registry& r) {
        // standIn can hand back nothing, and then there is no field to bind. Persistence is what
        // carries the controller on into the chapters room.
        if (auto k = standIn<SurveyControl>(r, game::kind::survey_control, {.persistent = true}))
            k->field("survey_available", &SurveyControl::survey_available);
        standIn(r, game::kind::survey_unlock);
        standIn(r, game::kind::survey_unlock_special);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        test::TestGame g(o);
        g.saveFile(c.save);
        // The controller gets a room of its own and hears of the survey there, so availability is
        // settled before the chapters screen is entered.
        g.room(test::RoomBuilder("t").place("survey_control", 10, 10));
        // The survey network says a survey can be shown.
        static_cast<rt::FakeServices&>(g.game().services())
            .queueAsync(g.frame() + 1, {{"type", "survey_available"}});
        g.run(2);
        g.room("chapters");
        g.run(21);
        ASSERT_EQ(g.count("survey_control"), 1) << "the controller comes along from room to room";
        ASSERT_EQ(g.count("survey_unlock"), 1);
        EXPECT_EQ(g.first("survey_unlock")->x, g.first(c.chapterCard)->x);
        ASSERT_EQ(g.count("survey_unlock_special"), c.modeCard ? 1 : 0);
        // The card name may be null and cannot be looked up then, so the position is compared just
        // where a button is expected.
        if (c.modeCard) {
            EXPECT_EQ(g.first("survey_unlock_special")->x, g.first(c.modeCard)->x);
        }
    }
    test::TestGame g(o);
    g.room("chapters");
    g.run(21);
    EXPECT_EQ(g.count("survey_unlock") + g.count("survey_unlock_special"), 0)
        << "no survey controller, no offers";
}

}  // namespace

// The main menu: its buttons underline themselves and lead on 10 frames later, the back key ends
// the game, the physics toy drops its shapes on schedule, stays bounded and pushes the nearest shape
// away from the finger, and the decorations take their pictures.
#include "common/kinds.hpp"
#include "menus_helpers.hpp"
#include "screens/main_menu_kinds.hpp"

using menus_test::addRoom;
using menus_test::at;

namespace {

// Compares the exact kind name, because "dynamic_parent" is a family and counting it would accept
// other members too.
bool isToyShape(const rt::Instance& i) {
    return i.kindName() == "triangle" || i.kindName() == "block" || i.kindName() == "circle";
}

TEST(MainMenuToy, NothingDropsForThirtySecondsThenOneShapeEverySixtyFrames) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 0).speed(60).place("main_menu_controller", 500, 100));
    // The room runs at 60 frames a second, so thirty seconds are 1800 frames: nothing after 1799,
    // the first shape on the next one, at the controller's own position.
    g.run(30 * 60 - 1);
    EXPECT_EQ(g.count("dynamic_parent"), 0);
    g.run(1);
    ASSERT_EQ(g.count("dynamic_parent"), 1);
    rt::Instance* first = g.first("dynamic_parent");
    EXPECT_TRUE(isToyShape(*first)) << first->kindName();
    EXPECT_EQ(first->x, 500);
    EXPECT_EQ(first->y, 100);
    g.run(59);
    EXPECT_EQ(g.count("dynamic_parent"), 1);
    g.run(1);
    EXPECT_EQ(g.count("dynamic_parent"), 2);
    // From here a shape is due each 60 frames, so 18 such spans add 18 to the two already there
    // and make 20.
    g.run(60 * 18);
    EXPECT_EQ(g.count("dynamic_parent"), 20);
    for (const char* k : {"triangle", "block", "circle"})
        EXPECT_GT(g.count(k), 0) << "each kind comes up: " << k;
}

TEST(MainMenuToy, AtMostItsBoundOfShapesTheOldestGoingFirst) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 0).place("main_menu_controller", 500, 100));
    auto& toy = g.the<game::MainMenuController>("main_menu_controller");
    // The timer handler is called directly, which drops a shape per call with no frames run.
    // Filling up to the bound of 150 by waiting would take thousands of frames.
    for (size_t i = 0; i < game::MainMenuController::kMaxShapes; ++i) toy.onTimer0();
    // These are references that turn false once their instance is destroyed, so they can be tested
    // safely after the shape has gone and left the list.
    rt::InstanceRef oldest = toy.dropped.front(), second = toy.dropped[1];
    EXPECT_EQ(g.count("dynamic_parent"), 150);
    toy.onTimer0();
    EXPECT_EQ(g.count("dynamic_parent"), 150);
    EXPECT_FALSE(oldest) << "the oldest goes before a new one drops";
    EXPECT_TRUE(second);
    // Ten more drops push out the ten oldest that remain, the second shape first among them, while
    // the count stays at the bound.
    for (int i = 0; i < 10; ++i) toy.onTimer0();
    EXPECT_EQ(g.count("dynamic_parent"), 150);
    EXPECT_FALSE(second);
    // Each run of the handler sets its own timer again, so the drops carry on at 60 frames even at
    // the bound.
    EXPECT_EQ(toy.timer[0], 60);
}

TEST(MainMenuToy, ThePushRunsFromTheFingerToTheShapeAndToPlusXOnItsOrigin) {
    // The push has a fixed length of 30 whatever the distance. From (270, 260) to (300, 300) the
    // step is (30, 40), 50 long, and scaled by 30/50 it becomes (18, 24). With the finger on the
    // origin there is no direction to scale, so plus x stands in for it.
    struct Case {
        rt::Vec2 touch, shape, push;
    } cases[] = {
        {{250, 300}, {300, 300}, {30, 0}},
        {{300, 340}, {300, 300}, {0, -30}},
        {{270, 260}, {300, 300}, {18, 24}},
        {{300, 300}, {300, 300}, {30, 0}},
    };
    for (const Case& c : cases) {
        rt::Vec2 p = game::toyPush(c.touch, c.shape);
        EXPECT_NEAR(p.x, c.push.x, 1e-9);
        EXPECT_NEAR(p.y, c.push.y, 1e-9);
    }
}

TEST(MainMenuToy, TheHeldFingerPushesOnlyTheNearestShapeNearThePointer) {
    struct Case {
        const char* what;
        bool pointer;
        rt::Vec2 hold;
        bool pushes;
    } cases[] = {
        {"near the first square", true, {250, 300}, true},
        {"on the first square's origin", true, {300, 300}, true},
        {"far from every shape", true, {900, 700}, false},
        {"no pointer in the room", false, {250, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame g;
        test::RoomBuilder b("t");
        b.gravity(0, 0);
        // The toy looks for shapes near the pointer instance, so without a "mouse" in the room the
        // same hold that pushes in the first case must push nothing.
        if (c.pointer) b.place("mouse", 0, 0);
        // The hold at x = 250 is 50 px from the first square and 150 from the second, so there is
        // no doubt which is nearest. The controller drops nothing itself, as the 12 frames run
        // here are far short of its first 1800.
        b.place("block", 300, 300).place("block", 400, 300).place("main_menu_controller", 500, 40);
        g.room(b);
        std::vector<rt::Instance*> squares = g.game().world().all(game::kind::block);
        ASSERT_EQ(squares.size(), 2u);
        // The first square placed is the first in the list. Its packed id is kept because the
        // impulse records name their owner that way.
        uint64_t nearest = squares[0]->id.packed();
        int f = g.frame() + 1;
        // Down from frame f to f + 9 makes ten held frames, and so ten impulses. The run of 12
        // reaches past the release, so a push coming after it would be counted as one too many.
        g.script().hold(f, c.hold, f + 9).release(f + 10, c.hold);
        g.run(12);
        int onNearest = 0, others = 0;
        for (const auto& rec : g.impulses()) {
            if (rec.frame < f) continue;
            if (rec.owner == nearest) {
                ++onNearest;
                EXPECT_EQ(rec.point, c.hold) << "at the touch point";
                EXPECT_NEAR(rec.impulse.length(), 30, 1e-6);
                // This also holds for the hold on the square's own origin, where the push goes to
                // plus x.
                EXPECT_GT(rec.impulse.x, 0) << "away from the finger";
            } else {
                ++others;
            }
        }
        EXPECT_EQ(others, 0) << "only the nearest shape is pushed";
        EXPECT_EQ(onNearest, c.pushes ? 10 : 0) << "once a frame while the finger is down";
    }
}

// The buttons: which event triggers each, where it leads 10 frames later, and the underline's width.
TEST(MainMenu, ButtonsUnderlineThemselvesAndLeadOnTenFramesLater) {
    struct Case {
        const char* kind;
        bool onPress;
        const char* room;  // nullptr: the game ends
        double underlineXscale;
    } cases[] = {
        {"play_button", false, "chapters", 2.3},       {"trophy_room_button", true, "trophy_room", 2},
        {"options_button", true, "room_options", 2.3}, {"shop_napis", false, "shop", 2},
        {"exit_button", true, nullptr, 2.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        test::TestGame g;
        // The target has to be registered beforehand, or the change of room would fall back to the
        // menu and the name would not match.
        if (c.room) addRoom(g, c.room);
        // The extra play button keeps the quit button alive, since that one removes itself when no
        // play button is in the room.
        g.room(test::RoomBuilder("t").place(c.kind, 500, 400).place("play_button", 100, 700));
        int f = g.frame() + 1;
        g.script().press(f, {500, 400}).release(f + 2, {500, 400});
        // Buttons that answer a press act on frame f, the others on the release two frames later.
        // The ten frames are counted from this one, so the run stops exactly on it before looking
        // for the underline.
        int trigger = c.onPress ? f : f + 2;
        g.run(trigger - g.frame());
        rt::Instance* u = g.first("podkresl1");
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->x, 500);
        EXPECT_EQ(u->y, 400);
        EXPECT_DOUBLE_EQ(u->xscale, c.underlineXscale);
        EXPECT_DOUBLE_EQ(u->yscale, 2.3);
        // Nine frames later the room is still the old one and the game still runs; the next frame,
        // the tenth, makes the change. Checking both sides pins the delay down exactly.
        g.run(9);
        EXPECT_EQ(g.roomName(), "t");
        EXPECT_FALSE(g.game().ended());
        g.run(1);
        if (c.room) {
            EXPECT_EQ(g.roomName(), c.room);
        } else {
            EXPECT_TRUE(g.game().ended());
        }
    }
}

TEST(MainMenu, TheBonusButtonLeavesAtOnceWithoutUnderline) {
    test::TestGame g;
    addRoom(g, "room_random");
    g.room(test::RoomBuilder("t").place("bonus_button", 500, 400));
    g.script().press(g.frame() + 1, {500, 400});
    // The frame of the press already changes the room, unlike the buttons above with their ten
    // frames of delay.
    g.run(1);
    EXPECT_EQ(g.roomName(), "room_random");
}

TEST(MainMenu, TheBackKeyEndsTheGameEvenWhenTheShopButtonAnswersIt) {
    // The shop button answers the back key by going to the menu and the play button by ending the
    // game. With both present the end wins, even though the shop button is placed first. With two
    // shop buttons and no play button, the game goes on in the menu.
    struct Case {
        bool play, shop;
        bool ends;
        const char* room;
    } cases[] = {{true, true, true, "t"}, {true, false, true, "t"}, {false, true, false, "menu"}};
    for (const Case& c : cases) {
        test::TestGame g;
        addRoom(g, "menu");
        test::RoomBuilder b("t");
        if (c.shop) b.place("shop_napis", 200, 200);
        if (c.play) b.place("play_button", 500, 400);
        if (!c.play) b.place("shop_napis", 300, 200);  // a second answer, placed after the first
        g.room(b);
        g.script().back(g.frame() + 1);
        g.run(1);
        EXPECT_EQ(g.game().ended(), c.ends);
        if (!c.ends) {
            EXPECT_EQ(g.roomName(), c.room);
        }
    }
}

TEST(MainMenu, TheQuitButtonAndTheSwitchStayWithThePlayButtonOnly) {
    test::TestGame g;
    g.room(test::RoomBuilder("t")
               .place("play_button", 500, 400)
               .place("exit_button", 900, 700)
               .place("fx_button", 100, 700));
    // Three frames with the play button present show that the other two do not leave by
    // themselves; once it is gone, a single frame takes both away.
    g.run(3);
    EXPECT_EQ(g.count("exit_button"), 1);
    EXPECT_EQ(g.count("fx_button"), 1);
    g.first("play_button")->destroy();
    g.run(1);
    EXPECT_EQ(g.count("exit_button"), 0);
    EXPECT_EQ(g.count("fx_button"), 0);
}

TEST(MainMenu, TheDecorationsTakeTheirPictures) {
    struct Case {
        const char* save;
        const char* kind;
        std::vector<std::string> pictures;
    } cases[] = {
        {"", "menu_circle", {"spr_menu_circle"}},
        {"[SOUNDS]\nMUSIC=1\n", "menu_circle", {"spr_menu_circle"}},
        {"[SOUNDS]\nMUSIC=0\n", "menu_circle", {"spr_menu_circle_2", "spr_menu_circle_3"}},
        {"", "menu_tirangle", {"spr_menu_tirangle", "spr_menu_tirangle_2", "spr_menu_tirangle_3"}},
        {"",
         "menu_square",
         {"spr_menu_square", "spr_menu_square_2", "spr_menu_square_3", "spr_menu_square_4",
          "spr_menu_square_5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.save);
        std::set<std::string> seen;
        // Each seed starts a new game, so the picture drawn at creation can differ between rounds.
        // The seeds are fixed, which makes a run repeatable.
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            test::Options o;
            o.seed = seed;
            test::TestGame g(o);
            // The save comes before the room, because the picture is read straight after creation
            // with no frame run in between.
            g.saveFile(c.save);
            g.room(test::RoomBuilder("t").place(c.kind, 300, 300));
            rt::Instance* d = g.first(c.kind);
            ASSERT_NE(d, nullptr);
            EXPECT_DOUBLE_EQ(d->frameSpeed, 0.2);
            seen.insert(g.game().sprites().get(d->sprite).name);
        }
        for (const std::string& s : seen)
            EXPECT_NE(std::find(c.pictures.begin(), c.pictures.end(), s), c.pictures.end()) << s;
        // Where a kind has several pictures, at least two different ones must turn up over the
        // twelve seeds. It is not required that all of them do.
        EXPECT_GT(seen.size(), c.pictures.size() > 1 ? 1u : 0u) << "a random one of its pictures";
    }
}

TEST(MainMenu, TheMenuRoomHoldsWhatTheCodeReliesOn) {
    test::TestGame g;
    g.room("menu");
    for (const char* k :
         {"play_button", "trophy_room_button", "options_button", "exit_button", "fx_button", "shop_napis",
          "menu_square", "menu_tirangle", "menu_circle", "menu_music", "mouse", "main_menu_controller"})
        EXPECT_EQ(g.count(k), 1) << k;
    // A second of play shows that the room holds together: the quit button would have left by now
    // if the play button were missing, and the physics the toy depends on is still running.
    g.run(60);
    EXPECT_EQ(g.count("exit_button"), 1);
    EXPECT_FALSE(g.game().physics().paused());
}

}  // namespace

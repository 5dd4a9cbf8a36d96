// The tutorial's boxes, pictures, controllers and pieces: what each box does with the finger, which
// sign or lock opens the tutorial base, the goal and the exit of an exercise, and the lock lesson's
// held-back pieces.
#include "common/kinds.hpp"
#include "guidance/tutorial_boxes.hpp"
#include "guidance/tutorial_pictures.hpp"
#include "guidance/tutorial_play.hpp"
#include "support/harness.hpp"

namespace {

using game::TutBox;

TutBox& box(test::TestGame& g, std::string_view kind) {
    return g.first(kind)->as<TutBox>();
}

void tap(test::TestGame& g, rt::Vec2 p = {900, 700}) {
    g.script().tap(g.frame() + 1, p);
    g.run(3);
}

// A box and what a number of taps does to it, made before or after it has docked.
struct BoxCase {
    const char* name;
    const char* kind;
    rt::Vec2 start, mark;
    int waitBefore;  // frames before the taps
    int taps;
    bool shown;  // docked and shown by the end
    double cue1, cue2, dismissed;
};

const BoxCase kBoxes[] = {
    {"the pull box goes at the first press", "tut_1", {1400, 300}, {600, 300}, 60, 1, false, 0, 0, 1},
    {"a finger down before the push box docks: never seen",
     "tut_3",
     {600, 1000},
     {600, 250},
     5,
     1,
     false,
     0,
     0,
     1},
    {"the welcome box turns its page before it docks", "tut_0", {560, 1000}, {560, 200}, 5, 1, true, 0, 0, 0},
    {"the welcome box goes at its second release", "tut_0", {560, 1000}, {560, 200}, 60, 2, false, 0, 0, 1},
    {"the power box: the first release cues pull", "tut_2", {1400, 300}, {600, 300}, 60, 1, true, 1, 0, 0},
    {"the power box: the second cues push", "tut_2", {1400, 300}, {600, 300}, 60, 2, true, 1, 1, 0},
    {"the power box: the third sends it away", "tut_2", {1400, 300}, {600, 300}, 60, 3, false, 1, 1, 1},
    {"the lock box talks on at its first press", "tut_6", {1400, 300}, {600, 300}, 60, 1, true, 0, 0, 0},
    {"the stuck box goes at a release", "tut_8a", {-400, 250}, {560, 250}, 60, 1, false, 0, 0, 1},
    {"the last box goes at a release", "tut_end", {-400, 300}, {560, 300}, 60, 1, false, 0, 0, 1},
};

TEST(TutorialBoxes, TheFingerTable) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        test::TestGame g;
        g.room(test::RoomBuilder("t")
                   .gravity(0, 0)
                   .place("help_stoper", c.mark.x, c.mark.y)
                   .place(c.kind, c.start.x, c.start.y));
        TutBox& b = box(g, c.kind);
        g.run(c.waitBefore);
        for (int i = 0; i < c.taps; ++i) {
            tap(g);
            g.run(5);
        }
        g.run(40);
        EXPECT_EQ(b.alpha == 1, c.shown);
        EXPECT_EQ(b.cue1, c.cue1);
        EXPECT_EQ(b.cue2, c.cue2);
        EXPECT_EQ(b.dismissed(), c.dismissed == 1);
    }
}

TEST(TutorialBoxes, TheWelcomePagesAndTheWelcomePictures) {
    test::TestGame g;
    g.room("room_tutorial");
    TutBox& b = box(g, "tut_0");
    g.run(5);
    EXPECT_EQ(b.text, "WELCOME TO PUDO!I WILL TEACH YOU HOW TO PLAY!");
    rt::Instance* circle = g.first("tut_circ");
    const double before = circle->x;
    g.run(20);
    EXPECT_EQ(circle->x, before) << "the pictures wait for the second page";
    tap(g);
    g.run(1);
    EXPECT_EQ(b.text, "YOUR GOAL IS MOVE BLOCKS INTO THEIR BASES");
    g.run(40);
    const double base = g.first("tut_circle_base")->x, arrow = g.first("tut_arrow_0")->x;
    EXPECT_GT(circle->x, before);
    EXPECT_LT(circle->x, arrow);
    EXPECT_LT(arrow, base) << "circle, arrow, base, left to right";
    g.run(10);
    EXPECT_EQ(g.first("tut_circle_base")->x, base) << "they stand at their marks";
    tap(g);
    g.run(5);
    EXPECT_GT(g.first("tut_circle_base")->x, base) << "the marks are off: the pictures slide on";
    ASSERT_TRUE(g.runUntil([&] { return g.roomName() == "room_tutorial1"; }, 60));
}

// The second release of the power box swaps the pull sign for a push sign, unless the player did.
TEST(TutorialBoxes, ThePowerBoxSwapsTheSignOnlyWhileItIsPull) {
    for (bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "switched by hand" : "left as it was");
        test::TestGame g;
        g.room("room_tutorial1");
        g.run(60);
        if (byHand) {
            rt::Instance* sign = g.first("pull_sign");
            tap(g, {sign->x, sign->y});  // also the box's first release
        } else {
            tap(g);
        }
        ASSERT_EQ(g.count("push_sign"), byHand ? 1 : 0);
        const rt::InstanceRef sign = g.first(byHand ? "push_sign" : "pull_sign");
        g.run(10);
        tap(g);
        EXPECT_EQ(g.count("pull_sign"), 0);
        EXPECT_EQ(g.count("push_sign"), 1);
        EXPECT_EQ(static_cast<bool>(sign), byHand) << "a sign switched by hand is not replaced";
    }
}

// Which sign or lock lets the tutorial base score, controller by controller.
struct GateCase {
    const char* controller;
    const char* sign;  // the sign the player turns to: none keeps the pull and many signs
    const char* lock;
    bool active;
};

const GateCase kGates[] = {
    {"tut_control", "", "none", true},           {"tut_control", "push_sign", "none", false},
    {"tut_control3", "", "none", false},         {"tut_control3", "push_sign", "none", true},
    {"tut_control5", "", "none", false},         {"tut_control5", "single", "none", true},
    {"tut_control6", "", "circle", true},        {"tut_control6", "", "none", false},
    {"tut_control6", "", "square", false},        // another lock leaves the base as it was
    {"tut_control4", "push_sign", "none", true},  // no gate: the base keeps its body
};

TEST(TutorialControllers, TheBaseGateTable) {
    for (const GateCase& c : kGates) {
        SCOPED_TRACE(std::string(c.controller) + " " + c.sign + " " + c.lock);
        test::TestGame g;
        // The controller first: the lock lesson's holds back only what stands before it.
        g.room(test::RoomBuilder("t")
                   .gravity(0, 0)
                   .place(c.controller, 0, 0)
                   .place("circle_tut", 200, 400)
                   .place("circle_end_tut", 600, 400));
        g.run(2);
        if (std::string_view(c.sign) == "push_sign") {
            rt::Instance* s = g.first("pull_sign");
            tap(g, {s->x, s->y});
        } else if (std::string_view(c.sign) == "single") {
            rt::Instance* s = g.first("many");
            tap(g, {s->x, s->y});
        }
        g.globals().lock = c.lock;
        g.run(2);
        rt::Instance* base = g.first("circle_end_tut");
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->phy().active(), c.active);
        EXPECT_EQ(base->alpha, c.active ? 1 : 0.6);
    }
}

// With one circle, its goal is also the last goal; the exit waits for a release after it.
TEST(TutorialControllers, ALoneCircleScoresElevenAndTheExitWaitsForARelease) {
    test::TestGame g;
    g.room(test::RoomBuilder("room_tutorial2")
               .gravity(0, 0)
               .place("circle_tut", 500, 400)
               .place("circle_end_tut", 620, 400)
               .place("tut_control", 0, 0));
    g.run(2);
    const int f = g.frame() + 1;
    g.script().hold(f, {640, 400}, f + 120).release(f + 121, {640, 400});
    ASSERT_TRUE(g.runUntil([&] { return g.count("circle_tut") == 0; }, 150));
    g.run(2);
    EXPECT_EQ(g.globals().punkty, 11) << "point_1 and point_10";
    EXPECT_TRUE(g.sounds().played("snd_base_end"));
    EXPECT_TRUE(g.sounds().played("snd_circle"));
    g.run(20);
    EXPECT_EQ(g.count("circle_end_tut"), 0) << "the base goes 10 frames after the last circle";
    EXPECT_EQ(g.roomName(), "room_tutorial2") << "still held: no release yet";
    ASSERT_TRUE(g.runUntil([&] { return g.roomName() == "room_tutorial3"; }, 200));
}

// The lock lesson holds its pieces back while the lock box talks; the box's leaving brings them and
// the second box, and the mascot locks the power on circles.
TEST(TutorialControllers, TheLockLessonHoldsItsPiecesBackUntilTheBoxLetsThemGo) {
    test::TestGame g;
    g.room("room_tutorial6");
    g.run(5);
    EXPECT_EQ(g.count("circle_tut"), 0) << "held back: not counted";
    EXPECT_EQ(g.count("tut_7"), 0);
    EXPECT_EQ(g.count("block"), 0);
    ASSERT_TRUE(g.runUntil([&] { return box(g, "tut_6").alpha == 1; }, 100));
    tap(g);
    EXPECT_EQ(box(g, "tut_6").text, "NOW LOCK CIRCLE AND MOVE IT TO THE BASE");
    EXPECT_EQ(box(g, "tut_6").alpha, 1) << "it talks on";
    tap(g);
    ASSERT_TRUE(g.runUntil([&] { return g.count("tut_6") == 0; }, 60));
    EXPECT_EQ(g.count("circle_tut"), 1);
    EXPECT_EQ(g.count("block"), 3);
    ASSERT_EQ(g.count("tut_7"), 1);
    rt::Instance* mascot = g.first("m_circle_tut");
    tap(g, {mascot->x, mascot->y + 30});
    EXPECT_EQ(g.globals().lock, "circle");
    EXPECT_EQ(mascot->sprite, g.game().sprites().find("spr_m_circle_lock"));
    tap(g, {mascot->x, mascot->y + 30});
    EXPECT_EQ(g.globals().lock, "none");
}

}  // namespace

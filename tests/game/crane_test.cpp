// The crane: its pieces where the controller puts them, the buttons against free and blocked ways,
// the grabber picking a square up and dropping it; the gear lifts: the handles turn the wheel and the
// gear moves the lift, and no removal leaves a gear joint dangling.
#include "mechanisms/crane.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/kinds.hpp"
#include "mechanisms/gear_lift.hpp"
#include "platform/gfx/draw_log.hpp"
#include "support/harness.hpp"

namespace {

// The pieces' expected places and the walls are offsets from this point, so moving it shifts them
// along, but the floor's height and the square's y of 668 are fixed numbers and would need
// changing too.
constexpr double kX = 300, kY = 600;  // the crane controller

// A floor under the crane, and whatever the case adds.
test::RoomBuilder craneRoom() {
    test::RoomBuilder b("t");
    // Eight floor pieces, centred at x 64, 192 and so on up to 960.
    for (double x = 64; x < 1024; x += 128) b.place("map_long", x, 700);
    return b.place("dzwig_control", kX, kY);
}

TEST(Crane, TheControllerBuildsEveryPieceInItsPlace) {
    test::TestGame g;
    g.room(craneRoom());
    struct Piece {
        const char* kind;
        double dx, dy;
    };
    // Offsets from the controller, y growing downwards: the arm is expected at (300 + 110, 600 -
    // 300) = (410, 300) and the grabber at (530, 300), 120 px to the arm's right.
    const Piece pieces[] = {
        {"wieza_podstawa", 0, 60},     {"dzwig_wieza1", 0, 0},       {"dzwig_wieza2", 0, -120},
        {"dzwig_wieza3", 0, -240},     {"dzwig_ramie_1", 110, -300}, {"dzwig_move_right", 100, 60},
        {"dzwig_move_left", -100, 60}, {"dzwig_move_up", 0, -280},   {"dzwig_move_down", 0, 40},
        {"dzwig_lapacz", 230, -300},
    };
    for (const Piece& p : pieces) {
        // Asserted before first() is dereferenced, so a piece that was not built ends the test
        // with its name instead of a crash.
        ASSERT_EQ(g.count(p.kind), 1) << p.kind;
        EXPECT_EQ(g.first(p.kind)->x, kX + p.dx) << p.kind;
        EXPECT_EQ(g.first(p.kind)->y, kY + p.dy) << p.kind;
    }
    EXPECT_EQ(g.first("dzwig_move_left")->xscale, -1) << "LEFT is RIGHT mirrored";
    EXPECT_NEAR(g.first("dzwig_move_down")->phy().rotation(), 180, 1e-3) << "DOWN is UP turned";
    EXPECT_DOUBLE_EQ(g.first("dzwig_lapacz")->xscale, 0.7);
}

// Each button held for 20 frames, with or without a fixed wall in the way: how far the crane (its
// base) and the arm went. The finger follows the button it holds.
TEST(Crane, ButtonsMoveTheCraneAndTheArmUnlessAWallIsInTheWay) {
    struct Case {
        const char* button;
        const char* wall;  // "" none; "arm": a wall touching the arm; "below": a wall 8 px under the arm
        double baseDx, armDy;
    };
    // A free move is 40 px in 20 frames, 2 px a frame. The same wall at the arm stops RIGHT but
    // not LEFT, and UP has no travel from the height the crane is built at.
    const Case cases[] = {
        {"dzwig_move_right", "", 40, 0},    {"dzwig_move_right", "arm", 0, 0},
        {"dzwig_move_left", "", -40, 0},    {"dzwig_move_left", "arm", -40, 0},
        {"dzwig_move_up", "", 0, 0},        {"dzwig_move_down", "", 0, 40},
        {"dzwig_move_down", "below", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " wall " + c.wall);
        test::RoomBuilder room = craneRoom();
        if (std::string(c.wall) == "arm") room.place("map", kX + 110, kY - 324);  // touching the arm's top
        // The wall's centre is 32 px under the arm's. The expected travel is still 0, so the arm
        // must not even use up the 8 px gap.
        if (std::string(c.wall) == "below") room.place("map", kX + 110, kY - 268);
        test::TestGame g;
        g.room(room);
        g.globals().fx = 1;
        g.run(2);
        rt::Instance& button = *g.first(c.button);
        rt::Instance& base = *g.first("wieza_podstawa");
        rt::Instance& arm = *g.first("dzwig_ramie_1");
        double bx = base.x, ay = arm.y;
        // Taken from the expected travel, so the finger stays put when the crane should be blocked
        // and also for UP and DOWN, where the base does not move.
        double dx = c.baseDx / 20;
        int f = g.frame() + 1;
        // Frames f to f + 19 are 20 held frames with 19 steps between them, so for RIGHT the
        // finger ends 19 * 2 = 38 px along, not 40.
        g.script().hold(f, {button.x, button.y}, f + 19, rt::Vec2{button.x + 19 * dx, button.y});
        g.run(20);
        EXPECT_NEAR(base.x - bx, c.baseDx, 0.01);
        EXPECT_NEAR(arm.y - ay, c.armDy, 0.01);
        EXPECT_TRUE(g.sounds().played("snd_crane")) << "it hums whether or not anything moved";
    }
}

TEST(Crane, TheGrabberPicksASquareUpAndDropsItWhenTheFingerLiftsOverIt) {
    test::TestGame g;
    // The square's centre is at x 500, 30 px left of where the grabber starts, so the grabber only
    // has to come down to meet it.
    g.room(craneRoom().place("block", kX + 200, 668));
    g.globals().fx = 1;
    g.run(60);  // the grabber hangs on its rope
    auto& grabber = g.the<game::Grabber>("dzwig_lapacz");
    ASSERT_TRUE(rt::physics().alive(grabber.rope));
    rt::Instance& down = *g.first("dzwig_move_down");
    rt::Instance& square = *g.first("block");
    g.script().hold(g.frame() + 1, {down.x, down.y}, g.frame() + 400);
    // canCatch falling to 0 marks the catch; the load joint is checked separately below, because
    // canCatch stays 0 after a drop as well.
    ASSERT_TRUE(g.runUntil([&] { return grabber.canCatch == 0; }, 400)) << "lowered onto the square";
    EXPECT_TRUE(g.sounds().played("snd_leech_catch"));
    EXPECT_TRUE(rt::physics().alive(grabber.load));
    // Drops what is left of the 400-frame hold. Otherwise the finger would stay on DOWN while the
    // next hold presses UP.
    g.script() = {};
    g.run(2);
    rt::Instance& up = *g.first("dzwig_move_up");
    double lowest = square.y;
    g.script().hold(g.frame() + 1, {up.x, up.y}, g.frame() + 100);
    g.run(110);
    EXPECT_LT(square.y, lowest - 100) << "the square rises with the arm";
    EXPECT_EQ(grabber.canCatch, 0);
    // Aimed at the grabber's present position, since it has risen with the arm and the release
    // needs the finger over it.
    g.script().tap(g.frame() + 1, {grabber.x, grabber.y});
    g.run(3);
    EXPECT_FALSE(rt::physics().alive(grabber.load));
    double dropped = square.y;
    g.run(60);
    EXPECT_GT(square.y, dropped + 20) << "it falls";
    EXPECT_EQ(grabber.canCatch, 0) << "no catching again at once";
}

TEST(Crane, ALoadThatGoesIsLetGoAndDroppingTwiceIsHarmless) {
    test::TestGame g;
    g.room(craneRoom().place("block", kX + 200, 668));
    g.run(60);
    auto& grabber = g.the<game::Grabber>("dzwig_lapacz");
    rt::Instance& down = *g.first("dzwig_move_down");
    g.script().hold(g.frame() + 1, {down.x, down.y}, g.frame() + 400);
    ASSERT_TRUE(g.runUntil([&] { return grabber.canCatch == 0; }, 400));
    g.script() = {};
    // The square goes while the load joint still holds it, so the joint has to end without a call
    // to drop().
    g.first("block")->destroy();
    g.run(2);
    EXPECT_FALSE(rt::physics().alive(grabber.load));
    // Both calls find no load, so drop() has to cope with a joint that is already gone.
    grabber.drop();
    grabber.drop();
    g.run(10);
    EXPECT_EQ(grabber.canCatch, 0) << "it waits beside a load before it catches again";
}

TEST(Crane, TheRopeIsDrawnInItsOwnColourFromTheGrabberToTheArm) {
    test::TestGame g;
    g.room(craneRoom());
    g.run(50);
    rt::draw().setColour(rt::Colour::fromBgr(255));  // whatever the last drawing left
    // Leaves just the next frame in the log, so the count of one line below means one rope per
    // frame.
    g.draws().clear();
    g.run(1);
    rt::Instance& grabber = *g.first("dzwig_lapacz");
    rt::Instance& arm = *g.first("dzwig_ramie_1");
    int lines = 0;
    for (const rt::DrawRecord& d : g.draws().records()) {
        if (d.what != rt::DrawKind::Line) continue;
        ++lines;
        EXPECT_EQ(d.colours[0], rt::Colour::Black);
        EXPECT_NEAR(d.pos.x, grabber.x, 0.01);
        EXPECT_NEAR(d.pos2.x, arm.x + game::kRopeAnchorDx, 0.01);
        EXPECT_NEAR(d.pos2.y, arm.y, 0.01);
    }
    // Also catches a rope that is not drawn at all, when the checks inside the loop would not run.
    EXPECT_EQ(lines, 1);
}

// A wheel between the finger and a handle: pushing the handle turns the wheel and the gear moves the
// lift; a mascot's lock stills it.
TEST(GearLift, PushingAHandleMovesTheLiftUnlessAMascotLocksThePower) {
    for (const char* lock : {"none", "square"}) {
        SCOPED_TRACE(lock);
        test::TestGame g;
        g.room(test::RoomBuilder("t")
                   .gravity(0, 0)
                   .place("podnosnik_przeszkoda", 700, 400)
                   .place("dzwigar", 300, 400)
                   .place("push_sign", 40, 40)
                   .place("mouse", 0, 0));
        g.globals().fx = 1;
        g.globals().lock = lock;
        rt::Instance& lift = *g.first("podnosnik");
        EXPECT_EQ(lift.x, 700);
        rt::Instance& right = *rt::world().nth(game::kind::kwadrat, 2);
        double y0 = lift.y;
        g.script().hold(g.frame() + 1, {right.x, right.y + 30}, g.frame() + 30);
        g.run(30);
        // Either direction counts, and 5 px keeps a slight settling from passing as a move.
        bool moved = std::abs(lift.y - y0) > 5;
        EXPECT_EQ(moved, std::string(lock) == "none") << lift.y - y0;
        // Ties the sound to the movement: a locked wheel has to be silent too.
        EXPECT_EQ(g.sounds().played("snd_wheel"), moved);
    }
}

TEST(GearLift, RemovingTheBuilderWheelOrLiftLeavesNoGearJoint) {
    for (const char* gone :
         {"dzwigar", "zebatka", "podnosnik", "wypadnia", "wypadnia_zebatka", "wypadnia_podnosnik"}) {
        SCOPED_TRACE(gone);
        test::TestGame g;
        g.room(test::RoomBuilder("t")
                   .place("podnosnik_przeszkoda", 700, 300)
                   .place("dzwigar_przeszkoda", 700, 600)
                   .place("dzwigar", 300, 300)
                   .place("wypadnia", 300, 600));
        g.run(5);
        rt::Instance& piece = *g.first(gone);
        // The builder's name is the prefix of its pieces' names: "wypadnia_zebatka" gives
        // "wypadnia", while "zebatka" and "podnosnik" belong to "dzwigar".
        std::string builder = std::string(gone).starts_with("wypadnia") ? "wypadnia" : "dzwigar";
        auto& b = g.first(builder)->as<game::GearLiftBuilder>();
        // Without this the check after the removal would pass even if no gear had been made.
        ASSERT_TRUE(rt::physics().alive(b.gear));
        piece.destroy();
        // Checked before another frame runs, so the gear has to go during destroy() itself. A
        // Box2D gear joint refers to two other joints and must be destroyed before either of them.
        EXPECT_FALSE(rt::physics().alive(b.gear));
        g.run(30);  // the world steps on without the gear's joints
        // When the builder was the piece removed there is none left to fetch. In the other cases
        // it now goes second, with its gear already gone.
        if (std::string(gone) != builder) {
            g.first(builder)->destroy();
            g.run(5);
        }
    }
}

TEST(GearLift, AMissingStartMarkerIsReportedAndTheLiftStartsAtTheBuilder) {
    test::TestGame g;
    // No "dzwigar_przeszkoda" is placed, which is the marker this builder looks for, so the lift
    // falls back to the builder's own x of 300.
    g.room(test::RoomBuilder("t").gravity(0, 0).place("wypadnia", 300, 400));
    ASSERT_EQ(g.count("wypadnia_podnosnik"), 1);
    EXPECT_EQ(g.first("wypadnia_podnosnik")->x, 300);
    bool said = false;
    for (const std::string& line : g.debugLog())
        said = said || line.find("dzwigar_przeszkoda") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_NEAR(g.first("wypadnia_zebatka")->phy().rotation(), 0, 1e-6);
}

}  // namespace

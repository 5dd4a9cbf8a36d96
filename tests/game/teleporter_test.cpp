// The teleporter: the engine's reach, the switch markers, the portal transfer of every teleportable
// kind, the exit scatter, and the warp ball from its halves to its first transfer.
#include "mechanisms/teleporter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/colours.hpp"
#include "mechanisms_fixtures.hpp"
#include "platform/util/geom.hpp"

namespace {

using wallstest::rightOf;

// An engine at (100, 600), an entry portal at (300, 300) and an exit portal at (800, 300).
test::RoomBuilder teleporterRoom(bool switches = false) {
    test::RoomBuilder b = mechtest::emptyRoom();
    b.place("portal_engine", 100, 600).place("portal1", 300, 300).place("portal2", 800, 300);
    if (switches) b.place("portal1_off", 300, 300).place("portal2_off", 800, 300);
    return b;
}

// A body of the kind created `gap` px to the right of the engine (box to box).
rt::Instance& nearEngine(test::TestGame& g, const char* kind, double gap) {
    rt::Instance& b = rightOf(*g.first("portal_engine"), kind, gap);
    if (b.body) b.phy().setActive(false);  // stays put
    return b;
}

// A candidate below 60 px switches the teleporter on, above it off; at exactly 60 the state holds.
TEST(PortalEngine, PowersTheTeleporterWithin60Px) {
    struct Case {
        const char* kind;
        double gap;
        const char* before;
        const char* after;
    } cases[] = {
        {"block", 59, "off", "on"},
        {"block", 61, "on", "off"},
        {"block", 60, "on", "on"},
        {"block", 60, "off", "off"},
        {"solid_square", 59, "off", "on"},
        {"solid_square_solid", 59, "off", "on"},
        {"solid_rectangle", 59, "off", "on"},  // the other forms count as the square
        {"brick", 10, "on", "off"},
        {"bomb", 10, "on", "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.gap));
        test::TestGame g(mechtest::options());
        g.room(teleporterRoom());
        g.globals().fx = 1;
        nearEngine(g, c.kind, c.gap);
        g.globals().portal = c.before;
        g.run(1);
        EXPECT_EQ(g.globals().portal, c.after);
        EXPECT_EQ(g.sounds().played("snd_teleport_elektro"), std::string(c.after) == "on" && c.gap < 60);
    }
}

TEST(PortalEngine, SwitchMarkersTakeThePortalsOutWhileItIsOff) {
    test::TestGame g(mechtest::options());
    g.room(teleporterRoom(true));
    g.run(1);
    EXPECT_EQ(g.globals().portal, "off");
    EXPECT_EQ(g.count("portal1") + g.count("portal2"), 0) << "no candidate near the engine";
    rt::Instance& s = nearEngine(g, "block", 10);
    g.run(2);
    EXPECT_EQ(g.count("portal1"), 1);
    EXPECT_EQ(g.count("portal2"), 1);
    s.phy().setPosition({600, 600});
    g.run(2);
    EXPECT_EQ(g.count("portal1") + g.count("portal2"), 0);
}

// Every teleportable kind of the mechanisms and the shapes goes through as itself: a fresh body at
// the exit portal, at rest and unrotated; with no active exit portal nothing happens at all.
TEST(PortalTransfer, EachTeleportableKindLeavesTheExitPortalAsItself) {
    const char* kinds[] = {"block",   "circle", "solid_square", "solid_rectangle", "solid_triangle",
                           "furball", "brick",  "brick_square", "map_brick",       "whitehole"};
    for (const char* k : kinds)
        for (bool exitActive : {true, false}) {
            SCOPED_TRACE(std::string(k) + (exitActive ? "" : ", exit portal switched off"));
            test::TestGame g(mechtest::options());
            g.room(teleporterRoom());
            if (!exitActive) g.game().world().deactivate(rt::KindRef::named("portal2"));
            rt::Instance& body = rightOf(*g.first("portal1"), k, -6);
            body.phy().setRotation(40);
            g.run(1);
            std::vector<rt::Instance*> all = g.game().world().all(rt::KindRef::named(k));
            ASSERT_EQ(all.size(), 1u);
            rt::Instance& now = *all[0];
            EXPECT_EQ(now.kindName(), k) << "its own kind";
            if (!exitActive) {
                EXPECT_EQ(&now, &body) << "stays where it is";
                EXPECT_EQ(mechtest::countEffects(g, rt::OneShotKind::Ring, game::colours::blue), 0);
                continue;
            }
            EXPECT_NE(&now, &body) << "a fresh instance";
            EXPECT_NEAR(now.x, 800, 1e-6);
            EXPECT_NEAR(now.y, 300, 1e-6);
            EXPECT_NEAR(now.phy().rotation(), 0, 1e-9);
            EXPECT_EQ(now.phy().speed(), 0);
            EXPECT_EQ(mechtest::countEffects(g, rt::OneShotKind::Ring, game::colours::blue), 1);
            EXPECT_EQ(mechtest::countEffects(g, rt::OneShotKind::Ellipse, game::colours::purple), 1);
        }
}

// A square pushed by the finger into the powered entry portal leaves through the exit portal; the
// entry portal sounds, and the exit portal throws the square away with 40 in a random direction.
TEST(PortalTransfer, AShapePushedIntoThePoweredEntryPortalLeavesTheExitPortal) {
    test::TestGame g(mechtest::options());
    g.room(teleporterRoom(true).place("block", 100, 540).place("block", 200, 300));
    g.globals().fx = 1;
    g.run(2);
    ASSERT_EQ(g.globals().portal, "on");
    std::vector<rt::Instance*> squares = g.game().world().all(game::kind::block);
    squares[1]->phy().setVelocity({4, 0});
    rt::InstanceRef mover = squares[1];
    ASSERT_TRUE(g.runUntil([&] { return !mover; }, 60));
    g.run(1);
    rt::Instance* out = g.game().world().nearestByPosition(800, 300, game::kind::block);
    ASSERT_NE(out, nullptr);
    EXPECT_LT(rt::pointDistance(out->x, out->y, 800, 300), 40);
    EXPECT_TRUE(g.sounds().played("snd_teleport"));
    EXPECT_EQ(mechtest::countEffects(g, rt::OneShotKind::Ellipse, game::colours::lime), 1);
    int thrown = 0;
    for (const auto& rec : g.impulses())
        if (rec.owner == out->id.packed()) {
            ++thrown;
            EXPECT_NEAR(std::hypot(rec.impulse.x, rec.impulse.y), 40, 1e-9);
            EXPECT_NEAR(rec.point.x, 800, 1e-9);
        }
    EXPECT_GE(thrown, 1);
}

// Ranks 1 to 9 of the shapes are thrown, no tenth; stoned shapes straight away from the portal.
TEST(ExitPortal, ThrowsNineShapesAndStonedShapesStraightAway) {
    test::TestGame g(mechtest::options());
    test::RoomBuilder b = mechtest::emptyRoom().place("portal2", 500, 300);
    for (int i = 0; i < 10; ++i) b.place("block", 480 + 4 * i, 300);
    b.place("stoned_square", 500, 330);
    g.room(b);
    for (rt::Instance* i : g.game().world().all(game::kind::mobile_parent)) i->phy().setActive(false);
    g.run(1);
    int shapes = 0, stoned = 0;
    for (const auto& rec : g.impulses()) {
        rt::Instance* i = g.game().world().get(rt::InstanceId::unpack(rec.owner));
        ASSERT_NE(i, nullptr);
        if (i->is("stoned_square")) {
            ++stoned;
            EXPECT_NEAR(rec.impulse.x, 0, 1e-9);
            EXPECT_NEAR(rec.impulse.y, 40, 1e-9) << "straight down, away from the portal";
        } else {
            ++shapes;
        }
    }
    EXPECT_EQ(shapes, 9);
    EXPECT_EQ(stoned, 1);
}

// A stoned shape lying exactly on the exit portal's position is thrown at 0 degrees, never by a
// direction made of nothing.
TEST(ExitPortal, ABodyOnThePortalsOwnPositionIsThrownAtZeroDegrees) {
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom().place("portal2", 500, 300).place("stoned_circle", 500, 300));
    g.first("stoned_circle")->phy().setActive(false);
    g.run(1);
    ASSERT_EQ(g.impulses().size(), 1u);
    EXPECT_DOUBLE_EQ(g.impulses()[0].impulse.x, 40);
    EXPECT_DOUBLE_EQ(g.impulses()[0].impulse.y, 0);
}

// The halves make exactly one warp ball whichever was made first and whichever handler runs first;
// a third half waits for a partner of its own.
TEST(WarpBall, HalvesMakeExactlyOneWarpBall) {
    struct Case {
        std::vector<const char*> halves;
        int balls, left;
    } cases[] = {
        {{"white1", "white2"}, 1, 0},
        {{"white2", "white1"}, 1, 0},
        {{"white2", "white1", "white2"}, 1, 1},
    };
    for (const Case& c : cases) {
        test::TestGame g(mechtest::options());
        test::RoomBuilder b = mechtest::emptyRoom();
        double x = 300;
        for (const char* h : c.halves) b.place(h, x += 30, 300);
        g.room(b);
        g.globals().fx = 1;
        g.globals().whole_active = 1;
        for (rt::Instance* i : g.game().world().all(game::kind::dynamic_parent)) i->phy().setVelocity({0, 0});
        rt::Instance& w1 = *g.first("white1");
        for (rt::Instance* i : g.game().world().all(rt::KindRef::named("white2")))
            i->phy().setVelocity({i->x < w1.x ? 3.0 : -3.0, 0});
        g.run(30);
        EXPECT_EQ(g.count("whitehole"), c.balls);
        EXPECT_EQ(g.count("white1") + g.count("white2"), c.left);
        EXPECT_EQ(g.globals().whole_active, 0) << "a new ball is inert";
        EXPECT_EQ(g.sounds().count("snd_whole_gather", rt::AudioAction::Play), 1);
    }
}

// Before its first transfer the warp ball leaves a plain wall shut; its transfer makes it active
// (with its sound), and then a plain wall it touches opens with snd_whole_use.
TEST(WarpBall, OpensPlainWallsOnlyAfterItsFirstTransfer) {
    test::TestGame g(mechtest::options());
    g.room(teleporterRoom().place("map", 500, 500));
    g.globals().fx = 1;
    rt::Instance& wall = *g.first("map");
    rt::Instance& ball = rightOf(wall, "whitehole", -3);
    g.run(3);
    EXPECT_TRUE(wall.phy().active()) << "an inert ball does nothing";
    EXPECT_FALSE(g.sounds().played("snd_whole_use"));
    ball.phy().setPosition({300, 300});
    g.run(1);
    EXPECT_EQ(g.globals().whole_active, 1);
    EXPECT_TRUE(g.sounds().played("snd_whole_make_active"));
    rt::Instance& out = *g.first("whitehole");
    EXPECT_NEAR(out.x, 800, 5);
    out.phy().setPosition({wall.bbox().r + 14, 500});
    g.run(2);
    EXPECT_FALSE(wall.phy().active());
    EXPECT_TRUE(g.sounds().played("snd_whole_use"));
}

// A switched-off portal gets no room end of its own; its marker releases its slot, and the portal's
// own release at a later room end finds it closed.
TEST(PortalSwitch, RoomEndReleasesTheSlotsOfSwitchedOffPortals) {
    test::TestGame g(mechtest::options());
    g.room(teleporterRoom(true));
    g.run(2);
    ASSERT_EQ(g.count("portal1"), 0);
    g.game().restart();
    g.run(2);
    EXPECT_EQ(g.globals().portal, "off");
    nearEngine(g, "block", 10);
    g.run(2);
    EXPECT_EQ(g.count("portal1"), 1) << "a fresh room works as the first";
}

}  // namespace

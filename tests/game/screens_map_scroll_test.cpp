// The level maps: the first focus over save fixtures, the drag that keeps the grabbed point under
// the finger within the room's edges, and the back arrows that keep their place on the screen.
#include "screens/map_scroll.hpp"
#include "screens_helpers.hpp"

using screens_test::addRoom;

namespace {

// Opens map rooms in a test game, advances them by frames and scripted presses, and compares the
// view's position with worked-out values. The first focus is read from the mouse_view instance,
// which lasts only for the opening frames, so the other map tests run 11 frames before they touch
// the view. The drag is checked twice: as the plain function game::dragView, and through presses
// in a real room. The arrows are judged by their distance from the view's corner, since their room
// position has to change as the view scrolls.
rt::Vec2 viewPos(test::TestGame& g) {
    return g.game().world().view0().pos;
}
rt::Vec2 at(test::TestGame& g, std::string_view kind) {
    rt::Instance* i = g.first(kind);
    // A missing instance gives {-1, -1}, so the comparison that follows fails with a readable
    // value instead of reading through null.
    return i ? rt::Vec2{i->x, i->y} : rt::Vec2{-1, -1};
}

TEST(MapScroll, TheFirstFocusGoesNearTheFurthestMilestoneReached) {
    struct Case {
        const char* map;
        const char* save;    // the Levels keys
        const char* target;  // nullptr: no row holds
        // Added to the target's position; the rows without a target leave it unused.
        rt::Vec2 offset;
    } cases[] = {
        {"level_choose", "", nullptr, {}},
        {"level_choose", "L19=1\n", "O_L_29", {80, 80}},
        {"level_choose", "L9=1\nL14=1\nL19=1\n", "O_L_29", {80, 80}},
        {"level_choose", "L14=1\n", "O_L_18", {80, -50}},
        {"level_choose", "L9=1\n", "O_L_12", {-50, 50}},
        {"level_choose", "L12=1\nL29=1\n", nullptr, {}},
        {"level_choose2", "L51=1\n", "O_L_59", {80, 80}},
        {"level_choose2", "L44=1\n", "O_L_46", {80, -50}},
        {"level_choose2", "L39=1\n", "O_L_39", {-50, 90}},
        {"level_choose3", "L87=1\n", "O_L_91", {80, 80}},
        {"level_choose3", "L74=1\n", "O_L_82", {110, -150}},
        {"level_choose3", "L64=1\n", "O_L_71", {-50, 90}},
        {"level_choose4", "L113=1\n", "O_L_124", {80, 80}},
        {"level_choose4", "L107=1\n", "O_L_111", {110, -150}},
        {"level_choose4", "L100=1\n", "O_L_100", {-210, 250}},
        {"level_choose5", "L145=1\n", "O_L_145", {80, 80}},
        {"level_choose5", "L141=1\n", "O_L_141", {110, -150}},
        {"level_choose5", "L133=1\n", "O_L_133", {-210, 250}},
        {"level_choose5", "", nullptr, {}},
    };
    // Where several milestones are set the furthest wins: L9, L14 and L19 together give the L19
    // row. L12 and L29 are no milestones, so they act like an empty save.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " with " + c.save);
        test::TestGame g;
        g.saveFile(std::string("[Levels]\n") + c.save);
        g.room(c.map);
        // Read before the first frame, because the focus may move the view from then on.
        rt::Vec2 startView = viewPos(g);
        g.run(1);
        // Without a target the focus is the centre of the 1024 x 768 view, half its size from the
        // corner.
        rt::Vec2 focus = c.target ? at(g, c.target) + c.offset : startView + rt::Vec2{512, 384};
        EXPECT_EQ(at(g, "mouse_view"), focus);
        g.run(10);
        EXPECT_EQ(g.count("mouse_view"), 0);
        EXPECT_FALSE(g.game().world().view0().follow) << "the view is let go at frame 10";
        rt::Vec2 v = viewPos(g);
        if (!c.target) {
            EXPECT_EQ(v, startView) << "no milestone reached: the map opens where its view starts";
        } else {
            // The focus only has to be inside the view, not at its centre.
            EXPECT_TRUE(focus.x > v.x && focus.x < v.x + 1024 && focus.y > v.y && focus.y < v.y + 768)
                << "focus " << focus.x << "," << focus.y << " not in the view at " << v.x << "," << v.y;
        }
    }
}

TEST(MapScroll, TheDragKeepsTheGrabbedPointUnderTheFingerAndStopsAtTheEdges) {
    struct Case {
        rt::Vec2 grab, finger, view, expected;
    } cases[] = {
        {{600, 400}, {500, 300}, {0, 0}, {100, 100}},      // inside the room
        {{600, 400}, {700, 500}, {0, 0}, {0, 0}},          // past the top-left edge
        {{1700, 1300}, {100, 100}, {0, 0}, {768, 576}},    // past the bottom-right edge (room 1792 x 1344)
        {{900, 700}, {900, 700}, {300, 200}, {300, 200}},  // a finger at rest moves nothing
    };
    for (const Case& c : cases) {
        // Grab and finger are both room points: the result is view + grab - finger, held between 0
        // and room - view. The third case gives 1600, 1200, which is cut to 1792 - 1024 = 768 and
        // 1344 - 768 = 576.
        rt::Vec2 p = game::dragView(c.grab, c.finger, c.view, {1024, 768}, {1792, 1344});
        EXPECT_EQ(p, c.expected) << c.grab.x << "," << c.grab.y;
    }
    // Here room - view is negative (800 - 1024 = -224), so the lower bound 0 has to win over the
    // upper one.
    EXPECT_EQ(game::dragView({500, 500}, {100, 100}, {0, 0}, {1024, 768}, {800, 600}), (rt::Vec2{0, 0}))
        << "a room smaller than the view does not scroll";
}

TEST(MapScroll, DraggingAMapScrollsItWithinItsBoundsWhileTheArrowsKeepTheirPlace) {
    test::TestGame g;
    g.room("level_choose");
    g.run(11);
    int f = g.frame();
    // Drag up and to the left by more than the room allows.
    g.script().hold(f + 1, {900, 700}, f + 30, rt::Vec2{50, 40}).release(f + 31, {50, 40});
    // Stepping one frame at a time catches a view that leaves the bounds, or an arrow that lags
    // behind it, in the middle of the drag.
    for (int k = 0; k < 30; ++k) {
        g.run(1);
        rt::Vec2 v = viewPos(g);
        EXPECT_GE(v.x, 0);
        EXPECT_LE(v.x, 1792 - 1024);
        EXPECT_GE(v.y, 0);
        EXPECT_LE(v.y, 1344 - 768);
        for (auto [kind, screen] :
             {std::pair{"prv", rt::Vec2{136, 112}}, std::pair{"nxt_2", rt::Vec2{686, 112}}}) {
            EXPECT_NEAR(at(g, kind).x - v.x, screen.x, 1e-9) << kind;
            EXPECT_NEAR(at(g, kind).y - v.y, screen.y, 1e-9) << kind;
        }
    }
    EXPECT_EQ(viewPos(g), (rt::Vec2{768, 576}));
    g.run(3);
    EXPECT_EQ(viewPos(g), (rt::Vec2{768, 576})) << "no inertia after the release";
    // A new press goes on from where the view stands, without a jump.
    f = g.frame();
    g.script().hold(f + 1, {400, 400}, f + 11, rt::Vec2{500, 450}).release(f + 12, {500, 450});
    g.run(1);
    EXPECT_EQ(viewPos(g), (rt::Vec2{768, 576}));
    // With the frame above this makes 13, one past the release. The finger went 100 right and 50
    // down, so the view goes back to 768 - 100 = 668 and 576 - 50 = 526.
    g.run(12);
    EXPECT_EQ(viewPos(g), (rt::Vec2{668, 526}));
}

TEST(MapScroll, TheBackArrowsLeaveWhereverTheViewStands) {
    test::TestGame g;
    g.room("level_choose");
    addRoom(g, "chapters");
    g.run(11);
    g.game().world().view0().pos = {400, 300};
    // One frame lets the arrow follow the view that was moved by hand, before its position is read
    // for the tap.
    g.run(1);
    screens_test::tapRoom(g, at(g, "prv"));
    EXPECT_EQ(g.roomName(), "chapters");

    test::TestGame h;
    h.room(test::RoomBuilder("t").size(2048, 1536).place("prv_menu", 0, 0));
    addRoom(h, "menu");
    h.game().world().view0().pos = {700, 500};
    h.run(1);
    // Placed at 0, 0, the arrow still moves to 700 + 136 and 500 + 112, the same screen place that
    // prv keeps.
    EXPECT_EQ(at(h, "prv_menu"), (rt::Vec2{836, 612}));
    screens_test::tapRoom(h, at(h, "prv_menu"));
    EXPECT_EQ(h.roomName(), "menu");
}

}  // namespace

// Input: edges never lost, double tap, hit order front to back, the view mapping, scripts.
#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace {

// Tests input at two levels: bare rt::Input and rt::Script objects called directly, and rooms of
// buttons touched by a script at given frames. On a bare Input, finger events are queued first and
// beginFrame then brings them out, one edge a frame. In the rooms, the Button handlers count what
// reaches them, and while g_hits is set they also note their tags in the order of the calls.
// g_hits points to a test's local vector, so that test sets it back to null at its end.
std::vector<std::string>* g_hits = nullptr;

struct Button : rt::Instance {
    std::string tag;
    int presses = 0, releases = 0, doubles = 0, holds = 0;
    void onPress() override {
        ++presses;
        if (g_hits) g_hits->push_back(tag);
    }
    void onRelease() override { ++releases; }
    void onDoubleTap() override { ++doubles; }
    void onHold() override { ++holds; }
};

void kinds(rt::Registry& r) {
    // Registering tag as a field is what lets the room builder's set give each button its own tag.
    r.kind<Button>("button").field("tag", &Button::tag);
}

TEST(Input, PressAndReleaseInOneFrameAreBothDelivered) {
    rt::Input in;
    in.fingerDown(0, {10, 10});
    in.fingerUp(0, {10, 10});
    in.beginFrame(1, {0, 0}, {1024, 768}, {0, 0, 1024, 768});
    EXPECT_TRUE(in.pressed());
    // The release was queued before this frame began but is held back, so a tap shorter than a
    // frame still shows both edges.
    EXPECT_FALSE(in.released());
    in.beginFrame(2, {0, 0}, {1024, 768}, {0, 0, 1024, 768});
    EXPECT_FALSE(in.pressed());
    EXPECT_TRUE(in.released());
    EXPECT_FALSE(in.held());
    // Two whole taps queued at once come out one edge a frame.
    in.fingerDown(0, {1, 1});
    in.fingerUp(0, {1, 1});
    in.fingerDown(0, {2, 2});
    in.fingerUp(0, {2, 2});
    int presses = 0, releases = 0;
    // Seven frames for four edges: the spare frames show that no edge is given twice.
    for (int f = 3; f < 10; ++f) {
        in.beginFrame(f, {0, 0}, {1024, 768}, {0, 0, 1024, 768});
        presses += in.pressed();
        releases += in.released();
    }
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(releases, 2);
}

TEST(Input, ScreenPointsMapThroughTheView) {
    struct Case {
        rt::Vec2 viewPos, viewSize, screen, room;
    } cases[] = {
        {{0, 0}, {1024, 768}, {100, 50}, {100, 50}},
        {{500, 200}, {1024, 768}, {0, 0}, {500, 200}},
        {{0, 0}, {512, 384}, {1024, 768}, {512, 384}},  // a zoomed view
    };
    for (const auto& c : cases) {
        rt::Box port{0, 0, 1024, 768};
        rt::Vec2 r = rt::Input::screenToRoom(c.screen, c.viewPos, c.viewSize, port);
        // The zoomed view halves the screen point: 1024 * 512 / 1024 = 512. The scales used are 1
        // and 0.5, both exact in floating point, so the way back can be compared exactly too.
        EXPECT_EQ(r, c.room);
        EXPECT_EQ(rt::Input::roomToScreen(r, c.viewPos, c.viewSize, port), c.screen);
    }
}

TEST(Input, HitsGoFrontToBackToEveryInstanceUnderTheFinger) {
    std::vector<std::string> hits;
    g_hits = &hits;
    test::TestGame g({.kinds = kinds});
    // A lower depth is nearer the front, and at equal depth the newer instance comes first. The
    // buttons are placed in another order than the expected one, so creation order alone cannot
    // pass.
    g.room(test::RoomBuilder("t")
               .place("button", 100, 100)
               .set("tag", "back")
               .set("depth", 10)
               .place("button", 105, 100)
               .set("tag", "front")
               .set("depth", -20)
               .place("button", 110, 100)
               .set("tag", "middle-old")
               .set("depth", 0)
               .place("button", 110, 100)
               .set("tag", "middle-new")
               .set("depth", 0)
               .place("button", 400, 400)
               .set("tag", "elsewhere"));
    g.script().tap(1, {108, 100});
    g.run(4);
    std::vector<std::string> want = {"front", "middle-new", "middle-old", "back"};
    EXPECT_EQ(hits, want);
    g_hits = nullptr;
}

TEST(Input, DoubleTapAndHold) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("button", 100, 100));
    auto& b = g.the<Button>("button");
    // The taps are 9 frames and about 4.5 px apart, so they pair up. The later ones are 30 frames
    // apart and do not.
    g.script().tap(1, {100, 100}).tap(10, {104, 98});    // within 18 frames and 32 px
    g.script().tap(60, {100, 100}).tap(90, {100, 100});  // too slow
    g.script().hold(120, {100, 100}, 129);
    g.script().release(130, {100, 100});
    g.run(140);
    EXPECT_EQ(b.presses, 5);
    EXPECT_EQ(b.releases, 5);
    EXPECT_EQ(b.doubles, 1);
    // Frames 120 to 129 give ten holds; the short taps may add some, hence a lower bound.
    EXPECT_GE(b.holds, 10);
}

TEST(Script, ParsesEveryEventAndRejectsBadOnes) {
    std::string err;
    auto s = rt::Script::parse(R"({"seed": 7, "frames": 900, "events": [
        {"f": 12, "press": [300, 200]}, {"f": 12, "hold": [300, 200], "until": 90, "to": [320, 260]},
        {"f": 91, "release": [320, 260]}, {"f": 100, "tap": [75, 42]}, {"f": 140, "back": true},
        {"f": 150, "finger1": [600, 300], "until": 200}, {"f": 160, "tilt": [0.0, 0.33]}]})",
                               "s.json", err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(*s->seed, 7u);
    EXPECT_EQ(s->frames, 900);
    EXPECT_EQ(s->events().size(), 7u);
    // Writing the script out and parsing it again must keep all seven events.
    auto again = rt::Script::parse(s->toJson(), "again.json", err);
    ASSERT_TRUE(again) << err;
    EXPECT_EQ(again->events().size(), 7u);
    // In turn: no frame number, an unknown event, a point with one coordinate, and text that is
    // not JSON.
    for (const char* bad : {R"({"events": [{"press": [1, 2]}]})", R"({"events": [{"f": 1, "jump": 1}]})",
                            R"({"events": [{"f": 1, "tap": [1]}]})", "[[["}) {
        EXPECT_FALSE(rt::Script::parse(bad, "bad.json", err)) << bad;
        EXPECT_NE(err.find("bad.json"), std::string::npos);
    }
}

}  // namespace

// A fixture level played to its end by a scripted finger: it switches to the single sign, then drags
// each shape to its base with the pull; the controller's end rule starts the score board.
#include <gtest/gtest.h>

#include "play_helpers.hpp"

namespace {

struct Target {
    const char* shape;
    const char* base;
};
constexpr Target kTargets[] = {
    {"block", "block_end"}, {"circle", "circle_end"}, {"triangle", "triangle_end"}};

// The finger's plan for the next stretch: from just beside the nearest remaining shape to its base,
// then a rest on the base. Returns false when no shape is left.
bool planDrag(test::TestGame& g) {
    for (const Target& t : kTargets) {
        rt::Instance* base = g.first(t.base);
        rt::Instance* s =
            base ? g.game().world().nearestByPosition(base->x, base->y, rt::KindRef::named(t.shape))
                 : nullptr;
        if (!s) continue;
        int f = g.frame() + 1;
        // Start a little toward the base, so the pull points at it from the first frame.
        rt::Vec2 from{s->x + (base->x > s->x ? 6 : -6), s->y + 4};
        rt::Vec2 to{base->x, base->y};
        g.script().hold(f, from, f + 70, to).hold(f + 71, to, f + 100).release(f + 101, to);
        return true;
    }
    return false;
}

TEST(Level, AScriptedFingerPlaysTheFixtureLevelToItsEnd) {
    test::TestGame g;
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/play_level.json", err);
    ASSERT_TRUE(def) << err;
    g.game().rooms().add(*def);
    g.room(def->name);
    g.run(12);
    EXPECT_EQ(g.globals().squares, 3);
    EXPECT_EQ(g.globals().circles, 3);
    EXPECT_EQ(g.globals().triangles, 3);
    // One shape at a time: the single sign.
    g.script().tap(g.frame() + 1, {95, 110});
    g.run(4);
    ASSERT_EQ(g.count("single"), 1);
    int drags = 0;
    while (g.count("point_counter") == 0 && drags < 40 && planDrag(g)) {
        g.run(104);
        ++drags;
    }
    g.run(2);
    EXPECT_EQ(g.count("point_counter"), 1) << "the end rule fires once every shape is in its base";
    for (const Target& t : kTargets) EXPECT_EQ(g.count(t.shape), 0) << t.shape;
    // Nine goals: each at least 1, the last of each kind 10 more.
    EXPECT_GE(g.globals().punkty, 9 + 30);
    EXPECT_LE(drags, 20) << "a few drags per shape at most";
    std::printf("level played in %d drags, %d frames, score %g\n", drags, g.frame(), g.globals().punkty);
}

}  // namespace

namespace {

// Draws for looks and effects come from streams of their own: however many a new picture or spark
// takes, what decides the play draws the same numbers in the same run.
TEST(Level, DrawsForLooksAndEffectsLeaveThePlayStreamAlone) {
    auto playDraws = [](int lookDraws) {
        test::TestGame g;
        g.room(test::RoomBuilder("r"));
        for (int i = 0; i < lookDraws; ++i) {
            rt::rng(rt::RngStream::looks).next();
            rt::rng(rt::RngStream::effects).next();
        }
        std::vector<uint32_t> out;
        for (int i = 0; i < 20; ++i) out.push_back(rt::rng().next());
        return out;
    };
    EXPECT_EQ(playDraws(0), playDraws(13));
    test::TestGame g;
    g.room(test::RoomBuilder("r"));
    EXPECT_NE(rt::rng(rt::RngStream::looks).next(), rt::rng(rt::RngStream::play).next());
}

}  // namespace

// The map decorations: each comes alive exactly while the marker stands on one of its own buttons,
// at its own speed; the fireball travels its path, the electron throws its flare at its button.
#include <set>

#include "common/kinds.hpp"
#include "menus_helpers.hpp"
#include "screens/decorations_map.hpp"

namespace {

// A map with the buttons and decorations named, the buttons on a grid of their own.
test::RoomBuilder mapRoom(const std::vector<int>& levels, const std::vector<const char*>& decorations) {
    // Buttons fill rows of eight, 120 px apart and 150 px down: the eleventh (index 10) lands at
    // column 2, row 1, so at (340, 350). Decorations stand on their own line at y = 1000, below
    // the two rows used here, so none shares a spot with a button.
    test::RoomBuilder b("level_choose_t");
    b.size(1792, 1344);
    for (size_t i = 0; i < levels.size(); ++i)
        b.place("O_L_" + std::to_string(levels[i]), 100 + 120 * static_cast<double>(i % 8),
                200 + 150 * static_cast<double>(i / 8));
    for (size_t i = 0; i < decorations.size(); ++i)
        b.place(decorations[i], 100 + 60 * static_cast<double>(i), 1000);
    return b;
}

void markAt(rt::Vec2 p) {
    // The old marker goes first, so there is at most one on the map and the decorations cannot
    // answer to two buttons at once. They react on their next step, so a caller must run a frame
    // before reading a speed.
    rt::with(game::kind::map_get, [](rt::Instance& m) { m.destroy(); });
    rt::create(game::kind::map_get, p.x, p.y);
}

void mark(test::TestGame& g, int level) {
    markAt(menus_test::at(g, "O_L_" + std::to_string(level)));
}

double speedOf(test::TestGame& g, const char* kind) {
    rt::Instance* i = g.first(kind);
    EXPECT_NE(i, nullptr) << kind;
    // The value -99 is no speed in these tests, so a missing decoration fails the caller's
    // comparison too instead of crashing on a null pointer.
    return i ? i->frameSpeed : -99;
}

TEST(MapDecorations, ComeAliveExactlyWhileTheMarkerIsOnOneOfTheirButtons) {
    const std::vector<const char*> kinds = {"level_30_32", "infected",    "level_11_12", "level_12",
                                            "level_8",     "level_19_25", "map_54"};
    // The rows prove more than waking up: 31 wakes two decorations together, while 12 and 13 show
    // that "level_11_12" leaves button 12 to "level_12" and answers to 13.
    struct Case {
        int marked;                  // -1: no marker
        std::vector<double> speeds;  // in the order of `kinds`
    } cases[] = {
        {-1, {0, 0, 0, 0, 0, 0, 0}},   {31, {0.3, 0.2, 0, 0, 0, 0, 0}},
        {12, {0, 0, 0, 0.3, 0, 0, 0}}, {13, {0, 0, 0.3, 0, 0, 0, 0}},
        {8, {0, 0, 0, 0, 0.2, 0, 0}},  {20, {0, 0, 0, 0, 0, 0, 0}},  // between 19 and 21, watched by neither
        {27, {0, 0, 0, 0, 0, 0.2, 0}}, {55, {0, 0, 0, 0, 0, 0, 0.3}},
        {54, {0, 0, 0, 0, 0, 0, 0}},  // the name says 54, the list says 55
    };
    test::TestGame g;
    // Each marked level needs its button here, since the marker is put at that button's position.
    g.room(mapRoom({8, 11, 12, 13, 19, 20, 21, 27, 31, 54, 55}, kinds));
    for (const char* k : kinds) EXPECT_EQ(speedOf(g, k), 0) << k << " is still at creation";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        if (c.marked < 0)
            rt::with(game::kind::map_get, [](rt::Instance& m) { m.destroy(); });
        else
            mark(g, c.marked);
        // All cases share one game, so this single frame must both wake the new decorations and
        // put those of the case before back to 0.
        g.run(1);
        for (size_t i = 0; i < kinds.size(); ++i)
            EXPECT_DOUBLE_EQ(speedOf(g, kinds[i]), c.speeds[i]) << kinds[i];
    }
}

TEST(MapDecorations, AMarkerInTheButtonsRowOrColumnLeavesThemStill) {
    test::TestGame g;
    g.room(mapRoom({31}, {"level_30_32"}));
    rt::Vec2 b = menus_test::at(g, "O_L_31");
    // Both coordinates have to match exactly. One pixel off in either is already too far, and so
    // is the same column one grid row lower. The last marking, on the button itself, shows that
    // the decoration could have moved all along.
    for (rt::Vec2 p : {rt::Vec2{b.x, b.y + 1}, rt::Vec2{b.x + 1, b.y}, rt::Vec2{b.x, b.y + 150}}) {
        markAt(p);
        g.run(1);
        EXPECT_EQ(speedOf(g, "level_30_32"), 0);
    }
    markAt(b);
    g.run(1);
    EXPECT_DOUBLE_EQ(speedOf(g, "level_30_32"), 0.3);
}

TEST(MapDecorations, DrawnSpeedsComeFromTheirSetEveryFrame) {
    struct Case {
        const char* kind;
        int level;
        std::set<double> set;
    } cases[] = {{"level_68", 68, {0.1, 0.2, 0.3}},
                 {"level_119_120", 123, {0.1, 0.2, 0.3, 0.4}},
                 {"level_146_149", 147, {0.1, 0.2, 0.3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        test::TestGame g;
        g.room(mapRoom({c.level}, {c.kind}));
        mark(g, c.level);
        std::set<double> seen;
        // Sixty draws make a missing value very unlikely: with four equally likely speeds, the
        // chance that a given one stays away is 0.75 to the 60th, about 3 in 100 million.
        for (int f = 0; f < 60; ++f) {
            g.run(1);
            double s = speedOf(g, c.kind);
            EXPECT_TRUE(c.set.count(s)) << s;
            seen.insert(s);
        }
        EXPECT_EQ(seen.size(), c.set.size()) << "each value of the set comes up";
    }
}

TEST(MapDecorations, TheirOwnSpeedsAtCreationAtRestAndSelected) {
    struct Case {
        const char* kind;
        int level;
        double atCreation, selected, atRest;
    } cases[] = {
        {"level_33", 33, 0, 0, 0},         {"levell_70_73", 71, 1, 1, 1}, {"level_77", 77, 1, 1, 1},
        {"level_107_112", 110, 1, 1, 1},   {"level_74_77", 75, 1, 1, 1},  {"level_125_130", 126, 0, 0.3, 0},
        {"level_136_140", 140, 0, 0.2, 0}, {"level_133", 133, 0, 0, 0},   {"level_66_69", 67, 0, 1.4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        test::TestGame g;
        // Button 1 belongs to none of these decorations. It gives the marker somewhere to go, so
        // the rest speed is read after leaving a button, not just before reaching one.
        g.room(mapRoom({c.level, 1}, {c.kind}));
        // Read before any frame has run, so this is the speed set at creation. Where all three
        // numbers agree, as with 1, 1, 1, the marker must make no difference.
        EXPECT_DOUBLE_EQ(speedOf(g, c.kind), c.atCreation);
        mark(g, c.level);
        g.run(2);
        EXPECT_DOUBLE_EQ(speedOf(g, c.kind), c.selected);
        mark(g, 1);
        g.run(2);
        EXPECT_DOUBLE_EQ(speedOf(g, c.kind), c.atRest);
    }
}

TEST(MapDecorations, TheFireballTravelsItsPathOnlyWhileOneOfItsButtonsIsMarked) {
    test::TestGame g;
    g.room(mapRoom({74, 75, 76, 77}, {"level_74_77"}));
    const rt::Path* path = g.game().path(game::kFireballPath);
    ASSERT_NE(path, nullptr);
    ASSERT_GE(path->size(), 3u);
    rt::Instance* fire = g.first("level_74_77");
    // The room places the fireball at (100, 1000), but its first frame moves it to the start of
    // the path, so the starting position is read only afterwards.
    g.run(1);
    rt::Vec2 start{fire->x, fire->y};
    EXPECT_EQ(start, path->front()) << "the path's points are room points";
    g.run(20);
    EXPECT_EQ((rt::Vec2{fire->x, fire->y}), start) << "it waits on its path";

    mark(g, 75);
    g.run(10);
    rt::Vec2 moved{fire->x, fire->y};
    // Ten frames at 5 px make 50. The distance is measured in a straight line, so the tolerance of
    // one frame's travel also covers a slight bend in the path.
    EXPECT_NEAR((moved - start).length(), 50, 5) << "5 px a frame";
    // Button 77 is on the map but not in this decoration's list, despite the kind's name, so
    // marking it counts as leaving.
    mark(g, 77);
    g.run(10);
    EXPECT_EQ((rt::Vec2{fire->x, fire->y}), moved) << "it halts where it is";

    double length = 0;
    // The modulo joins the last point to the first, so the closing stretch counts as part of the
    // loop.
    for (size_t i = 0; i < path->size(); ++i)
        length += ((*path)[(i + 1) % path->size()] - (*path)[i]).length();
    mark(g, 74);
    // Round the whole loop from where it halted: it comes back there, past the last point to the first.
    int frames = static_cast<int>(std::lround(length / game::kFireballSpeed));
    g.run(frames);
    // Rounding to whole frames can miss the exact length by half a step, so the check allows two
    // steps of travel around the halting place.
    EXPECT_NEAR((rt::Vec2{fire->x, fire->y} - moved).length(), 0, 2 * game::kFireballSpeed);
}

TEST(MapDecorations, TheElectronSparksAtItsButtonOnlyWhileItIsMarked) {
    test::TestGame g;
    g.room(mapRoom({133, 132}, {"level_133"}));
    auto& e = g.the<game::ElectronDecoration>("level_133");
    rt::Vec2 button = menus_test::at(g, "O_L_133");
    g.run(3);
    EXPECT_EQ(e.on, 0);
    EXPECT_TRUE(g.effects().empty() || g.effects().back().kind != rt::OneShotKind::Flare);
    mark(g, 133);
    // The effects log keeps growing, so its length now marks where the flares of the ten marked
    // frames begin.
    size_t mark133 = g.effects().size();
    g.run(10);
    EXPECT_EQ(e.on, 1);
    EXPECT_EQ(e.frameSpeed, 0) << "it never animates";
    const std::set<int> colours = {16711935, 4235519, 8388736};
    int flares = 0;
    for (size_t i = mark133; i < g.effects().size(); ++i) {
        const rt::OneShotRecord& r = g.effects()[i];
        if (r.kind != rt::OneShotKind::Flare) continue;
        ++flares;
        EXPECT_EQ((rt::Vec2{r.x, r.y}), button);
        EXPECT_EQ(r.size, 1);
        EXPECT_EQ(r.layer, rt::Layer::Above);
        // Packs the colour with red in the low byte to compare it with the list above: red 255,
        // green 160, blue 64 give 255 + 40960 + 4194304 = 4235519.
        int bgr = r.colour.r | (r.colour.g << 8) | (r.colour.b << 16);
        EXPECT_TRUE(colours.count(bgr)) << bgr;
    }
    EXPECT_EQ(flares, 10) << "one flare a frame";
    mark(g, 132);
    // One frame lets the electron notice that the marker has gone. The log is measured after it,
    // and the five frames that follow must add no flare.
    g.run(1);
    size_t after = g.effects().size();
    g.run(5);
    EXPECT_EQ(e.on, 0);
    for (size_t i = after; i < g.effects().size(); ++i)
        EXPECT_NE(g.effects()[i].kind, rt::OneShotKind::Flare);
}

TEST(MapDecorations, TheTableReadsAsWritten) {
    // Ranges include both ends, so "21-25" stands for five levels, and a single number stands for
    // itself.
    EXPECT_EQ(game::parseLevelList("19,21-25,27-29"), (std::vector<int>{19, 21, 22, 23, 24, 25, 27, 28, 29}));
    EXPECT_EQ(game::parseLevelList("0"), (std::vector<int>{0}));
    EXPECT_EQ(game::decorationRows().size(), 69u);
    test::TestGame g;
    std::string err;
    ASSERT_TRUE(g.game().loadData(err)) << err;
    std::set<std::string> names;
    for (const game::DecorationRow& s : game::decorationRows()) {
        // The insertion reports false for a name already in the set, which is how a kind listed in
        // two rows is caught.
        EXPECT_TRUE(names.insert(s.kind.name).second) << s.kind.name;
        EXPECT_NE(g.game().kinds().find(s.kind), rt::kNoKind) << s.kind;
        EXPECT_NE(g.game().sprites().find(std::string("spr_") + s.kind.name), rt::kNoSprite) << s.kind.name;
        for (int n : game::parseLevelList(s.levels)) {
            EXPECT_GE(n, 0);
            EXPECT_LE(n, 150);
        }
    }
}

}  // namespace

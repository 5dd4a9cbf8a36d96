// Infected bases: the state table (dormant, awake, cured, destroyed, normal), swallowing stoned
// shapes of their kind, and leaving live shapes alone.
#include <gtest/gtest.h>

#include "platform/particles/one_shot.hpp"
#include "play_helpers.hpp"

namespace {

// The bombs come from another folder: stand-ins show where they lie while it registers none.
void bombStandIns(rt::Registry& r) {
    using namespace game;
    // These are the four bomb kinds that the rows of the state table place.
    for (rt::KindName k : {kind::bomb, kind::bomb_green, kind::bomb_red, kind::bomb_complete})
        test::standIn(r, k);
}

// Hands back the same game it was given, and sets fx only after the room is built, so whatever the
// pieces do at their creation happens before that.
test::TestGame& started(test::TestGame& g, const test::RoomBuilder& b) {
    g.room(b);
    g.globals().fx = 1;
    return g;
}

// Counts the recorded effects that match in kind, size and colour together. Sizes are compared
// exactly, which works because the tests pass small whole numbers.
int oneShots(test::TestGame& g, rt::OneShotKind kind, double size, int colourBgr) {
    int n = 0;
    for (const rt::OneShotRecord& e : g.effects())
        if (e.kind == kind && e.size == size && e.colour == rt::Colour::fromBgr(colourBgr)) ++n;
    return n;
}

// Each row builds its own room, raises at most one flag, runs one frame and then checks the base
// that is left, the sounds and the effects. One frame is enough for one change of state; a second
// could already bring the next change and hide the one under test.
TEST(InfectedBases, TheStateTable) {
    // The base at (400, 400); a shape of some form and perhaps a bomb at the given x offsets.
    struct Case {
        const char* what;
        const char* base;
        const char* shape;
        // Measured between positions, not between the edges of the boxes: 70 counts as near and
        // 300 as far in these rows.
        double shapeDx;
        const char* bomb;  // or nullptr
        // Also measured between positions. An offset of 46 is the row for a bomb exactly at the 10
        // px limit, which does not cure, and 40 brings the bomb 6 px closer, where it does.
        double bombDx;
        // Each bomb answers to its own flag: destroyer for the plain one, destroyer1 for the
        // green, destroyer2 for the red and bang for the big one. A row that pairs a bomb with
        // another's flag expects no cure.
        const char* flag;     // a broadcast flag raised, or ""
        const char* becomes;  // "" when it is gone
        const char* sound;    // or ""
        // When the size is negative, the kind and colour still matter: they name the effect that
        // must not appear.
        rt::OneShotKind fx;   // the effect looked for: one of this size and colour, or none when size < 0
        double fxSize;
        // In BGR order, so 16711680, which is 0xFF0000, is pure blue. 0 is black and 16777215
        // white.
        int fxColour;
    };
    using K = rt::OneShotKind;
    // The shape's distance is chosen so that a wrong result shows. Most cures have the shape at
    // 300, where an awake base would otherwise fall asleep, so they also prove that the bomb comes
    // first. The failed cures have it at 70, so the base should stay awake and any other outcome
    // stands out.
    const Case cases[] = {
        {"a square near wakes it", "stoned_block_base_off", "block", 70, nullptr, 0, "",
         "stoned_block_base_on", "snd_infected_base", K::Explosion, 1, 0},
        {"a circle near wakes it", "circle_base_stoned_off", "circle", 70, nullptr, 0, "",
         "circle_base_stoned_on", "snd_infected_base", K::Explosion, 2, 0},
        {"a stoned triangle wakes it without an effect", "triangle_base_stoned_off", "stoned_triangle", 70,
         nullptr, 0, "", "triangle_base_stoned_on", "snd_infected_base", K::Explosion, -1, 0},
        {"a square far away leaves it dormant", "stoned_block_base_off", "block", 300, nullptr, 0, "",
         "stoned_block_base_off", "", K::Explosion, -1, 0},
        {"only a frozen square left: the normal base", "stoned_block_base_off", "block_frozen", 60, nullptr,
         0, "", "block_end", "", K::Explosion, 3, 0},
        {"a dormant base ignores bombs", "stoned_block_base_off", "block", 300, "bomb_green", 40,
         "destroyer1", "stoned_block_base_off", "", K::Firework, -1, 0},
        {"a square near keeps it awake", "stoned_block_base_on", "block", 70, nullptr, 0, "",
         "stoned_block_base_on", "", K::Explosion, -1, 0},
        {"nothing of its kind near: dormant again; only the new dormant square base's own smoke",
         "stoned_block_base_on", "block", 300, nullptr, 0, "", "stoned_block_base_off",
         "snd_infected_base_out", K::Smoke, 2, 16777215},
        {"the circle base falls asleep with a white smoke", "circle_base_stoned_on", "circle", 300, nullptr,
         0, "", "circle_base_stoned_off", "snd_infected_base_out", K::Smoke, 3, 16777215},
        {"the green bomb cures it", "stoned_block_base_on", "block", 300, "bomb_green", 40, "destroyer1",
         "block_end", "snd_glass", K::Firework, 2, 0},
        {"the red bomb cures it", "stoned_block_base_on", "block", 300, "bomb_red", 40, "destroyer2",
         "block_end", "snd_glass", K::Firework, 2, 0},
        {"the plain bomb cures it", "triangle_base_stoned_on", "triangle", 300, "bomb", 40, "destroyer",
         "triangle_end", "snd_glass", K::Firework, 2, 0},
        {"a plain bomb with the green bomb's flag up cures nothing", "stoned_block_base_on", "block", 70,
         "bomb", 40, "destroyer1", "stoned_block_base_on", "", K::Firework, -1, 0},
        {"a bomb 10 px away or more cures nothing", "stoned_block_base_on", "block", 70, "bomb_green", 46,
         "destroyer1", "stoned_block_base_on", "", K::Firework, -1, 0},
        {"the big bomb destroys it", "circle_base_stoned_on", "circle", 300, "bomb_complete", 90, "bang", "",
         "snd_glass", K::Firework, 2, 16711680},
    };
    for (const Case& c : cases) {
        test::Options o;
        o.kinds = bombStandIns;
        test::TestGame g(o);
        test::RoomBuilder b =
            playtest::flatRoom().place(c.base, 400, 400).place(c.shape, 400 + c.shapeDx, 400);
        if (c.bomb) b.place(c.bomb, 400 + c.bombDx, 400);
        started(g, b);
        // Copied into a string so that == compares the text and not the pointers. An empty name
        // matches none of the four and raises nothing.
        std::string flag = c.flag;
        // Flags go up only after the room is built, because a big bomb lowers its flag as it is
        // made.
        if (flag == "destroyer") g.globals().destroyer = 1;
        if (flag == "destroyer1") g.globals().destroyer1 = 1;
        if (flag == "destroyer2") g.globals().destroyer2 = 1;
        if (flag == "bang") g.globals().bang = 1;
        g.run(1);
        // The dormant, awake and normal forms of all three shapes. Summing over all nine catches
        // an old base left standing beside its successor, or a change into the base of another
        // shape.
        const char* kinds[] = {"stoned_block_base_off",
                               "stoned_block_base_on",
                               "circle_base_stoned_off",
                               "circle_base_stoned_on",
                               "triangle_base_stoned_off",
                               "triangle_base_stoned_on",
                               "block_end",
                               "circle_end",
                               "triangle_end"};
        int bases = 0;
        for (const char* k : kinds) bases += g.count(k);
        // An empty string begins with its terminating zero, so this test is false exactly for the
        // rows where the base is destroyed.
        if (*c.becomes) {
            EXPECT_EQ(g.count(c.becomes), 1) << c.what;
            EXPECT_EQ(bases, 1) << c.what << ": one base only";
            EXPECT_EQ(g.first(c.becomes)->x, 400) << c.what;
        } else {
            EXPECT_EQ(bases, 0) << c.what;
        }
        if (*c.sound) {
            // Exactly one play, so a sound repeated within the frame fails as well.
            EXPECT_EQ(g.sounds().count(c.sound, rt::AudioAction::Play), 1) << c.what;
        } else {
            for (const char* s : {"snd_infected_base", "snd_infected_base_out", "snd_glass"})
                EXPECT_FALSE(g.sounds().played(s)) << c.what << ": " << s;
        }
        if (c.fxSize > 0) {
            EXPECT_EQ(oneShots(g, c.fx, c.fxSize, c.fxColour), 1) << c.what;
        } else {
            // Tries every size the table uses, so the effect is caught whichever size it comes in.
            for (double size : {1.0, 2.0, 3.0}) EXPECT_EQ(oneShots(g, c.fx, size, c.fxColour), 0) << c.what;
        }
    }
}

// Two separate reasons to wake arrive in the same frame, a live square 70 px to the right and a
// stone 70 px to the left. The base must change once and sound once.
TEST(InfectedBases, ASquareAndAStoneBothNearWakeItOnce) {
    test::TestGame g;
    started(g, playtest::flatRoom()
                   .place("stoned_block_base_off", 400, 400)
                   .place("block", 470, 400)
                   .place("stoned_square", 330, 400));
    g.run(1);
    EXPECT_EQ(g.count("stoned_block_base_on"), 1);
    EXPECT_EQ(g.sounds().count("snd_infected_base", rt::AudioAction::Play), 1);
}

TEST(InfectedBases, TheDormantSquareBaseSmokesWhite) {
    test::TestGame g;
    started(g, playtest::flatRoom().place("block", 700, 400).place("stoned_block_base_off", 400, 400));
    // Read before any frame runs, so both the smoke and the animation speed have to come from the
    // base's creation.
    EXPECT_EQ(oneShots(g, rt::OneShotKind::Smoke, 2, 16777215), 1);
    EXPECT_EQ(g.first("stoned_block_base_off")->frameSpeed, 0.4);
}

TEST(InfectedBases, AnAwakeBaseSwallowsStonesWithoutPointsAndLeavesLiveShapesAlone) {
    test::TestGame g;
    started(g, playtest::flatRoom()
                   .place("stoned_block_base_on", 400, 400)
                   .place("stoned_square", 400, 400)
                   .place("block", 420, 400));
    // The stone lies right on the base and the live square 20 px away. That square also keeps the
    // base awake, which the last check relies on.
    g.run(2);
    EXPECT_EQ(g.count("stoned_square"), 0) << "swallowed";
    EXPECT_EQ(g.count("block"), 1) << "a live square is not scored and stays";
    EXPECT_EQ(g.globals().punkty, 0);
    EXPECT_EQ(g.count("stoned_block_base_on"), 1);
}

TEST(InfectedBases, WithTheKindGoneTheBaseTurnsNormalByWayOfDormant) {
    test::TestGame g;
    started(g, playtest::flatRoom().place("stoned_block_base_on", 400, 400).place("circle", 700, 400));
    // A circle does not count for a square base. The frames run one at a time because each
    // performs one step, awake to dormant and then dormant to normal; running two together would
    // hide the dormant stage.
    g.run(1);
    EXPECT_EQ(g.count("stoned_block_base_off"), 1) << "no square anywhere: asleep first";
    g.run(1);
    EXPECT_EQ(g.count("block_end"), 1) << "then the normal base";
    EXPECT_EQ(g.count("stoned_block_base_off"), 0);
}

}  // namespace

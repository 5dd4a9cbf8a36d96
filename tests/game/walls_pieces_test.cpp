// What the walls leave and what stands beside them: debris pieces, burnt walls with their blast
// thresholds and crumbling partners, the bumper, the magic wall, and the looks drawn at creation.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/kinds.hpp"
#include "walls_fixtures.hpp"

namespace {

using wallstest::countEffects;
using wallstest::rightOf;

constexpr rt::Colour kWhite = rt::Colour::White;
constexpr rt::Colour kBlack = rt::Colour::Black;
// The lowest byte is red: 255 is 0x0000FF, 65535 is 0x00FFFF (red and green, so yellow), 4235519
// is 0x40A0FF (red 255, green 160, blue 64) and 4210752 is 0x404040.
constexpr rt::Colour kRed = rt::Colour::fromBgr(255);
constexpr rt::Colour kYellow = rt::Colour::fromBgr(65535);
constexpr rt::Colour kOrange = rt::Colour::fromBgr(4235519);
constexpr rt::Colour kDarkGrey = rt::Colour::fromBgr(4210752);

// With gravity off, a placed piece keeps its gap to its neighbour while frames run. Tests about
// falling build their own room.
test::RoomBuilder emptyRoom() {
    return test::RoomBuilder("t").gravity(0, 0);
}

// --- debris ---

TEST(Debris, TheBigBombTakesPiecesWithin50Px) {
    // One value on each side of the limit shows that the test is strict: at 49 px the piece goes,
    // at exactly 50 it stays.
    for (double gap : {49.0, 50.0}) {
        SCOPED_TRACE(gap);
        test::TestGame g(wallstest::options());
        g.room(emptyRoom().place("map_brick", 300, 300));
        rightOf(*g.first("map_brick"), "bomb_complete", gap);
        g.globals().bang = 1;  // after the bomb: a new big bomb lowers the flag
        g.run(1);
        EXPECT_EQ(g.count("map_brick"), gap < 50 ? 0 : 1);
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, kBlack), gap < 50 ? 1 : 0);
    }
}

// The big fire gives two fireworks in each of three colours, the flame shot only the two orange
// ones, so the colour counts tell which handler ran.
TEST(Debris, BurstsInTheBigFireAndUnderTheFlameShot) {
    struct Case {
        const char* piece;
        const char* stimulus;
        bool fireHitPlaying;
        bool removed;
        int red, yellow, orange;
        const char* sound;  // played, or nullptr for silence
    } cases[] = {
        {"map_brick", "fire", false, true, 2, 2, 2, "snd_explosion"},
        {"map_big_brick", "fire", true, true, 2, 2, 2, nullptr},  // the fire's own hit sound covers it
        {"map_long_brick", "flame_thrower", false, true, 0, 0, 2, "snd_flamed"},
        {"map_small_triangle_brick", "flame_thrower", false, true, 0, 0, 2, "snd_flamed"},
        // Pieces without handlers of their own only lie there.
        {"map_round_brick", "fire", false, false, 0, 0, 0, nullptr},
        {"map_skos_brick", "flame_thrower", false, false, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + " in " + c.stimulus);
        test::TestGame g(wallstest::options());
        g.room(emptyRoom().place(c.piece, 300, 300));
        g.globals().fx = 1;
        // The hit sound must already be playing when the piece burns, or the burst would play its
        // own. The check at the end looks only for the two burst sounds, so this one does not
        // disturb it.
        if (c.fireHitPlaying) rt::audio().play("snd_fire_hit");
        // Created on the piece's own position, so the two overlap from the first frame.
        rt::create(rt::KindRef::named(c.stimulus), 300, 300);
        g.run(1);
        EXPECT_EQ(g.count(c.piece), c.removed ? 0 : 1);
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, kRed), c.red);
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, kYellow), c.yellow);
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, kOrange), c.orange);
        // Both sounds are checked in every case, so a wrong sound fails as well as a missing one.
        // The null test comes first because a std::string must not be built from nullptr.
        for (const char* s : {"snd_explosion", "snd_flamed"})
            EXPECT_EQ(g.sounds().played(s), c.sound && std::string(c.sound) == s) << s;
    }
}

// A piece that touches the entry portal leaves a fresh piece of its kind at the exit portal: at
// rest, unrotated, a blue ring at the exit and a purple ellipse where it was. Without an exit portal
// it stays where it is.
TEST(Debris, PassesThroughTheTeleporterOnlyWhenThereIsAnExit) {
    // In blue-green-red order 16711680 is 0xFF0000 and 8388736 is 0x800080, half blue and half
    // red.
    const rt::Colour blue = rt::Colour::fromBgr(16711680), purple = rt::Colour::fromBgr(8388736);
    for (bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "with an exit portal" : "without an exit portal");
        test::TestGame g(wallstest::options());
        // The piece starts turned by 30 degrees; from 0 the check for an unrotated arrival would
        // prove nothing.
        test::RoomBuilder room = emptyRoom().place("portal1", 300, 300).place("map_brick", 300, 300, 30);
        if (exit) room.place("portal2", 700, 200);
        g.room(room);
        g.run(2);
        // One piece in both cases: with an exit the fresh piece replaces the old one, so neither a
        // loss nor a double passes. The piece is looked up only after the run, since the placed
        // one may be gone by then.
        ASSERT_EQ(g.count("map_brick"), 1);
        rt::Instance& piece = *g.first("map_brick");
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Ring, blue), exit ? 1 : 0);
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Ellipse, purple), exit ? 1 : 0);
        if (!exit) {
            EXPECT_EQ(rt::Vec2(piece.x, piece.y), rt::Vec2(300, 300));
            continue;
        }
        EXPECT_EQ(rt::Vec2(piece.x, piece.y), rt::Vec2(700, 200));
        EXPECT_EQ(piece.angle, 0) << "arrives unrotated";
        EXPECT_EQ(piece.phy().speed(), 0) << "arrives at rest";
        // The count above has already proved that there is exactly one ellipse, so this loop
        // cannot pass by finding none.
        for (const rt::OneShotRecord& e : g.effects()) {
            if (e.kind != rt::OneShotKind::Ellipse) continue;
            EXPECT_EQ(rt::Vec2(e.x, e.y), rt::Vec2(300, 300)) << "where the piece was";
        }
    }
}

// Here y grows downwards, so "fell" means a larger y than the start at 300 or 250, and the lower
// box edge must stay above the wall.
TEST(Debris, FallsOntoWallsAndRestsThere) {
    test::TestGame g(wallstest::options());
    g.room(test::RoomBuilder("t")
               .gravity(0, 10)
               .place("map_long", 300, 400)
               .place("map_brick", 300, 300)
               .place("map_round_brick", 330, 250));
    g.run(180);
    for (const char* k : {"map_brick", "map_round_brick"}) {
        SCOPED_TRACE(k);
        rt::Instance* p = g.first(k);
        ASSERT_NE(p, nullptr);
        EXPECT_LT(p->bbox().b, 385) << "lies on the wall, not in it";
        EXPECT_GT(p->y, 360) << "fell";
        EXPECT_LT(p->phy().speed(), 0.2) << "at rest";
    }
}

// --- burnt walls ---

TEST(BurntWalls, ShatterWhenABombGoesOffWithinReach) {
    struct Blast {
        // A pointer to member lets each row name the flag its bomb answers to, so one loop body
        // serves all four bombs.
        double game::Globals::*flag;
        const char* bomb;
        double reach;
    } blasts[] = {
        {&game::Globals::destroyer1, "bomb_green", 35},
        {&game::Globals::destroyer2, "bomb_red", 35},
        {&game::Globals::destroyer, "bomb", 35},
        {&game::Globals::bang, "bomb_complete", 60},
    };
    for (const char* burnt : {"map_wasted", "map_round_wasted"})
        for (const Blast& b : blasts)
            for (double gap : {b.reach - 1, b.reach}) {
                // The runs with the flag down show that a near bomb alone does nothing. Of the 32
                // games (2 walls, 4 bombs, 2 gaps, 2 flag states) only 8 shatter the wall.
                for (bool flagUp : {true, false}) {
                    SCOPED_TRACE(std::string(burnt) + " by " + b.bomb + " at " + std::to_string(gap) +
                                 (flagUp ? "" : ", flag down"));
                    test::TestGame g(wallstest::options());
                    g.room(emptyRoom().place(burnt, 300, 300));
                    g.globals().fx = 1;
                    // After the bomb: a new bomb lowers its kind's flag.
                    rightOf(*g.first(burnt), b.bomb, gap);
                    // The call binds before the member pointer operator, so this sets the row's
                    // flag in this game's globals.
                    if (flagUp) g.globals().*b.flag = 1;
                    g.run(1);
                    // With a reach of 35, a gap of 34 shatters the wall and a gap of 35 does not.
                    bool shatters = flagUp && gap < b.reach;
                    EXPECT_EQ(g.count(burnt), shatters ? 0 : 1);
                    EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, kWhite), shatters ? 1 : 0);
                    EXPECT_EQ(g.sounds().played("snd_glass"), shatters);
                }
            }
}

TEST(BurntWalls, CrumbleAtTheFirstTouchOfTheirPartners) {
    // Crumbling and its sound are separate columns because they differ by pair: dzwig_lapacz
    // crumbles both walls in silence, while dzwig_ramie_1 is heard only with map_wasted.
    struct Case {
        const char* burnt;
        const char* partner;
        bool crumbles;
        bool sound;
    } cases[] = {
        {"map_wasted", "brick", true, true},
        {"map_wasted", "solid_square", true, true},
        {"map_wasted", "walls_test_snake_part", true, true},
        {"map_wasted", "dzwig_lapacz", true, false},
        {"map_wasted", "dzwig_ramie_1", true, true},
        {"map_wasted", "walls_test_body", true, true},  // a member of mobile_parent
        {"map_round_wasted", "brick", true, true},
        {"map_round_wasted", "solid_square", true, true},
        {"map_round_wasted", "walls_test_snake_part", false, false},
        {"map_round_wasted", "dzwig_lapacz", true, false},
        {"map_round_wasted", "dzwig_ramie_1", true, false},
        {"map_round_wasted", "walls_test_body", true, true},
        // Burnt walls without handlers of their own stand.
        {"map_long_wasted", "walls_test_body", false, false},
        {"map_big_wasted", "brick", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.burnt) + " touched by " + c.partner);
        test::TestGame g(wallstest::options());
        g.room(emptyRoom().place(c.burnt, 300, 300));
        g.globals().fx = 1;
        // A negative gap makes the boxes overlap by 3 px, so the pair touches without having to
        // move.
        rightOf(*g.first(c.burnt), c.partner, -3);
        // Three frames leave room for a second reaction, and the exact effect counts below would
        // catch it.
        g.run(3);
        EXPECT_EQ(g.count(c.burnt), c.crumbles ? 0 : 1);
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Explosion, kDarkGrey), c.crumbles ? 1 : 0);
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, kDarkGrey), c.crumbles ? 1 : 0);
        EXPECT_EQ(g.sounds().played("snd_burned_destroy"), c.sound);
    }
}

TEST(BurntWalls, SoundWhenTheyAppearWithoutStartingTheSoundTwice) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom());
    g.globals().fx = 1;
    rt::create(game::kind::map_wasted, 300, 300);
    rt::create(game::kind::map_round_wasted, 400, 300);
    // No frame runs between the two creations, so the second wall finds the sound still playing.
    // Plays are counted, because asking whether it was played would also pass with two starts.
    EXPECT_EQ(g.sounds().count("snd_flamed", rt::AudioAction::Play), 1);
}

// --- bumper ---

// Highest upward speed of a body dropped onto the wall kind, over the first bounce.
double rebound(const char* wallKind, int* plays = nullptr, int* contactFrames = nullptr) {
    test::TestGame g(wallstest::options());
    g.room(
        test::RoomBuilder("t").gravity(0, 40).place(wallKind, 300, 400).place("walls_test_body", 300, 150));
    g.globals().fx = 1;
    rt::Instance& b = *g.first("walls_test_body");
    double best = 0;
    // Frames run one at a time so the peak is not missed. Upward speed is negative vy, hence the
    // sign change, and a body that never rises yields 0.
    for (int f = 0; f < 150; ++f) {
        g.run(1);
        best = std::max(best, -b.phy().vy());
    }
    if (plays) *plays = g.sounds().count("snd_bumper", rt::AudioAction::Play);
    // The cast holds because the fixture registers walls_test_body as a Prober, so the game must
    // be built with those options.
    if (contactFrames) *contactFrames = b.as<wallstest::Prober>().bumperFrames;
    return best;
}

TEST(Bumper, ThrowsBodiesBackAndSoundsOnContact) {
    int plays = 0, frames = 0;
    double bumper = rebound("map_bumper", &plays, &frames);
    // The same drop onto a plain wall is the control: it shows that the upward speed comes from
    // the bumper and not from the body's own bounce.
    double wall = rebound("map");
    EXPECT_GT(bumper, 4) << "px per frame upward after the hit";
    EXPECT_LT(wall, 0.5) << "a plain wall stops it";
    EXPECT_GT(frames, 0);
    EXPECT_GE(plays, 1);
}

TEST(Bumper, StartsItsSoundOnlyWhileItIsNotPlaying) {
    test::TestGame g(wallstest::options());
    // The body stands 200 px away and no frame is run, so the direct calls to hit are the only
    // contacts.
    g.room(emptyRoom().place("map_bumper", 300, 300).place("walls_test_body", 500, 300));
    g.globals().fx = 1;
    auto& bumper = g.first("map_bumper")->as<game::Bumper>();
    rt::Instance& body = *g.first("walls_test_body");
    bumper.hit(body);
    bumper.hit(body);
    EXPECT_EQ(g.sounds().count("snd_bumper", rt::AudioAction::Play), 1);
    g.globals().fx = 0;
    // Stopping the sound first leaves the switch as the only reason for silence; otherwise the
    // third hit would be held back by the sound still playing.
    rt::audio().stopAll();
    bumper.hit(body);
    EXPECT_EQ(g.sounds().count("snd_bumper", rt::AudioAction::Play), 1) << "the sound switch is off";
}

// --- magic wall ---

TEST(MagicWall, APlainWallStandsInItsPlace90FramesAfterItsCreation) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("magic_wall", 320, 240, 90));
    // Frame 89 is the last one with the magic wall, and the single frame after it makes the swap.
    // It has sparkled since frame 60, as the next test shows.
    g.run(89);
    EXPECT_EQ(g.count("map"), 0);
    EXPECT_TRUE(g.first("magic_wall")->as<game::MagicWall>().sparkling);
    g.run(1);
    EXPECT_EQ(g.count("magic_wall"), 0);
    ASSERT_EQ(g.count("map"), 1);
    rt::Instance& wall = *g.first("map");
    EXPECT_DOUBLE_EQ(wall.x, 320);
    EXPECT_DOUBLE_EQ(wall.y, 240);
    // The plain wall takes over the angle as well as the place; 90 is the angle given to the magic
    // wall above.
    EXPECT_NEAR(wall.phy().rotation(), 90, 1e-3);
    EXPECT_TRUE(wall.phy().active()) << "solid at once";
    EXPECT_EQ(wall.frameSpeed, 0);
}

TEST(MagicWall, WaitsBeforeItSparkles) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("magic_wall", 320, 240));
    // Frames 59 and 60 bracket the change, so a start one frame early or late fails.
    g.run(59);
    EXPECT_FALSE(g.first("magic_wall")->as<game::MagicWall>().sparkling);
    g.run(1);
    EXPECT_TRUE(g.first("magic_wall")->as<game::MagicWall>().sparkling);
}

// --- looks ---

TEST(WallLooks, EachInstanceDrawsOneOfItsKindsLooksAndKeepsIt) {
    struct Case {
        const char* kind;
        int looks;
    } cases[] = {
        {"map", 9},       {"map_false", 9},     {"map_round", 5},          {"map_long", 6},
        {"map_big", 5},   {"map_skos", 5},      {"map_small_triangle", 7}, {"map_bumper", 5},
        {"map_brick", 9}, {"map_big_brick", 5}, {"map_long_brick", 6},     {"map_small_triangle_brick", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        test::TestGame g(wallstest::options());
        test::RoomBuilder room = emptyRoom();
        // Forty copies in 8 columns and 5 rows; the last, i = 39, stands at (950, 600).
        for (int i = 0; i < 40; ++i) room.place(c.kind, 40 + 130 * (i % 8), 40 + 140 * (i / 8));
        g.room(room);
        // A look that was animated or redrawn while running would have several frames to show it.
        g.run(5);
        std::set<int> seen;
        for (rt::Instance* i : g.game().world().all(rt::KindRef::named(c.kind))) {
            EXPECT_EQ(g.game().sprites().get(i->sprite).frames, c.looks) << "one picture frame per look";
            EXPECT_EQ(i->frameSpeed, 0) << "never animated";
            // Comparing with its truncated value rejects a frame between two pictures.
            EXPECT_EQ(i->frame, static_cast<int>(i->frame));
            EXPECT_GE(i->frame, 0);
            EXPECT_LT(i->frame, c.looks);
            seen.insert(static_cast<int>(i->frame));
        }
        // Asking for three looks instead of all of them keeps chance out: with five equally likely
        // looks, 40 draws showing at most two have odds of about 1 in 10^15.
        EXPECT_GE(seen.size(), 3u) << "looks are drawn at random";
    }
}

}  // namespace

// The fur ball, bricks, ball wall and glass: each kind against each stimulus (does it stand
// afterwards), the ball wall's cracks, countdown and shake, the brick's jitter and the guarded
// fire sound.
#include "mechanisms/loose_pieces.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/colours.hpp"
#include "mechanisms_fixtures.hpp"

namespace {

using wallstest::rightOf;

struct Stimulus {
    const char* name;
    const char* bomb;  // placed `gap` px to the right of the piece, with its flag raised
    double gap;
    double game::Globals::*flag;
    const char* onPiece;  // or placed on the piece
};
const Stimulus kStimuli[] = {
    {"BigBomb49", "bomb_complete", 49, &game::Globals::bang, nullptr},
    {"BigBomb59", "bomb_complete", 59, &game::Globals::bang, nullptr},
    {"BigBomb60", "bomb_complete", 60, &game::Globals::bang, nullptr},
    {"PlainBomb34", "bomb", 34, &game::Globals::destroyer, nullptr},
    {"PlainBomb35", "bomb", 35, &game::Globals::destroyer, nullptr},
    {"GreenBomb34", "bomb_green", 34, &game::Globals::destroyer1, nullptr},
    {"RedBomb34", "bomb_red", 34, &game::Globals::destroyer2, nullptr},
    {"BigFire", nullptr, 0, nullptr, "fire"},
    {"FlameShot", nullptr, 0, nullptr, "flame_thrower"},
    {"Laser", nullptr, 0, nullptr, "laser_beam"},
};
constexpr size_t kStimulusCount = std::size(kStimuli);

// Per stimulus in the order above: 's' the piece stands, '-' it is gone (the brick by the beam's own
// rule, which removes the brick nearest to it).
struct PieceRow {
    const char* kind;
    const char* outcome;
};
const PieceRow kRows[] = {
    {"furball", "-ssssss-s-"},   {"brick", "-ssssss---"}, {"brick_square", "-ssssss-ss"},
    {"ball_wall", "sssssssss-"}, {"glass", "--s-s--sss"},
};

struct Case {
    PieceRow row;
    size_t stimulus;
};
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const PieceRow& r : kRows)
        for (size_t s = 0; s < kStimulusCount; ++s) out.push_back({r, s});
    return out;
}

class PieceAgainstStimulus : public testing::TestWithParam<Case> {};

TEST_P(PieceAgainstStimulus, StandsOrGoes) {
    const Case& c = GetParam();
    const Stimulus& s = kStimuli[c.stimulus];
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom().place(c.row.kind, 300, 300));
    rt::Instance& piece = *g.first(c.row.kind);
    if (s.bomb) {
        rt::Instance& bomb = rightOf(piece, s.bomb, s.gap);
        // Both stay where they were put: a blast also throws pieces about in a random direction,
        // and the reach alone is what the case is about.
        if (bomb.body) bomb.phy().setActive(false);
        if (piece.body) piece.phy().setActive(false);
        g.globals().*s.flag = 1;
    } else {
        rt::create(rt::KindRef::named(s.onPiece), piece.x, piece.y);
        // The beam flies, and so meets anything, only while a crystal stands somewhere.
        if (std::string_view(s.onPiece) == "laser_beam")
            rt::create(rt::KindRef::named("laser_target"), 900, 700);
    }
    g.run(2);
    EXPECT_EQ(g.count(c.row.kind), c.row.outcome[c.stimulus] == 's' ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(LoosePieces, PieceAgainstStimulus, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.row.kind) + "_" + kStimuli[i.param.stimulus].name;
                         });

// A circle resting against a ball wall cracks it once a frame: the third crack starts the
// countdown, and the wall is gone 15 frames later though the circle still rests there. Its picture
// stops at the last frame, and each crack shows an explosion in the wall's colour.
TEST(BallWall, ThreeContactFramesShatterItAndItGoes15FramesLater) {
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom().place("ball_wall", 300, 300));
    g.globals().fx = 1;
    auto& wall = g.first("ball_wall")->as<game::BallWall>();
    rt::Instance& circle = rightOf(wall, "circle", -2);
    circle.phy().setActive(true);
    ASSERT_TRUE(g.runUntil([&] { return wall.stage >= 3; }, 10));
    int third = g.frame();
    EXPECT_EQ(wall.stage, 3) << "one crack a frame";
    EXPECT_GE(mechtest::countEffects(g, rt::OneShotKind::Explosion, rt::Colour::fromBgr(wall.colour)), 3);
    g.run(14 + third - g.frame());
    ASSERT_EQ(g.count("ball_wall"), 1) << "frame " << g.frame();
    EXPECT_EQ(wall.frame, game::kBallWallFrames - 1) << "the picture stops at its last frame";
    EXPECT_GT(wall.stage, 3) << "the circle keeps cracking it";
    g.run(1);
    EXPECT_EQ(g.count("ball_wall"), 0) << "gone 15 frames after the third crack";
    EXPECT_GE(g.sounds().count("snd_glass", rt::AudioAction::Play), 3);
}

// Hits while the view shakes do not lengthen the shake: two hits within 10 frames shake 10 frames.
TEST(BallWall, TwoHitsWithinTenFramesShakeTheViewForTenFrames) {
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom().place("ball_wall", 300, 300));
    auto& wall = g.first("ball_wall")->as<game::BallWall>();
    rt::Instance& circle = *g.first("ball_wall");  // the handler reads no field of the circle
    wall.hit(circle);
    int shakes = 0;
    for (int f = 0; f < 30; ++f) {
        if (f == 4) wall.hit(circle);
        g.game().world().view0().pos = {0, 0};
        g.run(1);
        rt::Vec2 p = g.game().world().view0().pos;
        if (p.x != 0 || p.y != 0 || g.globals().shaked == 1) ++shakes;
    }
    // A shake of range 25 lands on (0, 0) about one time in 2500; allow for it once.
    EXPECT_GE(shakes, 9);
    EXPECT_LE(shakes, 10);
}

// While the plain bomb's flag is up every brick that does not lie against the nearest bomb jumps,
// however far away; the square brick never does.
TEST(Bricks, JumpWhileThePlainBombsFlagIsUpUnlessTheyTouchIt) {
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom()
               .place("brick", 100, 100)
               .place("brick", 600, 600)
               .place("brick_square", 800, 100)
               .place("bomb", 630, 600));
    rt::Instance& bomb = *g.first("bomb");
    bomb.phy().setActive(false);
    std::vector<rt::Instance*> bricks = g.game().world().all(game::kind::brick);
    ASSERT_EQ(bricks.size(), 2u);
    rt::Instance& farBrick = *bricks[0];
    rt::Instance& against = *bricks[1];
    against.phy().setPosition({bomb.bbox().l - (against.bbox().r - against.x), 600});
    rt::Instance& square = *g.first("brick_square");
    g.globals().destroyer = 1;
    g.run(3);
    // The bomb's own blast pushes what lies near it too, from its centre: count only the jumps.
    auto impulsesOn = [&](const rt::Instance& i) {
        int n = 0;
        for (const auto& rec : g.impulses())
            if (rec.owner == i.id.packed() && !(rec.point.x == bomb.x && rec.point.y == bomb.y)) ++n;
        return n;
    };
    EXPECT_EQ(impulsesOn(farBrick), 3) << "one jump a frame";
    EXPECT_EQ(impulsesOn(against), 0);
    EXPECT_EQ(impulsesOn(square), 0);
    g.globals().destroyer = 0;
    g.run(2);
    EXPECT_EQ(impulsesOn(farBrick), 3) << "still once the flag is down";
}

// In the big fire a fur ball or brick bursts with snd_explosion, silently while the fire's own hit
// sound plays.
TEST(LoosePieces, TheBigFireBurstIsSilentWhileTheFiresHitSoundPlays) {
    for (bool fireSounding : {false, true}) {
        for (const char* kind : {"furball", "brick", "brick_square"}) {
            SCOPED_TRACE(std::string(kind) + (fireSounding ? " with the fire's sound" : ""));
            test::TestGame g(mechtest::options());
            g.room(mechtest::emptyRoom().place(kind, 300, 300));
            g.globals().fx = 1;
            if (fireSounding) rt::audio().play("snd_fire_hit", 10, false);
            rt::create(game::kind::fire, 300, 300);
            g.run(2);
            EXPECT_EQ(g.count(kind), 0);
            EXPECT_EQ(g.sounds().played("snd_explosion"), !fireSounding);
            EXPECT_EQ(mechtest::countEffects(g, rt::OneShotKind::Firework, game::colours::orange), 2);
        }
    }
}

}  // namespace

// The curtains: each piece against the big bomb, a square and a triangle; the square pair parting
// only when both its ties are cut; the triangle curtain's middle piece breaking ten frames after a
// strike; the pieces that find nothing to tie to.
#include "mechanisms/curtains.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "walls_fixtures.hpp"

namespace {

using test::RoomBuilder;
using test::TestGame;

// The square pair under a wall, and the triangle chain between two walls, placed so that each piece
// finds its neighbours already standing.
RoomBuilder curtains(double gravity = 0) {
    return RoomBuilder("t")
        .gravity(0, gravity)
        .place("map", 300, 200)
        .place("zaslona_square", 300, 222)
        .place("zaslona_square_2", 300, 236)
        .place("map", 500, 400)
        .place("map", 700, 400)
        .place("zaslona_1", 528, 400)
        .place("zaslona_2", 558, 400)
        .place("zaslona_4", 672, 400)
        .place("zaslona_3", 642, 400)
        .place("srodek_zaslony", 600, 400);
}

game::Curtain& piece(TestGame& g, const char* kind) {
    return g.first(kind)->as<game::Curtain>();
}

// How many of the piece's ropes still hold.
int ropesHeld(game::Curtain& c) {
    int n = 0;
    for (rt::JointH j : c.rope) n += rt::physics().alive(j);
    return n;
}

// A shape of `kind` set just under the piece, its top 2 px into the piece's box.
rt::Instance& under(const rt::Instance& piece, const char* kind) {
    rt::Instance& s = rt::create(rt::KindRef::named(kind), piece.x, piece.y);
    s.phy().setPosition({piece.x, s.y + piece.bbox().b - 2 - s.bbox().t});
    return s;
}

enum class Stimulus { BigBomb59, BigBomb60, Square, Triangle };
constexpr Stimulus kStimuli[] = {Stimulus::BigBomb59, Stimulus::BigBomb60, Stimulus::Square,
                                 Stimulus::Triangle};
const char* name(Stimulus s) {
    const char* names[] = {"big bomb at 59 px", "big bomb at 60 px", "a square", "a triangle"};
    return names[static_cast<int>(s)];
}

// One letter per stimulus in the order above: 'r' removed; 's' stays with its ropes; 'c' stays
// with its partner rope cut.
struct Row {
    const char* kind;
    int ropes;  // made at creation
    const char* outcome;
};
const Row kRows[] = {
    {"zaslona_square", 2, "rscs"}, {"zaslona_square_2", 1, "rscs"}, {"zaslona_1", 1, "rsss"},
    {"zaslona_2", 1, "rsss"},      {"srodek_zaslony", 2, "rssr"},   {"zaslona_3", 1, "rsss"},
    {"zaslona_4", 1, "rsss"},
};

TEST(Curtains, EachPieceAgainstTheBigBombASquareAndATriangle) {
    for (const Row& row : kRows) {
        for (Stimulus s : kStimuli) {
            SCOPED_TRACE(std::string(row.kind) + ", " + name(s));
            TestGame g(wallstest::options());
            g.room(curtains());
            g.run(1);
            game::Curtain& c = piece(g, row.kind);
            ASSERT_EQ(ropesHeld(c), row.ropes) << "built and tied";
            switch (s) {
                case Stimulus::BigBomb59:
                case Stimulus::BigBomb60:
                    wallstest::rightOf(c, "bomb_complete", s == Stimulus::BigBomb59 ? 59 : 60);
                    g.globals().bang = 1;
                    break;
                case Stimulus::Square:
                    under(c, "block");
                    break;
                case Stimulus::Triangle:
                    under(c, "triangle");
                    break;
            }
            g.run(12);  // a struck middle piece breaks ten frames after the strike
            const char want = row.outcome[static_cast<int>(s)];
            if (want == 'r') {
                EXPECT_EQ(g.count(row.kind), 0) << "removed";
                continue;
            }
            ASSERT_EQ(g.count(row.kind), 1) << "still there";
            // A bomb that spares the piece still takes neighbours and walls near it: only the
            // shapes' outcomes are read on the ropes.
            if (s == Stimulus::BigBomb60) continue;
            game::Curtain& after = piece(g, row.kind);
            EXPECT_EQ(ropesHeld(after), want == 'c' ? row.ropes - 1 : row.ropes);
            if (auto* sq = dynamic_cast<game::SquareCurtain*>(&after)) {
                EXPECT_EQ(sq->cut, want == 'c' ? 1 : 0);
            }
        }
    }
}

TEST(Curtains, BlownAwayPieceShowsADarkGreyFirework) {
    TestGame g(wallstest::options());
    g.room(curtains());
    g.run(1);
    wallstest::rightOf(*g.first("zaslona_1"), "bomb_complete", 10);
    g.globals().bang = 1;
    g.run(1);
    EXPECT_EQ(g.count("zaslona_1"), 0);
    EXPECT_GE(wallstest::countEffects(g, rt::OneShotKind::Firework, game::colours::darkGrey), 1);
}

// A square beside the piece, a little above or below it, its edge 2 px into the piece's box.
rt::Instance& besideSquare(const rt::Instance& piece, bool right, double dy) {
    rt::Instance& s = rt::create(game::kind::block, piece.x, piece.y + dy);
    double shift = right ? piece.bbox().r - 2 - s.bbox().l : piece.bbox().l + 2 - s.bbox().r;
    s.phy().setPosition({s.x + shift, s.y});
    return s;
}

TEST(Curtains, TheSquarePairPartsOnlyWhenBothTiesAreCut) {
    TestGame g(wallstest::options());
    // The lower piece a little to the left, so that a square can touch one piece and not the other.
    g.room(RoomBuilder("t")
               .gravity(0, 0)
               .place("map", 300, 200)
               .place("zaslona_square", 300, 222)
               .place("zaslona_square_2", 286, 236));
    g.globals().fx = 1;
    g.run(1);
    auto& upper = piece(g, "zaslona_square").as<game::SquareCurtain>();
    auto& lower = piece(g, "zaslona_square_2").as<game::SquareCurtain>();
    // A square cuts the upper piece's tie: the lower piece's own tie still holds the pair.
    rt::Instance& first = besideSquare(upper, true, -10);
    g.run(3);
    first.destroy();
    EXPECT_EQ(upper.cut, 1);
    EXPECT_EQ(lower.cut, 0);
    EXPECT_EQ(wallstest::countEffects(g, rt::OneShotKind::Smoke, game::colours::navy), 1);
    EXPECT_EQ(g.sounds().count("snd_zaslona", rt::AudioLog::Action::Play), 1) << "once, though it touched on";
    rt::physics().setGravity({0, 10});
    g.run(60);
    EXPECT_LT(lower.y - upper.y, 16) << "the pair still hangs together";
    EXPECT_TRUE(rt::physics().alive(upper.rope[0])) << "the upper piece keeps its wall";
    // A second square on the lower piece parts them.
    rt::physics().setGravity({0, 0});
    rt::Instance& second = besideSquare(lower, false, 10);
    g.run(3);
    second.destroy();
    EXPECT_EQ(lower.cut, 1);
    rt::physics().setGravity({0, 10});
    g.run(60);
    EXPECT_GT(lower.y - upper.y, 30) << "the lower piece fell away";
    EXPECT_TRUE(rt::physics().alive(upper.rope[0]));
}

TEST(Curtains, AnUpperPiece25PxFromItsWallMakesNoWallRope) {
    TestGame g(wallstest::options());
    g.room(RoomBuilder("t")
               .gravity(0, 0)
               .place("map", 300, 200)
               .place("zaslona_square", 300, 247)
               .place("zaslona_square_2", 300, 261));
    g.run(1);
    auto& upper = piece(g, "zaslona_square");
    EXPECT_FALSE(upper.rope[0]) << "no wall rope at 25 px";
    EXPECT_TRUE(rt::physics().alive(upper.rope[1])) << "the pair is still tied together";
    EXPECT_TRUE(rt::physics().alive(piece(g, "zaslona_square_2").rope[0]));
}

TEST(Curtains, ALonePieceMakesNoRopeAndACutOnlyShowsSmokeAndSound) {
    TestGame g(wallstest::options());
    g.room(RoomBuilder("t").gravity(0, 0).place("zaslona_square_2", 300, 300).place("zaslona_1", 600, 300));
    g.globals().fx = 1;
    g.run(1);
    auto& lone = piece(g, "zaslona_square_2");
    EXPECT_FALSE(lone.rope[0]);
    EXPECT_FALSE(piece(g, "zaslona_1").rope[0]) << "no wall to hang on";
    under(lone, "block");
    g.run(2);
    EXPECT_EQ(lone.as<game::SquareCurtain>().cut, 1);
    EXPECT_EQ(wallstest::countEffects(g, rt::OneShotKind::Smoke, game::colours::navy), 1);
    EXPECT_TRUE(g.sounds().played("snd_zaslona"));
}

TEST(Curtains, AGrazingTriangleBreaksTheMiddleTenFramesLaterWithOneSound) {
    TestGame g(wallstest::options());
    g.room(curtains());
    g.globals().fx = 1;
    g.run(1);
    auto& mid = piece(g, "srodek_zaslony");
    rt::Instance& t = under(mid, "triangle");
    g.run(1);
    EXPECT_EQ(mid.as<game::CurtainMiddle>().hit, 1) << "struck on the first touching frame";
    t.phy().setPosition({t.x, t.y + 200});  // gone after one frame
    int frames = 0;
    while (g.count("srodek_zaslony") == 1 && frames < 30) {
        // A second strike while it shakes sounds no more.
        if (frames == 4) under(mid, "triangle");
        g.run(1);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(g.sounds().count("snd_zaslona_trojkat", rt::AudioLog::Action::Play), 1);
    // Both halves still hang from their walls.
    EXPECT_EQ(ropesHeld(piece(g, "zaslona_2")), 1);
    EXPECT_EQ(ropesHeld(piece(g, "zaslona_3")), 1);
}

TEST(Curtains, TheMiddleDropsTheRopeToANeighbourThatWentAndKeepsTheOther) {
    TestGame g(wallstest::options());
    g.room(curtains(10));
    g.run(1);
    auto& mid = piece(g, "srodek_zaslony").as<game::CurtainMiddle>();
    g.first("zaslona_2")->destroy();
    g.run(1);
    EXPECT_FALSE(mid.rope[1]) << "its rope to the blown piece is dropped";
    EXPECT_TRUE(rt::physics().alive(mid.rope[0])) << "it hangs on from zaslona_3";
}

}  // namespace

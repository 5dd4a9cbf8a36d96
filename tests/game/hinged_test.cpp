// The hinged pieces: each kind against the big bomb, the loss of its wall and the level's end; the
// hammer head's hits; and the jointed pieces staying in one piece while they swing and turn.
#include "mechanisms/hinged.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "walls_fixtures.hpp"

namespace {

using test::RoomBuilder;
using test::TestGame;

enum class Stimulus { BigBomb49, BigBomb50, WallGone, ScoreBoard };
constexpr Stimulus kStimuli[] = {Stimulus::BigBomb49, Stimulus::BigBomb50, Stimulus::WallGone,
                                 Stimulus::ScoreBoard};
const char* name(Stimulus s) {
    const char* names[] = {"big bomb at 49 px", "big bomb at 50 px", "its wall gone", "score board"};
    return names[static_cast<int>(s)];
}

// One letter per stimulus in the order above: 'r' removed; 's' stays, held as built; 'f' stays,
// its joint gone.
struct Row {
    const char* placed;  // what the room places beside the wall at (500, 200)
    const char* piece;   // the piece the stimulus aims at
    double x, y;
    const char* outcome;
};
const Row kRows[] = {
    {"wahadlo", "wahadlo", 500, 320, "rsfs"},
    {"zawias", "zawias", 548, 200, "rsfs"},
    // The cap is smaller than the wall it sits on, so a blast near the cap takes the wall, and the
    // cap goes after it.
    {"zawias_kolo", "zawias_kolo", 500, 200, "rrrs"},
    {"mlotek", "mlotek", 700, 500, "rssr"},
    {"mlotek", "mlotek2", 700, 500, "rsss"},
    {"windmill", "windmill", 700, 500, "sssr"},
    {"zawias_podwojny_B", "zawias_podwojny_B", 700, 500, "rsss"},
    {"map_triangle", "map_triangle", 700, 500, "ssss"},
};

// Whether the piece's own joint holds: the rope, the hinge; pieces without one always "hold".
bool held(rt::Instance& piece) {
    if (piece.is("wahadlo")) {
        auto& p = piece.as<game::Pendulum>();
        return p.lina == 1 && rt::physics().alive(p.rope);
    }
    if (piece.is("zawias")) return rt::physics().alive(piece.as<game::HingedGate>().hinge);
    return true;
}

TEST(Hinged, EachKindAgainstTheBigBombItsWallAndTheLevelsEnd) {
    for (const Row& row : kRows) {
        for (size_t s = 0; s < std::size(kStimuli); ++s) {
            SCOPED_TRACE(std::string(row.piece) + ", " + name(kStimuli[s]));
            TestGame g(wallstest::options());
            g.room(RoomBuilder("t").gravity(0, 0).place("map", 500, 200).place(row.placed, row.x, row.y));
            g.run(2);
            rt::Instance* piece = g.first(row.piece);
            ASSERT_NE(piece, nullptr);
            ASSERT_TRUE(held(*piece)) << "built and held";
            switch (kStimuli[s]) {
                case Stimulus::BigBomb49:
                case Stimulus::BigBomb50:
                    // A big bomb lowers the flag as it is made: the flag goes up after.
                    wallstest::rightOf(*piece, "bomb_complete", kStimuli[s] == Stimulus::BigBomb49 ? 49 : 50);
                    g.globals().bang = 1;
                    break;
                case Stimulus::WallGone:
                    g.first("map")->destroy();
                    break;
                case Stimulus::ScoreBoard:
                    rt::create(game::kind::point_counter, 100, 100);
                    break;
            }
            g.run(1);  // read on the very next frame, before the live bomb pushes anything about
            const char want = row.outcome[s];
            rt::Instance* after = g.first(row.piece);
            if (want == 'r') {
                EXPECT_EQ(after, nullptr) << "removed";
                continue;
            }
            ASSERT_NE(after, nullptr) << "still there";
            EXPECT_EQ(held(*after), want == 's');
        }
    }
}

TEST(Hinged, BlownAwayPendulumShowsAGreenFireworkAndOthersABlackOne) {
    for (auto [kind, colour] :
         {std::pair{"wahadlo", game::colours::green}, {"zawias", game::colours::black}}) {
        TestGame g(wallstest::options());
        g.room(RoomBuilder("t").gravity(0, 0).place("map", 500, 200).place(kind, 548, 320));
        g.run(1);
        wallstest::rightOf(*g.first(kind), "bomb_complete", 10);
        g.globals().bang = 1;
        g.run(1);
        EXPECT_EQ(wallstest::countEffects(g, rt::OneShotKind::Firework, colour), 1) << kind;
    }
}

TEST(Hinged, WithoutAWallNothingHangsAndTheCapGoes) {
    TestGame g(wallstest::options());
    g.room(RoomBuilder("t")
               .gravity(0, 10)
               .place("wahadlo", 300, 300)
               .place("zawias", 500, 300)
               .place("zawias_kolo", 700, 300));
    g.run(1);
    EXPECT_EQ(g.first("wahadlo")->as<game::Pendulum>().lina, 0);
    EXPECT_FALSE(g.first("zawias")->as<game::HingedGate>().hinge);
    g.run(1);
    EXPECT_EQ(g.count("zawias_kolo"), 0) << "a cap without a wall goes on its first frame";
    g.run(30);
    EXPECT_GT(g.first("wahadlo")->y, 310) << "the pendulum falls free";
    EXPECT_GT(g.first("zawias")->y, 310);
}

TEST(Hinged, AHammerHitBreaksTheWallSoundsOnceAndShakesTenFrames) {
    TestGame g(wallstest::options());
    // The head comes 64 px above the handle, onto the wall's edge.
    g.room(RoomBuilder("t").gravity(0, 0).place("map", 540, 336).place("mlotek", 500, 400));
    g.globals().fx = 1;
    int shaking = 0;
    rt::Vec2 view = g.game().world().view0().pos;
    for (int f = 0; f < 20; ++f) {
        g.run(1);
        rt::Vec2 now = g.game().world().view0().pos;
        shaking += now != view;  // each shake moves the view by a random whole offset
        view = now;
    }
    EXPECT_EQ(g.count("map"), 0) << "the wall broke";
    EXPECT_EQ(g.count("map_brick"), 1);
    EXPECT_EQ(shaking, 10);
    EXPECT_EQ(g.sounds().count("snd_hammer", rt::AudioLog::Action::Play), 1);
}

TEST(Hinged, TheHammerHeadHitsASnakePieceOnlyWhenMoving) {
    for (double speed : {0.0, 1.0}) {
        TestGame g(wallstest::options());
        // Just touching: the head's box ends at 528, the piece's begins there.
        g.room(RoomBuilder("t")
                   .gravity(0, 0)
                   .place("mlotek2", 500, 400)
                   .place("walls_test_snake_part", 544, 400));
        g.run(1);
        g.first("mlotek2")->phy().setVelocity({speed, 0});
        bool hit = false;
        for (int f = 0; f < 3; ++f) {
            g.run(1);
            hit = hit || g.first("mlotek2")->as<game::HammerHead>().hit == 1;
        }
        EXPECT_EQ(hit, speed > 0.2) << "speed " << speed;
    }
}

// Distances between the pieces of one jointed whole, and their turns relative to the first.
struct Shape {
    std::vector<double> gaps, turns;
};
Shape shapeOf(const std::vector<rt::Instance*>& parts) {
    Shape s;
    for (size_t i = 1; i < parts.size(); ++i) {
        s.gaps.push_back(std::hypot(parts[i]->x - parts[0]->x, parts[i]->y - parts[0]->y));
        s.turns.push_back(parts[i]->phy().rotation() - parts[0]->phy().rotation());
    }
    return s;
}
double worst(const Shape& a, const Shape& b) {
    double w = 0;
    for (size_t i = 0; i < a.gaps.size(); ++i) {
        w = std::max(w, std::abs(a.gaps[i] - b.gaps[i]));
        w = std::max(w, std::abs(std::remainder(a.turns[i] - b.turns[i], 360.0)));
    }
    return w;
}

TEST(Hinged, AHammerAndAWindmillStayInOnePieceOverAThousandFrames) {
    TestGame g(wallstest::options());
    RoomBuilder b("t");
    b.gravity(0, 10).place("mlotek", 300, 400).place("windmill", 700, 400).place("map_triangle", 500, 200);
    for (int k = 0; k < 6; ++k)
        b.place("walls_test_body", 240 + 20 * k, 100 + 60 * k)
            .place("walls_test_body", 650 + 20 * k, 100 + 60 * k);
    g.room(b);
    g.run(1);
    auto all = [&](const char* kind) { return g.game().world().all(rt::KindRef::named(kind)); };
    std::vector<rt::Instance*> hammer{g.first("mlotek"), g.first("mlotek2")};
    std::vector<rt::Instance*> cross = all("windmill_arm");
    ASSERT_EQ(cross.size(), 4u);
    const Shape hammer0 = shapeOf(hammer), cross0 = shapeOf(cross);
    rt::Instance* hub = g.first("windmill");
    double hammerWorst = 0, crossWorst = 0, offHub = 0, offPivot = 0, spun = 0;
    for (int f = 0; f < 1000; ++f) {
        if (f % 100 == 50) {
            hammer[1]->phy().impulseAt({hammer[1]->x + 20, hammer[1]->y}, {0, 200});
            cross[0]->phy().impulseAt({cross[0]->x + 30, cross[0]->y}, {0, 100});
        }
        g.run(1);
        hammerWorst = std::max(hammerWorst, worst(hammer0, shapeOf(hammer)));
        crossWorst = std::max(crossWorst, worst(cross0, shapeOf(cross)));
        for (rt::Instance* arm : cross)
            offHub = std::max(offHub, std::abs(std::hypot(arm->x - hub->x, arm->y - hub->y) - 55));
        offPivot = std::max(offPivot, std::hypot(hammer[0]->x - 300, hammer[0]->y - 400));
        spun = std::max(spun, std::abs(std::remainder(cross[0]->phy().rotation() - 90, 360.0)));
    }
    EXPECT_LT(hammerWorst, 1.0) << "handle and head stay one piece";
    EXPECT_LT(offPivot, 1.0) << "on the pivot";
    EXPECT_LT(crossWorst, 1.0) << "the four arms stay one cross";
    EXPECT_LT(offHub, 1.0) << "about the hub";
    EXPECT_GT(spun, 10) << "which turns when struck";
    rt::Instance* tri = g.first("map_triangle");
    EXPECT_NEAR(tri->x, 500, 1.0) << "the pinned triangle stays on its pin";
    EXPECT_NEAR(tri->y, 200, 1.0);
}

TEST(Hinged, AtTheLevelsEndTheWindmillArmsFallAsOneCross) {
    TestGame g(wallstest::options());
    g.room(RoomBuilder("t").gravity(0, 10).place("windmill", 500, 300));
    g.run(2);
    auto cross = g.game().world().all(rt::KindRef::named("windmill_arm"));
    const Shape before = shapeOf(cross);
    rt::create(game::kind::point_counter, 100, 100);
    g.run(60);
    EXPECT_EQ(g.count("windmill"), 0);
    EXPECT_GT(cross[0]->y, 245 + 30) << "the cross falls";
    EXPECT_LT(worst(before, shapeOf(cross)), 1.0) << "in one piece";
}

TEST(Hinged, ASwingArmTurnsAsOneRigidPieceAboutItsCentre) {
    TestGame g(wallstest::options());
    g.room(RoomBuilder("t").gravity(0, 10).place("srodek_wahadla", 600, 300));
    g.run(120);
    rt::Instance *arm = g.first("wahacz"), *bulb = g.first("bulwa_wahacza");
    ASSERT_TRUE(arm && bulb);
    EXPECT_GT(arm->y, 330) << "the arm swings down";
    EXPECT_NEAR(std::hypot(arm->x - 600, arm->y - 300), 100, 1.0);
    EXPECT_NEAR(std::hypot(bulb->x - 600, bulb->y - 300), 213, 1.5);
}

}  // namespace

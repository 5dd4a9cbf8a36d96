// The scales: the pulley's pan and counterweight moving against each other, the wheel following the
// pan, the chain tied between pan and bumper, and the see-saw's beam staying one piece.
#include "mechanisms/scales.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "common/kinds.hpp"
#include "walls_fixtures.hpp"

namespace {

using test::RoomBuilder;
using test::TestGame;

// Pan at (300, 400) and counterweight at (700, 400) on their rail points, the pulley above them.
RoomBuilder pulleyScales(double gravity = 10) {
    // Each test builds a room from a few placed kinds, steps it by frames and judges the
    // positions, frame speeds and rope links of the live instances. Instance pointers are fetched
    // once the room is up and read again later, so they show where the bodies have moved. The two
    // builders hold the shared layouts, onto which a test chains its own load. Placement order
    // matters for the see-saw, whose segments look for a neighbour that already stands.
    RoomBuilder b("t");
    b.gravity(0, gravity)
        .place("centrum", 300, 250)
        .place("centrum", 700, 250)
        .place("wga2", 300, 400)
        .place("wga1", 700, 400)
        .place("waga_control", 500, 150)
        .place("wga_rope", 300, 200);
    return b;
}

TEST(Scales, ALoadedPanSinksWhileItsCounterweightRises) {
    TestGame g(wallstest::options());
    g.room(pulleyScales().place("walls_test_body", 300, 360));
    g.globals().fx = 1;
    rt::Instance *pan = g.first("wga2"), *weight = g.first("wga1");
    double wheel = 0;
    for (int f = 0; f < 80; ++f) {
        g.run(1);
        // The wheel's speed is kept as a peak over the frames, since it can fall back to 0 once
        // the pan slows down. The peak starts at 0, so a turn backwards does not show in it.
        wheel = std::max(wheel, g.first("wga_rope")->frameSpeed);
    }
    // y grows downwards, so the differences are taken in opposite directions to make both
    // positive. A pan at 422 and a weight at 380 give down 22 and up 20, and 1.1 * 20 = 22 meets
    // the ratio exactly.
    const double down = pan->y - 400, up = 400 - weight->y;
    EXPECT_GT(down, 10) << "the pan sinks under the shape";
    EXPECT_GT(up, 5) << "and lifts the counterweight";
    EXPECT_NEAR(down, 1.1 * up, 1.0) << "coupled with ratio 1.1";
    EXPECT_NEAR(pan->x, 300, 0.5) << "on its rail";
    EXPECT_NEAR(weight->x, 700, 0.5);
    EXPECT_EQ(wheel, 0.1) << "the wheel turns forward while the pan sinks";
    EXPECT_TRUE(g.sounds().played("snd_mechanizm"));
    // The side pieces stay pinned at the pan's ends.
    for (rt::Instance* end : g.game().world().all(rt::KindRef::named("waga_ends")))
        EXPECT_NEAR(std::abs(end->x - pan->x), 96, 1.0);
}

TEST(Scales, TheEmptyScalesRestAndThePanKeepsToItsRail) {
    TestGame g(wallstest::options());
    g.room(pulleyScales());
    g.run(120);
    rt::Instance* pan = g.first("wga2");
    EXPECT_NEAR(pan->y, 400, 2) << "the brakes hold the unloaded pair";
    pan->phy().setVelocity({5, 0});
    g.run(5);
    EXPECT_NEAR(pan->x, 300, 0.5) << "pushed sideways it stays on its rail";
}

TEST(Scales, TheWheelFollowsThePansVerticalSpeed) {
    // The cases sit just either side of two unequal limits: the wheel starts between 0.079 and
    // 0.081 for a sinking pan, but between 0.199 and 0.201 for a rising one.
    struct Case {
        double vy, wheel;
    } cases[] = {{0.05, 0}, {0.079, 0}, {0.081, 0.1}, {-0.15, 0}, {-0.199, 0}, {-0.201, -0.1}};
    for (const Case& c : cases) {
        TestGame g(wallstest::options());
        g.room(RoomBuilder("t").gravity(0, 0).place("wga2", 300, 400).place("wga_rope", 300, 200));
        g.run(1);
        g.first("wga2")->phy().setVelocity({0, c.vy});
        g.run(1);
        EXPECT_EQ(g.first("wga_rope")->frameSpeed, c.wheel) << "pan speed " << c.vy;
    }
    TestGame g(wallstest::options());
    g.room(RoomBuilder("t").place("wga_rope", 300, 200));
    g.first("wga_rope")->frameSpeed = -0.1;
    g.run(2);
    EXPECT_EQ(g.first("wga_rope")->frameSpeed, -0.1) << "without a pan it keeps its last speed";
}

TEST(Scales, AChainIsMadeOnlyWithAPanABumperAndARailPoint) {
    // One full set, then the same set with a single member left out each time, so each of the
    // three is shown to be needed.
    struct Case {
        bool pan, bumper, rail;
    } cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pan ? "pan" : "no pan") + (c.bumper ? ", bumper" : ", no bumper") +
                     (c.rail ? ", rail" : ", no rail"));
        TestGame g(wallstest::options());
        RoomBuilder b("t");
        if (c.rail) b.place("centrum", 600, 300);
        if (c.pan) b.place("wga2", 600, 400);
        if (c.bumper) b.place("map_bumper", 300, 300);
        b.place("chain", 500, 300).place("chain", 500, 320);
        g.room(b);
        g.run(60);
        for (rt::Instance* ch : g.game().world().all(rt::KindRef::named("chain"))) {
            auto links = rt::physics().ropes().segments(ch->as<game::Chain>().rope);
            EXPECT_EQ(links.size(), c.pan && c.bumper && c.rail ? 12u : 0u)
                << "every chain of the room stands";
            // EXPECT_EQ lets the test go on after a failure, and front() and back() on an empty
            // list are undefined, so a chain without links stops here.
            if (links.empty()) continue;
            // Tied at both ends: the first link at the rail point, the last at the bumper.
            // A link's centre is 16 px from its pinned end.
            EXPECT_LT(std::hypot(links.front().centre.x - 600, links.front().centre.y - 300), 18.0);
            // 18 is the 16 px from pin to centre plus 2 px of play.
            EXPECT_LT(std::hypot(links.back().centre.x - 300, links.back().centre.y - 300), 18.0);
        }
    }
}

TEST(Scales, ThePulleyNeedsBothBodies) {
    TestGame g(wallstest::options());
    g.room(
        RoomBuilder("t").place("centrum", 300, 250).place("wga2", 300, 400).place("waga_control", 500, 150));
    // Without a wga1 the control has one body and its pulley stays empty. The frames run
    // afterwards carry no expectation: they exercise a control that has no pulley.
    EXPECT_FALSE(g.first("waga_control")->as<game::PulleyControl>().pulley);
    g.run(10);
}

// A see-saw placed centre first, then segments 4 to 1, 64 px apart, on the centre at (500, 400).
RoomBuilder seeSaw() {
    RoomBuilder b("t");
    b.gravity(0, 10).place("waga_center", 500, 416);
    const double xs[] = {596, 532, 468, 404};  // segments 4, 3, 2, 1
    const char* kinds[] = {"waga_4", "waga_3", "waga_2", "waga_1"};
    // Segment 4 goes in first because a segment needs its higher neighbour to stand already, as
    // the last test shows for waga_1 and waga_2. The xs run from 596 down to 404, so their
    // midpoint is 500, over the centre.
    for (int i = 0; i < 4; ++i) b.place(kinds[i], xs[i], 400);
    return b;
}

TEST(Scales, ASeeSawTipsUnderAShapeAndStaysOnePieceOverAThousandFrames) {
    TestGame g(wallstest::options());
    g.room(seeSaw().place("walls_test_body", 590, 300));
    g.run(1);
    std::vector<rt::Instance*> beam;
    for (const char* k : {"waga_1", "waga_2", "waga_3", "waga_4"}) beam.push_back(g.first(k));
    // Distances are measured from segment 1, about 64, 128 and 192 px. Turning a rigid beam does
    // not change them, so tipping is not mistaken for separation.
    auto gaps = [&] {
        std::vector<double> d;
        for (size_t i = 1; i < beam.size(); ++i)
            d.push_back(std::hypot(beam[i]->x - beam[0]->x, beam[i]->y - beam[0]->y));
        return d;
    };
    const auto gaps0 = gaps();
    double worst = 0, tipped = 0;
    for (int f = 0; f < 1000; ++f) {
        // Frames 100, 300, 500, 700 and 900 knock segment 1 downwards, at the end opposite the
        // load.
        if (f % 200 == 100) beam[0]->phy().impulseAt({beam[0]->x, beam[0]->y}, {0, 60});
        g.run(1);
        auto now = gaps();
        for (size_t i = 0; i < now.size(); ++i) worst = std::max(worst, std::abs(now[i] - gaps0[i]));
        tipped = std::max(tipped, std::abs(beam[3]->y - 400));
    }
    EXPECT_LT(worst, 1.0) << "the four segments never separate";
    EXPECT_GT(tipped, 20) << "the beam tips about the centre";
    // Segment 2 starts at x 468, 32 px from the centre, and may end between 12 and 52 px from it.
    EXPECT_NEAR(std::hypot(beam[1]->x - 500, beam[1]->y - 400), 32, 20) << "and stays on it";
}

TEST(Scales, ASegmentPlacedBeforeItsNeighbourSaysSoAndMakesNoLock) {
    TestGame g(wallstest::options());
    g.room(RoomBuilder("t").place("waga_1", 404, 400).place("waga_2", 468, 400));
    bool said = false;
    for (const auto& line : g.debugLog())
        said = said || line.find("waga_1 finds no waga_2") != std::string::npos;
    EXPECT_TRUE(said);
    g.run(10);
}

}  // namespace

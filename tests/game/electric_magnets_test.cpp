// The magnets: the fixed magnet against the bodies around it and the bombs, and the magnet snake's
// heads, their lunges, pushes and pulls, and their death when a segment goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/colours.hpp"
#include "electric/magnets.hpp"
#include "hazards_helpers.hpp"
#include "support/stand_ins.hpp"

namespace {

using hazardstest::impulsesOn;
using hazardstest::rightOf;
using test::RoomBuilder;
using test::TestGame;

test::Options options() {
    return hazardstest::options();
}

double length(rt::Vec2 v) {
    return std::hypot(v.x, v.y);
}

// --- the fixed magnet: what stands around it -> the pulls it gives in one frame ---

TEST(Magnets, TheFixedMagnetPullsEachNearBodyOnceAFrame) {
    struct Case {
        const char* name;
        int bodies;        // squares in a ring around the magnet
        double ring;       // px from the magnet's centre
        int magnets;       // a second magnet stands 300 px right, the ring around it
        int pulledBodies;  // bodies that got a pull this frame
        int pullsEach;     // pulls on each of them
    } cases[] = {
        {"one square within 100 px", 1, 90, 1, 1, 1},
        {"one square 100 px off the box", 1, 150, 1, 0, 0},
        {"thirteen of fourteen near bodies", 14, 70, 1, 13, 1},
        {"near the second magnet: toward the lead, once per magnet", 1, 90, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g(options());
        RoomBuilder b = hazardstest::flatRoom().place("magnes", 300, 400);
        double cx = 300;
        if (c.magnets == 2) {
            b.place("magnes", 600, 400);
            cx = 600;
        }
        for (int k = 0; k < c.bodies; ++k) {
            double a = 2 * M_PI * k / c.bodies;
            b.place("block", cx + c.ring * std::cos(a), 400 + c.ring * std::sin(a));
        }
        hazardstest::start(g, b);
        int from = g.frame() + 1;
        g.run(1);
        int pulled = 0;
        rt::Instance& lead = *g.first("magnes");
        for (rt::Instance* s : g.game().world().all(game::kind::block)) {
            auto recs = impulsesOn(g, *s, from);
            if (recs.empty()) continue;
            ++pulled;
            EXPECT_EQ(static_cast<int>(recs.size()), c.pullsEach);
            for (const auto& r : recs) {
                EXPECT_NEAR(length(r.impulse), game::kMagnetPull, 1e-6);
                EXPECT_NEAR(r.point.x, lead.x, 1e-6) << "applied at the lead magnet";
                EXPECT_GT(r.impulse.x * (lead.x - s->x) + r.impulse.y * (lead.y - s->y), 0)
                    << "toward the lead magnet";
            }
        }
        EXPECT_EQ(pulled, c.pulledBodies);
    }
}

TEST(Magnets, AMagnetPullsASquareUpToItself) {
    TestGame g(options());
    hazardstest::start(g, hazardstest::flatRoom().place("magnes", 300, 400));
    rt::Instance& m = *g.first("magnes");
    rt::Instance& s = rightOf(m, "block", 80);
    ASSERT_TRUE(g.runUntil([&] { return rt::gap(s.bbox(), m.bbox()) < 1; }, 120)) << "it comes in";
    g.run(60);
    EXPECT_LT(rt::gap(s.bbox(), m.bbox()), 1) << "and stays against the magnet";
    EXPECT_LT(s.phy().speed(), 0.5);
}

TEST(Magnets, TheBigBombRemovesTheMagnet) {
    TestGame g(options());
    hazardstest::start(g, hazardstest::flatRoom().place("magnes", 300, 400));
    rightOf(*g.first("magnes"), "bomb_complete", 40);
    g.globals().bang = 1;
    g.run(1);
    EXPECT_EQ(g.count("magnes"), 0);
    EXPECT_EQ(hazardstest::effects(g, rt::OneShotKind::Firework, 2, game::colour::blue), 1);
}

// --- the magnet snake ---

// A snake along y = 400 from x = 200: segments 1 to 5, then the head.
RoomBuilder snake(const char* head, double y = 400) {
    RoomBuilder b = hazardstest::flatRoom();
    for (int n = 1; n <= game::kMagnetSegments; ++n)
        b.place("magnet_body" + std::to_string(n), 175 + 25 * n, y);
    b.place(head, 350, y);
    return b;
}

TEST(Magnets, ASegmentLostToABombKillsEveryHead) {
    TestGame g(options());
    RoomBuilder b = snake("magnet_head", 300);
    for (int n = 1; n <= game::kMagnetSegments; ++n)
        b.place("magnet_body" + std::to_string(n), 175 + 25 * n, 500);
    b.place("push_head", 350, 500);
    hazardstest::start(g, b);
    g.run(2);
    for (const char* h : {"magnet_head", "push_head"}) EXPECT_EQ(g.first(h)->as<game::MagnetHead>().alive, 1);
    rt::Instance& seg = *g.game().world().all(game::kind::magnet_body3)[0];
    rightOf(seg, "bomb", 5);
    g.globals().destroyer = 1;
    g.run(1);
    EXPECT_EQ(g.count("magnet_body3"), 1) << "only the segment beside the bomb";
    g.globals().destroyer = 0;
    g.run(3);
    for (const char* h : {"magnet_head", "push_head"}) {
        auto& head = g.first(h)->as<game::MagnetHead>();
        EXPECT_EQ(head.alive, 1) << h << ": one of each segment kind is still there";
    }
    g.game().world().all(game::kind::magnet_body3)[0]->destroy();
    g.run(3);
    for (const char* h : {"magnet_head", "push_head"}) {
        auto& head = g.first(h)->as<game::MagnetHead>();
        EXPECT_EQ(head.alive, 0) << h;
        EXPECT_EQ(head.alpha, 0.8);
        EXPECT_EQ(head.blend, game::colours::black);
        EXPECT_EQ(head.die_sound, 1);
    }
    EXPECT_EQ(g.sounds().count("snd_snake_die", rt::AudioLog::Action::Play), 2) << "once per head";
}

TEST(Magnets, TheHeadsLungeOncePerRankAndPushOrPullOncePerBody) {
    struct Case {
        const char* head;
        bool magnetron;                // a magnetron stands beside the bodies
        std::vector<double> onBodies;  // what the bodies got in one frame, least first
    } cases[] = {
        // Three bodies: ranks 3 to 9 repeat the farthest, but a push reaches each body once.
        {"push_head", false, {140, 140, 140}},
        {"magnet_head", false, {0, 0, 0}},  // no magnetron: its pull does nothing
        // The pull has no guard: the farthest fills seven fields and is pulled seven times.
        {"magnet_head", true, {30, 30, 210}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + (c.magnetron ? " with a magnetron" : ""));
        TestGame g(options());
        RoomBuilder b = snake(c.head);
        for (int k = 0; k < 3; ++k) b.place("block", 400 + 5 * k, 340 + 40 * k);
        if (c.magnetron) b.place("magnetron", 470, 380);
        hazardstest::start(g, b);
        rt::Instance& head = *g.first(c.head);
        int from = g.frame() + 1;
        g.run(1);
        EXPECT_EQ(impulsesOn(g, head, from).size(), 9u) << "a lunge per rank, all within reach";
        std::vector<double> got;
        for (rt::Instance* s : g.game().world().all(game::kind::block)) {
            double total = 0;
            for (const auto& r : impulsesOn(g, *s, from)) total += length(r.impulse);
            got.push_back(std::round(total * 1000) / 1000);
        }
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.onBodies);
    }
}

TEST(Magnets, TheChainTiesEachSegmentToTheOneBefore) {
    TestGame g(options());
    hazardstest::start(g, snake("push_head"));
    g.run(1);
    rt::Instance& head = *g.first("push_head");
    rt::Instance& tail = *g.first("magnet_body1");
    head.phy().setVelocity({30, 0});
    g.run(30);
    EXPECT_GT(tail.x, 200 + 5) << "the tail follows the head on its ropes";
    EXPECT_LE(head.x - tail.x, 5 * game::kSegmentRope + 1);
}

}  // namespace

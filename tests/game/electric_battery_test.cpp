// Electricity: the battery against what comes near it, the accumulator and machines charged through
// a leech, and the bulb that breaks at the first knock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/colours.hpp"
#include "electric/battery.hpp"
#include "hazards_helpers.hpp"
#include "support/stand_ins.hpp"

namespace {

using game::Battery;
using hazardstest::rightOf;
using test::RoomBuilder;
using test::TestGame;

test::Options options() {
    test::Options o;
    o.kinds = [](rt::Registry& r) {
        hazardstest::kinds(r);
        test::standIn(r, game::kind::red_bug, {.mask = rt::MaskShape{}, .body = test::looseBody()});
    };
    return o;
}

// A battery at (500, 400) in a room without gravity, sounds on.
Battery& battery(TestGame& g) {
    // The battery gets one frame alone before it is returned, so the frame counts in the table
    // below start from the moment the stimulus is placed. The reference holds as long as the room
    // and the battery do.
    hazardstest::start(g, hazardstest::flatRoom().place("lighting", 500, 400));
    g.run(1);
    return g.first("lighting")->as<Battery>();
}

// --- the battery: what comes near it -> what it does ---

struct BatteryCase {
    std::string name;
    std::function<void(Battery&)> place;  // puts the stimulus beside the battery
    int frames;
    std::function<void(TestGame&, Battery&)> expect;
};

// The rows sit on both sides of a limit where there is one: 55 px pins and 60 px does not, 19
// frames spare the bug and 20 kill it.
const BatteryCase kBatteryCases[] = {
    {"a body within 60 px is pinned", [](Battery& b) { rightOf(b, "block", 55); }, 2,
     [](TestGame& g, Battery& b) {
         // Pinned means that the body is switched off in the physics, not merely slowed down.
         EXPECT_FALSE(g.first("block")->phy().active());
         EXPECT_TRUE(g.sounds().played("snd_electriced"));
         // Ranks past the count repeat the one body: ranks 1 to 6 all strike it.
         ASSERT_EQ(b.bolts.size(), 6u);
         for (const auto& bolt : b.bolts) EXPECT_EQ(bolt.at.get(), g.first("block"));
     }},
    {"a body 60 px off stays free", [](Battery& b) { rightOf(b, "block", 60); }, 2,
     [](TestGame& g, Battery& b) {
         EXPECT_TRUE(g.first("block")->phy().active());
         EXPECT_FALSE(g.sounds().played("snd_electriced"));
         EXPECT_TRUE(b.bolts.empty());
     }},
    {"a stoned shape within 50 px takes the bolts and frees the body",
     [](Battery& b) {
         // At 30 px this block would be pinned if it were alone, so finding it active at the end
         // shows that the stoned shape drew the bolts away.
         rightOf(b, "block", 30);
         rt::Instance& s = rt::create(game::kind::stoned_square, b.x, b.y);
         // Puts the shape's right edge 40 px left of the battery's left edge. If that edge is at
         // 480 and the shape reaches 16 px right of its origin, x becomes 480 - 40 - 16 = 424 and
         // its right edge 440.
         s.phy().setPosition({b.bbox().l - 40 - (s.bbox().r - s.x), b.y});
     },
     3,
     [](TestGame& g, Battery& b) {
         EXPECT_TRUE(g.first("block")->phy().active());
         // Must stop the case when the list is empty, because the next line reads the first bolt.
         ASSERT_FALSE(b.bolts.empty());
         EXPECT_EQ(b.bolts[0].mark, game::electric::Bolt::Mark::Smoke);
     }},
    {"a red bug near it for 19 frames lives", [](Battery& b) { rightOf(b, "red_bug", 30); }, 19,
     [](TestGame& g, Battery& b) {
         EXPECT_EQ(g.count("red_bug"), 1);
         // The counter goes up by one for each frame the bug is near, so one frame more reaches
         // the limit of 20.
         EXPECT_EQ(b.bug_counter, 19);
     }},
    {"a red bug near it for 20 frames is killed", [](Battery& b) { rightOf(b, "red_bug", 30); }, 20,
     [](TestGame& g, Battery& b) {
         EXPECT_EQ(g.count("red_bug"), 0);
         // The kill starts the count again from 0, so a later bug gets its own full 20 frames.
         EXPECT_EQ(b.bug_counter, 0);
         EXPECT_TRUE(g.sounds().played("snd_flamed"));
     }},
    {"seven bodies crowding it overload it: it fails and shakes",
     [](Battery& b) {
         // Origins run from b.x - 60 to b.x + 60 in steps of 20, which is 440 to 560 for a battery
         // at 500, all 20 px below its lower edge.
         for (int k = 0; k < 7; ++k) rt::create(game::kind::block, b.x - 60 + 20 * k, b.bbox().b + 20);
     },
     4,
     [](TestGame& g, Battery& b) {
         EXPECT_EQ(b.machine, "off");
         EXPECT_EQ(b.frame, 1);
         EXPECT_EQ(b.power, game::kBatteryOverload);
         EXPECT_TRUE(g.sounds().played("snd_electro_awaria"));
         EXPECT_TRUE(b.bolts.empty()) << "an off battery strikes nothing";
     }},
};

TEST(Electricity, TheBatteryAgainstWhatComesNear) {
    for (const BatteryCase& c : kBatteryCases) {
        SCOPED_TRACE(c.name);
        TestGame g(options());
        Battery& b = battery(g);
        c.place(b);
        g.run(c.frames);
        c.expect(g, b);
    }
}

TEST(Electricity, AFailedBatteryComesBackAfterEightSeconds) {
    TestGame g(options());
    Battery& b = battery(g);
    // Set by hand, because the six blocks made next stand around (100..300, 100), far from the
    // battery at (500, 400), and so do not load it by being near.
    b.power = 12;
    // More than five movable bodies anywhere, none near.
    for (int k = 0; k < 6; ++k) rt::create(game::kind::block, 100 + 40 * k, 100);
    g.run(1);
    ASSERT_EQ(b.machine, "off");
    // The first nine frames of the failure shake the view hard; then it stands still.
    int shaken = 0, shakenLater = 0;
    // The failure frame above is the first one off. This loop adds kBatteryOffFrames - 2 more, so
    // the single frame run after it is number kBatteryOffFrames, the one in which the battery
    // comes back.
    for (int k = 1; k < game::kBatteryOffFrames - 1; ++k) {
        g.run(1);
        rt::Vec2 v = g.game().world().view0().pos;
        bool moved = v.x != 0 || v.y != 0;
        (k < 9 ? shaken : shakenLater) += moved;
    }
    // Seven of the 8 counted frames are enough, which leaves room for one whose offset comes out
    // as zero.
    EXPECT_GE(shaken, 7);
    EXPECT_EQ(shakenLater, 0);
    EXPECT_EQ(b.machine, "off");
    g.run(1);
    EXPECT_EQ(b.machine, "on");
    // Both counters must be cleared on the return; otherwise the next failure would start from old
    // values.
    EXPECT_EQ(b.power, 0);
    EXPECT_EQ(b.off_counter, 0);
}

// --- the leech between battery and accumulator ---

// Plug 1 `plugGap` px right of the battery, plug 2 hanging 50 px below it, the accumulator
// `accGap` px right of plug 2, and a machine heading right (or as `dir` says) with a stop further on.
struct Circuit {
    rt::Instance *battery, *plug1, *plug2, *accumulator, *machine;
};
Circuit circuit(TestGame& g, double plugGap, double accGap, double dirX = 1, bool stopAhead = false) {
    RoomBuilder b = hazardstest::flatRoom();
    // The gap is measured between edges, which takes the battery as reaching 24 px right of its
    // origin. With a gap of 5 it stands at 359, its right edge is at 383, and plug 1 begins at
    // 388.
    b.place("lighting", 364 - plugGap, 280)  // plug 1 spans 388 .. 412
        .place("wtyczka1", 400, 300);
    b.place("elektro_machine", 600, 600).set("kierunek_x", dirX);
    // The marker is placed on the machine's own spot, so the machine is on its stop from the first
    // frame.
    if (stopAhead) b.place("elektro_machine_stoper", 600, 600);
    hazardstest::start(g, b);
    // Plug 2 is not placed above, so it must exist by the time the room has started. The
    // accumulator is left null until then because its place is measured from plug 2.
    Circuit c{g.first("lighting"), g.first("wtyczka1"), g.first("wtyczka2"), nullptr,
              g.first("elektro_machine")};
    c.accumulator = &rightOf(*c.plug2, "akumulator", accGap);
    return c;
}

TEST(Electricity, ABatteryJoinedByALeechPowersItsMachine) {
    TestGame g(options());
    Circuit c = circuit(g, 5, 5);
    double x0 = c.machine->x;
    g.run(20);
    EXPECT_EQ(g.globals().elektro1, 1) << "plug 1 is on the battery";
    auto& acc = c.accumulator->as<game::Accumulator>();
    EXPECT_EQ(acc.elektro, 1) << "plug 2 at the accumulator charges it";
    EXPECT_EQ(c.accumulator->sprite, g.game().sprites().find("spr_akumulator_on"));
    // The machine has 19 moving frames out of 20, as the first goes to charging: 9.5 px. The
    // tolerance of 1.01 allows two frames, 1 px, either way.
    EXPECT_NEAR(c.machine->x - x0, 0.5 * 19, 1.01) << "0.5 px a frame while charged";
    EXPECT_EQ(c.battery->as<Battery>().machine, "off") << "the charged accumulator drains the battery";
    // Eight seconds later it comes on for one frame and is drained again.
    g.run(game::kBatteryOffFrames);
    EXPECT_EQ(c.battery->as<Battery>().machine, "off");
}

TEST(Electricity, WhatTheAccumulatorAndMachineDoByThePlugs) {
    // The charge and the picture are separate columns because they have separate limits: at 15 px
    // the accumulator shows the charged picture while elektro stays 0 and the machine does not
    // move.
    struct Case {
        const char* name;
        double plugGap, accGap, dirX;
        bool stop;
        double charged;       // `elektro` at the end of the frame
        bool chargedPicture;  // what it showed
        bool moves;
    } cases[] = {
        {"plug 2 within 10 px: charged", 5, 5, 1, false, 1, true, true},
        {"plug 2 between 10 and 20 px: the picture only", 5, 15, 1, false, 0, true, false},
        {"plug 2 farther than 20 px: nothing", 5, 25, 1, false, 0, false, false},
        {"plug 1 off the battery: no current", 12, 5, 1, false, 0, false, false},
        {"a machine heading nowhere stays", 5, 5, 0, false, 1, true, false},
        {"a machine on its stop marker stays", 5, 5, 1, true, 1, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TestGame g(options());
        Circuit c = circuit(g, k.plugGap, k.accGap, k.dirX, k.stop);
        double x0 = c.machine->x;
        g.run(10);
        EXPECT_EQ(c.accumulator->as<game::Accumulator>().elektro, k.charged);
        EXPECT_EQ(c.accumulator->sprite == g.game().sprites().find("spr_akumulator_on"), k.chargedPicture);
        // An exact comparison is right here: a machine that stays is expected not to have its x
        // changed at all, not even by a rounding step.
        EXPECT_EQ(c.machine->x != x0, k.moves);
    }
}

TEST(Electricity, AMachineBurstsInTheBigBlast) {
    TestGame g(options());
    Circuit c = circuit(g, 5, 5);
    rightOf(*c.machine, "bomb_complete", 40);
    // Set by hand before the frame, so that the frame sees both the bomb 40 px away and the blast
    // going off.
    g.globals().bang = 1;
    g.run(1);
    EXPECT_EQ(g.count("elektro_machine"), 0);
}

// --- the bulb ---

TEST(Electricity, TheBulbBreaksAtTheFirstKnockAndTheLightsGoOut) {
    for (const char* knocker : {"block", "brick"}) {
        SCOPED_TRACE(knocker);
        TestGame g(options());
        hazardstest::start(g, hazardstest::flatRoom().place("zarowka", 500, 300));
        // A picture has to be showing first, or the -1 expected below could simply be the value
        // the room began with.
        g.game().setBackground(7, 2);
        rt::Instance& bulb = *g.first("zarowka");
        rt::Instance& k = rightOf(bulb, knocker, 10);
        k.phy().setVelocity({-3, 0});
        g.run(15);
        auto& b = bulb.as<game::Bulb>();
        EXPECT_EQ(b.intact, 0);
        EXPECT_EQ(b.frame, 1);
        EXPECT_EQ(g.game().room().bgPicture, -1) << "the background picture is off";
        EXPECT_EQ(hazardstest::effects(g, rt::OneShotKind::Firework, 5, game::colour::yellow), 1);
        EXPECT_EQ(hazardstest::effects(g, rt::OneShotKind::Firework, 5, game::colour::white), 1);
        // A second knock does nothing more.
        k.phy().setPosition({bulb.bbox().r + 20, bulb.y});
        k.phy().setVelocity({-3, 0});
        g.run(15);
        // Counts both runs together: one sound in all means that the second knock found the bulb
        // already broken.
        EXPECT_EQ(g.sounds().count("snd_zarowka", rt::AudioLog::Action::Play), 1);
        EXPECT_EQ(b.frame, 1);
    }
}

}  // namespace

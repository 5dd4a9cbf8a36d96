// The creature rules as one table: each creature against each thing that meets it, and what comes
// of it. Then the ways a level is lost to a creature: the red bug's stone with and without the
// stone machine, two creatures losing the level in one frame, the sundew's catch and the
// carnivore's hold.
#include <gtest/gtest.h>

#include <string>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "creatures/creature_rules.hpp"
#include "support/harness.hpp"
#include "support/stand_ins.hpp"

namespace {

test::RoomBuilder flatRoom() {
    return test::RoomBuilder("t").gravity(0, 0).place("screen_shake_keeper", 512, 384);
}

int effects(test::TestGame& g, rt::OneShotKind kind, double size, int colourBgr) {
    int n = 0;
    for (const rt::OneShotRecord& e : g.effects())
        n += e.kind == kind && e.size == size && e.colour == rt::Colour::fromBgr(colourBgr);
    return n;
}

enum class Outcome {
    Stoned,      // the shape is stone, the creature flashed, and the level is lost 120 frames later
    StonedOnly,  // the shape is stone, and the level goes on
    Unharmed,    // nothing happens to either
    Eaten,       // the piece is gone with a navy flash
    Uneaten,     // the piece stays
    Dies,        // the creature is gone
    Frozen,      // a frozen bug stands in its place
    Caught,      // the sundew closes; a body loses the level 180 frames later
    CaughtOnly,  // the sundew closes; the level goes on
};

struct Case {
    const char* creature;
    const char* stimulus;
    double alive;  // < 0: as the creature makes itself
    bool machine;  // a stone machine stands in the room
    Outcome outcome;
};

// clang-format off
const Case kCases[] = {
    {"red_bug",    "block",        -1, false, Outcome::Stoned},
    {"red_bug",    "circle",       -1, false, Outcome::Stoned},
    {"red_bug",    "triangle",     -1, true,  Outcome::StonedOnly},
    {"red_bug",    "block_big",    -1, false, Outcome::Unharmed},
    {"red_bug",    "solid_square", -1, false, Outcome::Eaten},
    {"red_bug",    "snake_head",   -1, false, Outcome::Dies},
    {"red_bug",    "blue_flame",   -1, false, Outcome::Frozen},
    {"predator",   "block",         1, false, Outcome::Stoned},
    {"predator",   "triangle",      0, false, Outcome::Stoned},   // stunned, it still stones
    {"predator",   "furball",       1, false, Outcome::Eaten},
    {"predator",   "red_bug",       1, false, Outcome::Eaten},
    {"predator",   "solid_square",  0, false, Outcome::Uneaten},  // stunned, it eats nothing
    {"snake_head", "circle",       -1, false, Outcome::Stoned},
    {"snake_head", "block",         0, false, Outcome::Unharmed}, // dead, it is harmless
    {"snake_head", "furball",      -1, false, Outcome::Eaten},
    {"snake_head", "furball",       0, false, Outcome::Uneaten},
    {"kwiat_open", "block",        -1, true,  Outcome::Caught},   // the machine spares nothing here
    {"kwiat_open", "brick",        -1, false, Outcome::CaughtOnly},
    {"kwiat_open", "red_bug",      -1, false, Outcome::CaughtOnly},
};
// clang-format on

class CreatureMeets : public testing::TestWithParam<Case> {};

TEST_P(CreatureMeets, WhatTheRulesSay) {
    const Case& c = GetParam();
    test::TestGame g;
    test::RoomBuilder room = flatRoom();
    if (c.machine) room.place("stone_machine", 900, 700);
    room.place(c.creature, 300, 300);
    if (c.alive >= 0) room.set("alive", c.alive);
    g.room(room);
    g.globals().fx = 1;
    rt::Instance* creature = g.first(c.creature);
    ASSERT_NE(creature, nullptr);
    rt::create(rt::KindRef::named(c.stimulus), 300, 300);
    int metAt = g.frame() + 1;
    g.run(1);
    const std::string stone = std::string(c.stimulus) == "block"    ? "stoned_square"
                              : std::string(c.stimulus) == "circle" ? "stoned_circle"
                                                                    : "stoned_triangle";
    auto failAfter = [&](int frames) {
        g.run(frames - 2);
        EXPECT_EQ(g.count("fail"), 0) << "not yet";
        g.run(2);
        EXPECT_EQ(g.count("fail"), 1) << "lost " << frames << " frames after the meeting at " << metAt;
    };
    switch (c.outcome) {
        case Outcome::Stoned:
        case Outcome::StonedOnly:
            EXPECT_EQ(g.count(stone), 1);
            EXPECT_EQ(effects(g, rt::OneShotKind::Explosion, 2, game::colour::darkGrey), 1) << "the flash";
            EXPECT_TRUE(g.sounds().played("snd_stoned"));
            if (c.outcome == Outcome::Stoned) {
                failAfter(game::kStoneFailFrames);
            } else {
                g.run(200);
                EXPECT_EQ(g.count("fail"), 0) << "the machine can cure the stone";
            }
            break;
        case Outcome::Unharmed:
            EXPECT_EQ(g.count(c.stimulus), 1);
            EXPECT_EQ(g.count(c.creature), 1);
            g.run(200);
            EXPECT_EQ(g.count("fail"), 0);
            break;
        case Outcome::Eaten:
            EXPECT_EQ(g.count(c.stimulus), 0);
            EXPECT_EQ(effects(g, rt::OneShotKind::Explosion, 2, game::colour::navy), 1);
            break;
        case Outcome::Uneaten:
            EXPECT_EQ(g.count(c.stimulus), 1);
            break;
        case Outcome::Dies:
            EXPECT_EQ(g.count(c.creature), 0);
            EXPECT_TRUE(g.sounds().played("snd_explosion"));
            break;
        case Outcome::Frozen:
            EXPECT_EQ(g.count(c.creature), 0);
            EXPECT_EQ(g.count("red_bug_frozen"), 1);
            EXPECT_TRUE(g.sounds().played("snd_frozen"));
            break;
        case Outcome::Caught:
        case Outcome::CaughtOnly:
            EXPECT_EQ(g.count("kwiat_open"), 0);
            EXPECT_EQ(g.count("kwiat_center"), 0) << "the mouth catches once";
            EXPECT_EQ(g.count("kwiat_kolizja") + g.count("kwiat_kolizja2"), 0);
            EXPECT_EQ(g.count("kwiat_closed"), 1);
            EXPECT_EQ(g.count("kwiat_wall1") + g.count("kwiat_wall2"), 4) << "a cage of four walls";
            EXPECT_TRUE(g.sounds().played("snd_sundew_catch"));
            if (c.outcome == Outcome::Caught) {
                failAfter(game::kCaughtFailFrames);
            } else {
                g.run(250);
                EXPECT_EQ(g.count("fail"), 0);
            }
            break;
    }
}

std::string caseName(const testing::TestParamInfo<Case>& i) {
    std::string alive = i.param.alive < 0 ? "" : i.param.alive == 1 ? "_alive" : "_not_alive";
    return std::string(i.param.creature) + "_meets_" + i.param.stimulus + alive +
           (i.param.machine ? "_with_machine" : "");
}

INSTANTIATE_TEST_SUITE_P(Table, CreatureMeets, testing::ValuesIn(kCases), caseName);

// The stun from the freeze shot: no hunting for 1800 frames, then the predator hunts again.
TEST(Creatures, AFreezeShotStunsThePredatorForThirtySeconds) {
    // The freeze shot, until the cannon brings its own.
    test::TestGame g({.kinds = [](rt::Registry& r) {
        test::standIn(r, game::kind::frozer, {.mask = rt::MaskShape{}, .body = test::looseBody(true)});
    }});
    g.room(flatRoom().place("predator", 300, 300));
    auto& p = g.the<game::Creature>("predator");
    rt::Instance& shot = rt::create(rt::KindRef::named("frozer"), 300, 300);
    g.run(1);
    shot.destroy();
    EXPECT_EQ(p.alive, 0);
    EXPECT_EQ(effects(g, rt::OneShotKind::Explosion, 1, game::colour::blue), 1);
    g.run(game::kStunFrames - 2);
    EXPECT_EQ(p.alive, 0) << "still stunned";
    g.run(3);
    EXPECT_EQ(p.alive, 1) << "it hunts again";
}

// A red bug left alone walks to the square, stones it, and the level is lost 120 frames after;
// with a stone machine in the room the level goes on, and the machine cures the stone.
TEST(Creatures, ARedBugLeftAloneStonesAShapeAndTheLevelIsLost) {
    test::TestGame g;
    g.room(flatRoom().place("red_bug", 300, 300).place("block", 480, 300));
    g.globals().fx = 1;
    ASSERT_TRUE(g.runUntil([&] { return g.count("stoned_square") == 1; }, 600)) << "the bug hunts the square";
    EXPECT_EQ(g.count("block"), 0);
    EXPECT_TRUE(g.sounds().played("snd_red_bug")) << "it hunts aloud";
    ASSERT_TRUE(g.runUntil([&] { return g.count("fail") == 1; }, game::kStoneFailFrames + 60));
    EXPECT_EQ(g.count("fail"), 1);
}

TEST(Creatures, TheStoneMachineSparesTheLevelAndCuresTheStone) {
    test::TestGame g;
    g.room(flatRoom().place("stone_machine", 700, 300).place("red_bug", 300, 300).place("block", 480, 300));
    g.globals().fx = 1;
    ASSERT_TRUE(g.runUntil([&] { return g.count("stoned_square") == 1; }, 600));
    g.run(200);
    EXPECT_EQ(g.count("fail"), 0) << "the machine could cure it";
    // Driven into the machine, the stone is a square again, with a grey flash and ten frames of shake.
    rt::Instance* stone = g.first("stoned_square");
    rt::Instance* machine = g.first("stone_machine");
    g.first("red_bug")->destroy();
    stone->phy().setPosition({machine->x - 40, machine->y});
    stone->phy().setVelocity({6, 0});
    ASSERT_TRUE(g.runUntil([&] { return g.count("block") == 1; }, 120)) << "cured";
    EXPECT_EQ(effects(g, rt::OneShotKind::Explosion, 3, game::colour::grey), 1);
    EXPECT_TRUE(g.sounds().played("snd_unstoned"));
    auto& m = g.the<rt::Instance>("stone_machine");
    EXPECT_EQ(m.kind->field("tap")->get(m).number(), 1);
    g.run(11);
    EXPECT_EQ(m.kind->field("tap")->get(m).number(), 0) << "the shake lasts ten frames";
}

// However many creatures lose the level in one frame, one overlay shows.
TEST(Creatures, TwoBugsStoningInOneFrameShowOneOverlay) {
    test::TestGame g;
    g.room(flatRoom().place("red_bug", 200, 300).place("red_bug", 600, 300));
    rt::create(game::kind::block, 200, 300);
    rt::create(game::kind::circle, 600, 300);
    g.run(1);
    ASSERT_EQ(g.count("stoned_square") + g.count("stoned_circle"), 2);
    g.run(game::kStoneFailFrames + 5);
    EXPECT_EQ(g.count("fail"), 1);
}

// A creature removed before its failure timer runs out takes the loss with it.
TEST(Creatures, ABugGoneBeforeItsTimerLosesNothing) {
    test::TestGame g;
    g.room(flatRoom().place("red_bug", 300, 300));
    rt::create(game::kind::block, 300, 300);
    g.run(1);
    g.first("red_bug")->destroy();
    g.run(game::kStoneFailFrames + 5);
    EXPECT_EQ(g.count("fail"), 0);
}

}  // namespace

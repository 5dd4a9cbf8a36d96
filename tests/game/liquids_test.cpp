// The water switch, the liquid tap and the steel-ball balloon against what can happen to them: a
// body on or near them, a body that leaves again, a full world; then the tap filling a basin, the
// emitters' world-wide settings, their dimming at the level's end and the fluid's pause.
#include "liquids/liquids.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/kinds.hpp"
#include "support/harness.hpp"

namespace {

enum class Stimulus { Nothing, BodyStays, BodyLeaves, WorldFull };
const char* name(Stimulus s) {
    const char* names[] = {"Nothing", "BodyStays", "BodyLeaves", "WorldFull"};
    return names[static_cast<int>(s)];
}

// After 40 frames: `touch`, how many particles the world holds (a range), the sound the kind makes
// and whether the balloon has burst.
struct Case {
    const char* kind;
    Stimulus stimulus;
    double touch;
    int fewest, most;
    const char* sound;  // nullptr: none
    bool burst;
};
// clang-format off
const Case kCases[] = {
    {"water_switch", Stimulus::Nothing,    0, 0, 0, nullptr, false},
    {"water_switch", Stimulus::BodyStays,  1, 0, 0, nullptr, false},
    {"water_switch", Stimulus::BodyLeaves, 1, 0, 0, nullptr, false},
    {"water_maker",  Stimulus::Nothing,    0, 0, 0, nullptr, false},
    {"water_maker",  Stimulus::BodyStays,  1, 38, 40, "snd_water", false},
    {"water_maker",  Stimulus::BodyLeaves, 1, 38, 40, "snd_water", false},
    {"water_maker",  Stimulus::WorldFull,  1, 0, 0, nullptr, false},
    {"glut_maker",   Stimulus::Nothing,    0, 0, 0, nullptr, false},
    {"glut_maker",   Stimulus::BodyStays,  0, 100, 100, "snd_steel_ball2", true},
    {"glut_maker",   Stimulus::BodyLeaves, 0, 100, 100, "snd_steel_ball2", true},
    {"glut_maker",   Stimulus::WorldFull,  0, 0, 0, "snd_steel_ball2", false},
};
// clang-format on

class EmitterTable : public ::testing::TestWithParam<Case> {};

TEST_P(EmitterTable, OutcomeAfterTheStimulus) {
    const Case& c = GetParam();
    test::TestGame g;
    // No gravity, so a body stays where it is put; the tap's switch stands apart from the tap.
    test::RoomBuilder b("t");
    b.gravity(0, 0).place(c.kind, 500, 300);
    if (std::string(c.kind) == "water_maker") b.place("water_switch", 200, 600);
    bool switchWorks = std::string(c.kind) != "glut_maker";
    double bodyX = switchWorks ? (std::string(c.kind) == "water_switch" ? 500 : 200) : 545;
    double bodyY = switchWorks && std::string(c.kind) == "water_maker" ? 600 : 300;
    if (c.stimulus == Stimulus::BodyStays || c.stimulus == Stimulus::BodyLeaves ||
        c.stimulus == Stimulus::WorldFull)
        b.place("block", bodyX, bodyY);
    g.room(b);
    g.globals().fx = 1;
    if (c.stimulus == Stimulus::WorldFull) g.game().fluid().setMaxCount(0);
    g.run(10);
    if (c.stimulus == Stimulus::BodyLeaves) g.first("block")->x += 300;
    g.run(30);
    EXPECT_EQ(g.globals().touch, c.touch);
    int n = g.game().fluid().count();
    EXPECT_GE(n, c.fewest);
    EXPECT_LE(n, c.most);
    for (const char* s : {"snd_water", "snd_steel_ball2"})
        EXPECT_EQ(g.sounds().played(s), c.sound && std::string(c.sound) == s) << s;
    if (std::string(c.kind) == "glut_maker") {
        EXPECT_EQ(g.first("glut_maker")->as<game::GlutMaker>().burst, c.burst);
    }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.kind) + "_" + name(info.param.stimulus);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmitterTable, ::testing::ValuesIn(kCases), caseName);

// A basin of walls under the tap, a square resting on the switch: the liquid fills the basin from
// the floor up. True when it lifted the light piece standing in it.
bool fillBasin(const test::Options& o) {
    test::TestGame g(o);
    test::RoomBuilder b("basin");
    b.gravity(0, 10);
    for (int x = 16; x < 1024; x += 32) b.place("map", x, 752);
    for (int y = 496; y < 752; y += 32) b.place("map", 112, y).place("map", 400, y);
    b.place("water_maker", 256, 200).place("furball", 256, 720);
    b.place("water_switch", 700, 728).place("block", 700, 700);
    g.room(b);
    g.globals().fx = 1;
    double start = g.first("furball")->y;
    g.run(900);
    const rt::Fluid& f = g.game().fluid();
    EXPECT_EQ(f.count(), 800) << "the tap pours until the limit";
    int inside = 0;
    double top = 1e9;
    for (const auto& p : f.particles()) {
        if (p.pos.x > 128 && p.pos.x < 384 && p.pos.y < 736) ++inside;
        top = std::min(top, p.pos.y);
        EXPECT_NEAR(p.mass / f.particles()[0].mass, 1, 1e-12);
    }
    EXPECT_GT(inside, 780) << "the liquid stays in its basin";
    EXPECT_LT(top, 700) << "the basin fills";
    EXPECT_TRUE(g.sounds().played("snd_water"));
    return g.first("furball")->y < start - 40;
}

// The particles' first speeds are random, and now and then they pin the light piece against a wall
// before it floats: of four runs at least three lift it.
TEST(Liquids, TheTapFillsABasinAndLiftsALightPiece) {
    int lifted = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        test::Options o;
        o.seed = seed;
        lifted += fillBasin(o);
    }
    EXPECT_GE(lifted, 3) << "the light piece floats up with the liquid";
}

// The emitter created last sets the density and the limit for everything made after it.
TEST(Liquids, TheEmitterCreatedLastDecidesTheWorldsSettings) {
    struct Order {
        const char* first;
        const char* last;
        double density;
        int limit;
    };
    for (Order o :
         {Order{"water_maker", "glut_maker", 10, 1000}, Order{"glut_maker", "water_maker", 0.6, 800}}) {
        SCOPED_TRACE(o.last);
        test::TestGame g;
        g.room(test::RoomBuilder("t").gravity(0, 0).place(o.first, 300, 300).place(o.last, 600, 300));
        EXPECT_EQ(g.game().fluid().density(), o.density);
        EXPECT_EQ(g.game().fluid().maxCount(), o.limit);
        // A drop the tap pours now weighs what the last emitter's density says.
        g.game().fluid().create(rt::Fluid::Water, {0, 0}, {0, 0}, rt::Colour::White, 1, 1);
        double side = 2 * rt::Fluid::kRadius * 0.1;  // m
        EXPECT_NEAR(g.game().fluid().particles().back().mass, o.density * side * side, 1e-9);
    }
}

TEST(Liquids, EmittersDimOnceTheScoreBoardStands) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 0).place("water_maker", 300, 300).place("glut_maker", 600, 300));
    g.run(2);
    EXPECT_EQ(g.first("water_maker")->alpha, 1);
    rt::create(game::kind::point_counter, 512, 384);
    g.run(2);
    EXPECT_EQ(g.first("water_maker")->alpha, game::kDimmed);
    EXPECT_EQ(g.first("glut_maker")->alpha, game::kDimmed);
}

// The fluid stands still while the physics is paused, and the room's end takes it away.
TEST(Liquids, TheFluidPausesWithThePhysicsAndGoesWithTheRoom) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").gravity(0, 10).place("glut_maker", 500, 300).place("block", 530, 300));
    g.run(5);
    ASSERT_EQ(g.game().fluid().count(), 100);
    g.game().physics().setPaused(true);
    auto before = g.game().fluid().particles()[0].pos;
    g.run(20);
    EXPECT_EQ(g.game().fluid().particles()[0].pos, before);
    g.game().physics().setPaused(false);
    g.run(5);
    EXPECT_NE(g.game().fluid().particles()[0].pos, before);
    g.game().restart();
    g.run(1);
    EXPECT_EQ(g.game().fluid().count(), 0) << "a restart starts without the old room's particles";
}

}  // namespace

// The morphing blocks: each kind against each stimulus (what stands at its place afterwards), the
// tap's rest and rotation, its shake and sounds, and the big fire's guarded sound.
#include "mechanisms/morphing.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/colours.hpp"
#include "mechanisms_fixtures.hpp"

namespace {

using wallstest::rightOf;

enum class Stimulus { Tap, BigFire, FireCell, MovableTouch };
constexpr Stimulus kStimuli[] = {Stimulus::Tap, Stimulus::BigFire, Stimulus::FireCell,
                                 Stimulus::MovableTouch};
const char* name(Stimulus s) {
    const char* names[] = {"Tap", "BigFire", "FireCell", "MovableTouch"};
    return names[static_cast<int>(s)];
}

// What stands at the block's place afterwards, per stimulus in the order above: the kind's name,
// or "" for nothing.
struct MorphCase {
    const char* kind;
    const char* after[4];
};
const MorphCase kCases[] = {
    {"solid_square", {"solid_square_solid", "", "solid_square", "solid_square"}},
    {"solid_rectangle", {"solid_rectangle_solid", "", "solid_rectangle", "solid_rectangle"}},
    {"solid_triangle", {"solid_triangle_solid", "", "solid_triangle", "solid_triangle"}},
    // The big fire does not touch a solid block, but the fire cell it lights at once does.
    {"solid_square_solid", {"solid_square", "solid_wasted", "solid_wasted", "solid_square_solid"}},
    {"solid_rectangle_solid",
     {"solid_rectangle", "solid_rectangle_wasted", "solid_rectangle_wasted", "solid_rectangle_solid"}},
    {"solid_triangle_solid",
     {"solid_triangle", "solid_triangle_wasted", "solid_triangle_wasted", "solid_triangle_solid"}},
    {"solid_wasted", {"solid_wasted", "solid_wasted", "solid_wasted", ""}},
    {"solid_rectangle_wasted",
     {"solid_rectangle_wasted", "solid_rectangle_wasted", "solid_rectangle_wasted",
      "solid_rectangle_wasted"}},
    {"solid_triangle_wasted",
     {"solid_triangle_wasted", "solid_triangle_wasted", "solid_triangle_wasted", "solid_triangle_wasted"}},
};

struct Case {
    MorphCase row;
    int stimulus;
};
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const MorphCase& c : kCases)
        for (int s = 0; s < 4; ++s) out.push_back({c, s});
    return out;
}

// Every morphing kind standing at the place, exactly (the square's kinds also count their
// rectangle and triangle, so each is checked by its own kind).
std::string standing(test::TestGame& g) {
    std::string out;
    for (const MorphCase& c : kCases)
        for (rt::Instance* i : g.game().world().all(rt::KindRef::named(c.kind)))
            if (i->kindName() == c.kind) out += (out.empty() ? "" : ",") + i->kindName();
    return out;
}

class MorphAgainstStimulus : public testing::TestWithParam<Case> {};

TEST_P(MorphAgainstStimulus, LeavesTheExpectedKind) {
    const Case& c = GetParam();
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom().place(c.row.kind, 300, 300));
    rt::Instance& block = *g.first(c.row.kind);
    switch (kStimuli[c.stimulus]) {
        case Stimulus::Tap:
            mechtest::tapAt(g, 300, 300);
            break;
        case Stimulus::BigFire:
            rt::create(game::kind::fire, block.x, block.y);
            g.run(2);
            break;
        case Stimulus::FireCell:
            rt::create(game::kind::fire_flame, block.x, block.y);
            g.run(2);
            break;
        case Stimulus::MovableTouch:
            rightOf(block, "walls_test_body", -3);
            g.run(3);
            break;
    }
    EXPECT_EQ(standing(g), c.row.after[c.stimulus]);
}

INSTANTIATE_TEST_SUITE_P(Morphing, MorphAgainstStimulus, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.row.kind) + "_" + name(kStimuli[i.param.stimulus]);
                         });

// A sliding soft square tapped: solid, at rest, same place and angle; tapped again: soft, at rest.
// Each tap changes the state once: the new block does not receive the press that made it.
TEST(Morphing, ATapKeepsPlaceAndRotationAndBringsTheBlockToRest) {
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom().place("solid_square", 300, 300, 30));
    rt::Instance& soft = *g.first("solid_square");
    soft.phy().setVelocity({2, 0});
    g.run(1);
    g.script().tap(g.frame() + 1, {soft.x, soft.y});
    g.run(1);
    ASSERT_EQ(g.count("solid_square"), 0);
    rt::Instance& solid = *g.first("solid_square_solid");
    EXPECT_NEAR(solid.phy().rotation(), 30, 1e-3);
    EXPECT_DOUBLE_EQ(solid.phy().speed(), 0);
    EXPECT_NEAR(solid.frameSpeed, game::kMorphFrameSpeed, 1e-9) << "its picture animates from creation";
    g.run(3);
    ASSERT_EQ(g.count("solid_square_solid"), 1) << "one tap, one change";
    mechtest::tapAt(g, solid.x, solid.y);
    ASSERT_EQ(g.count("solid_square_solid"), 0);
    rt::Instance& back = *g.first("solid_square");
    EXPECT_NEAR(back.phy().rotation(), 30, 1e-3);
    EXPECT_LT(back.phy().speed(), 0.01);
}

// Both taps play the morph sound and show their explosion; only solid to soft shakes the view.
TEST(Morphing, OnlyTheSolidToSoftTapShakes) {
    struct TapCase {
        const char* kind;
        rt::Colour burst;
        bool shakes;
    } cases[] = {{"solid_triangle", game::colours::black, false},
                 {"solid_triangle_solid", game::colours::grey, true}};
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.kind);
        test::TestGame g(mechtest::options());
        g.room(mechtest::emptyRoom().place(c.kind, 300, 300));
        g.globals().fx = 1;
        bool moved = false;
        g.script().tap(g.frame() + 1, {300, 300});
        for (int f = 0; f < 3; ++f) {
            g.run(1);
            moved = moved || g.game().world().view0().pos.x != 0 || g.game().world().view0().pos.y != 0;
        }
        EXPECT_EQ(g.sounds().count("snd_morph_block", rt::AudioAction::Play), 1);
        EXPECT_EQ(mechtest::countEffects(g, rt::OneShotKind::Explosion, c.burst), 1);
        EXPECT_EQ(g.globals().shaked == 1 || moved, c.shakes);
    }
}

// The fire's hit sound is guarded: a burst while it still plays starts no second voice.
TEST(Morphing, TheBigFireBurstsASoftBlockWithItsGuardedSound) {
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom().place("solid_square", 300, 300).place("solid_rectangle", 500, 300));
    g.globals().fx = 1;
    rt::create(game::kind::fire, 300, 300);
    rt::create(game::kind::fire, 500, 300);
    g.run(2);
    EXPECT_EQ(g.count("solid_square"), 0);
    EXPECT_EQ(g.sounds().count("snd_fire_hit", rt::AudioAction::Play), 1);
    EXPECT_EQ(mechtest::countEffects(g, rt::OneShotKind::Firework, game::colours::yellow), 4);
}

// The rectangle and triangle count as the square of their state: a search for the square finds them.
TEST(Morphing, TheOtherFormsCountAsTheSquareOfTheirState) {
    test::TestGame g(mechtest::options());
    g.room(mechtest::emptyRoom()
               .place("solid_rectangle", 200, 300)
               .place("solid_triangle", 300, 300)
               .place("solid_rectangle_solid", 400, 300)
               .place("solid_triangle_solid", 500, 300));
    EXPECT_EQ(rt::count(game::kind::solid_square), 2);
    EXPECT_EQ(rt::count(game::kind::solid_square_solid), 2);
    EXPECT_EQ(rt::count(game::kind::blocks_parent), 2) << "the soft ones";
    EXPECT_EQ(rt::count(game::kind::static_parent), 2) << "the solid ones stand like walls";
}

}  // namespace

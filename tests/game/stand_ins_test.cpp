// The one stand-in helper every game test shares: it steps aside for a kind the game registers, and
// otherwise gives the absent kind exactly the family, mask, body and persistence the test asks for.
#include "support/stand_ins.hpp"

#include <gtest/gtest.h>

#include "common/kinds.hpp"
#include "support/harness.hpp"

namespace {

using game::kind::block;
// Names no game kind will ever take, so the stand-ins below are always absent kinds.
constexpr const char* tut_builder = "stand_in_gate";
constexpr const char* survey_control = "stand_in_keeper";
constexpr const char* push_head = "stand_in_head";

TEST(StandIns, AKindTheGameRegistersIsNeverReplaced) {
    bool took = true;
    test::TestGame g({.kinds = [&](rt::Registry& r) {
        took = test::standIn(r, block, {.body = test::fixedBody()}).has_value();
    }});
    EXPECT_FALSE(took);
    g.room(test::RoomBuilder("t").gravity(0, 0).place("block", 300, 300));
    g.run(1);
    ASSERT_EQ(g.count("block"), 1);
    EXPECT_EQ(dynamic_cast<test::StandIn*>(g.first("block")), nullptr) << "the game's own square";
    EXPECT_FALSE(g.game().kinds().get(g.kindOf("block").id).data.body.type == rt::BodyType::Static)
        << "the square keeps its own movable body";
}

TEST(StandIns, AnAbsentKindGetsWhatTheTestAsksFor) {
    test::TestGame g({.kinds = [](rt::Registry& r) {
        test::standInFamily(r, "stand_in_family");
        test::standIn(r, tut_builder,
                      {.family = "stand_in_family", .mask = rt::MaskShape{}, .body = test::fixedBody()});
        test::standIn(r, survey_control, {.persistent = true});
        test::standIn(r, push_head);
    }});
    g.room(test::RoomBuilder("t").place(tut_builder, 300, 300).place(push_head, 500, 300).set("alive", 0));
    g.run(1);
    const rt::Registry& kinds = g.game().kinds();
    const rt::KindDef& gate = kinds.get(g.kindOf(tut_builder).id);
    EXPECT_TRUE(kinds.isA(gate.id, kinds.find("stand_in_family")));
    EXPECT_TRUE(gate.data.hasMask);
    EXPECT_EQ(gate.data.mask.box, (rt::Box{-16, -16, 16, 16}));
    EXPECT_TRUE(gate.data.hasBody);
    EXPECT_EQ(gate.data.body.type, rt::BodyType::Static);
    EXPECT_TRUE(gate.data.body.sensor);
    EXPECT_TRUE(kinds.get(g.kindOf(survey_control).id).data.persistent);
    EXPECT_FALSE(kinds.get(g.kindOf(push_head).id).data.hasBody) << "a plain stand-in has no body";
    // The start value reaches the field that readers of a magnet snake's head test.
    ASSERT_EQ(g.count(push_head), 1);
    EXPECT_EQ(g.first(push_head)->as<test::StandIn>().alive, 0);
}

}  // namespace

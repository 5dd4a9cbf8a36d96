// The blower against bodies near and far, a second blower and the big bomb; the eye against a body
// coming and going, the sound switch and the level's end; the shapes fading near the eye.
#include "mechanisms/blower_eye.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "play/shapes.hpp"
#include "walls_fixtures.hpp"

namespace {

using wallstest::countEffects;
using wallstest::rightOf;

// Checks what a blower and an eye do to bodies set at measured gaps from them, in rooms without
// gravity so that a body stays put until something pushes or moves it. A test builds its room,
// adds bodies with the fixture's rightOf, runs a counted number of frames and reads the outcome:
// logged impulses for the blower, visibility, alpha, frame speed and sounds for the eye. Gaps are
// chosen on both sides of a limit, so a changed reach shows up as a failure.
test::RoomBuilder emptyRoom() {
    return test::RoomBuilder("t").gravity(0, 0);
}

// The impulses each body got in one frame, by owner.
std::map<uint64_t, std::vector<rt::Physics::ImpulseRecord>> impulsesIn(test::TestGame& g, int frame) {
    std::map<uint64_t, std::vector<rt::Physics::ImpulseRecord>> out;
    for (const auto& rec : g.impulses())
        if (rec.frame == frame) out[rec.owner].push_back(rec);
    return out;
}

// The packed id is the form in which an impulse record names its body, so this is the key into the
// map from impulsesIn.
uint64_t ownerOf(rt::Instance& i) {
    return i.id.packed();
}

TEST(Blower, PushesTheBodiesWithinReachFromItsOwnPosition) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("wiatrak", 300, 300));
    rt::Instance& fan = *g.first("wiatrak");
    rt::Instance& near = rightOf(fan, "walls_test_body", 50);
    rt::Instance& edge = rightOf(fan, "walls_test_body", 179);
    rt::Instance& far = rightOf(fan, "walls_test_body", 181);
    // The last term is the distance from the body's top edge to its centre, so the gap is measured
    // between edges. With the blower's bottom at 316 and a centre 10 px under the top, y is 316 +
    // 179 + 10 = 505 and the top lies at 495.
    edge.phy().setPosition({fan.x, fan.bbox().b + 179 + (edge.y - edge.bbox().t)});  // below, 179 px away
    g.run(1);
    auto got = impulsesIn(g, g.frame());
    for (rt::Instance* b : {&near, &edge}) {
        // This has to stop the test on failure, because the next line reads element 0. A body
        // without impulses gets an empty vector from the map's operator[].
        ASSERT_EQ(got[ownerOf(*b)].size(), 1u);
        const auto& rec = got[ownerOf(*b)][0];
        EXPECT_NEAR(rec.point.x, 300, 1e-6) << "applied at the blower";
        EXPECT_NEAR(rec.point.y, 300, 1e-6);
        EXPECT_NEAR(std::hypot(rec.impulse.x, rec.impulse.y), game::kBlowerImpulse, 1e-6);
    }
    EXPECT_GT(got[ownerOf(near)][0].impulse.x, 11.9) << "away from the blower, to the right";
    EXPECT_GT(got[ownerOf(edge)][0].impulse.y, 11.9) << "away from the blower, down";
    EXPECT_TRUE(got[ownerOf(far)].empty());
}

TEST(Blower, EveryBlowerPushesFromTheFirstAndABodyNearEitherCounts) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("wiatrak", 200, 300).place("wiatrak", 700, 300));
    // The body stands 20 px from the second blower and far beyond the first one's reach, so an
    // impulse from x 200 proves that reach and origin are taken from different blowers.
    rt::Instance& body = rightOf(*rt::world().nth(game::kind::wiatrak, 2), "walls_test_body", 20);
    g.run(1);
    auto got = impulsesIn(g, g.frame())[ownerOf(body)];
    ASSERT_EQ(got.size(), 2u) << "once per blower";
    for (const auto& rec : got) EXPECT_NEAR(rec.point.x, 200, 1e-6) << "both from the first blower";
}

TEST(Blower, NothingToPushIsNothingAndTheBigBombRemovesIt) {
    // The two gaps bracket the bomb's limit, which is exclusive: at 49 px the blower goes with one
    // purple firework, at 50 px it stays.
    for (double gap : {49.0, 50.0}) {
        test::TestGame g(wallstest::options());
        g.room(emptyRoom().place("wiatrak", 300, 300));
        g.run(3);
        EXPECT_TRUE(g.impulses().empty());
        rightOf(*g.first("wiatrak"), "bomb_complete", gap);
        g.globals().bang = 1;  // after the bomb: a new bomb lowers its flag
        g.run(1);
        EXPECT_EQ(g.count("wiatrak"), gap < 50 ? 0 : 1) << gap;
        EXPECT_EQ(countEffects(g, rt::OneShotKind::Firework, game::colours::purple), gap < 50 ? 1 : 0);
    }
}

TEST(Eye, HidesABodyNearItOpensAndSoundsWhenTheFirstComesAndTheLastGoes) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("eye", 300, 300));
    g.globals().fx = 1;
    rt::Instance& eye = *g.first("eye");
    rt::Instance& body = rightOf(eye, "walls_test_body", 150);
    g.run(2);
    EXPECT_TRUE(body.visible);
    EXPECT_EQ(eye.frameSpeed, 0) << "closed while nothing is near";
    body.phy().setPosition({body.x - 60, body.y});  // 90 px away
    g.run(2);
    EXPECT_FALSE(body.visible);
    EXPECT_DOUBLE_EQ(eye.frameSpeed, 0.1);
    EXPECT_EQ(g.sounds().count("snd_eye", rt::AudioAction::Play), 1);
    g.run(30);
    EXPECT_EQ(g.sounds().count("snd_eye", rt::AudioAction::Play), 1) << "once while the body stays";
    // The gap grows from 90 to 120 px, past the 100 px within which the eye hides bodies.
    body.phy().setPosition({body.x + 30, body.y});
    g.run(2);
    EXPECT_TRUE(body.visible);
    EXPECT_EQ(g.sounds().count("snd_eye_out", rt::AudioAction::Play), 1);
    EXPECT_EQ(eye.frameSpeed, 0);
}

TEST(Eye, TheFlagFollowsTheBodiesWhileSoundIsOff) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("eye", 300, 300));
    g.globals().fx = 0;
    rightOf(*g.first("eye"), "walls_test_body", 20);
    g.run(2);
    // The flag rises although no sound may play. That is why turning sound on later, with the body
    // still near, does not bring a late snd_eye.
    EXPECT_EQ(g.the<game::Eye>("eye").sounded, 1);
    g.globals().fx = 1;
    g.run(5);
    EXPECT_FALSE(g.sounds().played("snd_eye"));
}

TEST(Eye, LeavesWithTheScoreBoardAndWhatItHidStaysHidden) {
    test::TestGame g(wallstest::options());
    g.room(emptyRoom().place("eye", 300, 300));
    rt::Instance& body = rightOf(*g.first("eye"), "walls_test_body", 20);
    g.run(2);
    ASSERT_FALSE(body.visible);
    rt::create(game::kind::point_counter, 512, 384);
    g.run(2);
    EXPECT_EQ(g.count("eye"), 0);
    EXPECT_FALSE(body.visible);
}

// The shapes' family fades its members near an eye, those without an each-frame handler of their
// own; the eye hides every movable body within its reach, the shapes included.
TEST(Eye, TheShapesFamilyFadesNearItAndTheEyeHidesShapes) {
    test::Options o = wallstest::options();
    // Assigning kinds replaces the hook that was there, so the fixture's own kinds have to be
    // registered here again before the extra one is added.
    o.kinds = [](rt::Registry& r) {
        wallstest::kinds(r);
        r.kind<game::DynamicParent>("eye_test_member", "dynamic_parent").mask(rt::MaskShape{});
    };
    test::TestGame g(o);
    g.room(emptyRoom().place("eye", 300, 300));
    // At 140 px the member is near enough to fade but too far to be hidden, which keeps the two
    // effects apart.
    rt::Instance& member = rightOf(*g.first("eye"), "eye_test_member", 140);
    rt::Instance& away = rightOf(*g.first("eye"), "eye_test_member", 400);
    rt::Instance& square = rightOf(*g.first("eye"), "block", 50);
    g.run(2);
    EXPECT_DOUBLE_EQ(member.alpha, 0.02);
    EXPECT_TRUE(member.visible) << "beyond 100 px it is only faded";
    EXPECT_DOUBLE_EQ(away.alpha, 1);
    EXPECT_FALSE(square.visible);
}

}  // namespace

// The collision filter (groups, then the kind matrix) and the contact pairs reported each frame.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "physics_helpers.hpp"
#include "platform/physics/physics.hpp"

namespace {

using physics_test::boxMask;
using physics_test::def;
using rt::BodyH;
using rt::BodyType;
using rt::Vec2;
using Pair = std::pair<uint64_t, uint64_t>;

// Kinds in these tests: 0 floor, 1 crate, 2 sensor zone, 3 ghost.
class PhysicsContact : public physics_test::PhysicsFixture {
protected:
    // Kind pairs are looked up in "allowed" on each call of the matrix, so a test can fill the set
    // after this has run. With the set empty, bodies in group 0 pass through each other.
    void SetUp() override {
        phys.reset({0, 10});
        phys.setCollisionMatrix([this](int a, int b) {
            // The lookup puts the smaller kind first, so entries must be inserted that way round:
            // {1, 2} matches kinds 2 and 1 in either order, while an entry {2, 1} would never be
            // found.
            return allowed.count({std::min(a, b), std::max(a, b)}) > 0;
        });
    }
    // Orders the two owners before comparing, because reported pairs carry the smaller owner
    // first; callers may name them either way round.
    bool hasPair(uint64_t a, uint64_t b) const {
        for (const Pair& p : phys.contactPairs()) {
            if (p == Pair(std::min(a, b), std::max(a, b))) return true;
        }
        return false;
    }
    // Takes the owner from the caller instead of counting up, so that a test can name the exact
    // pairs it expects.
    BodyH withGroup(BodyType type, Vec2 pos, int kind, int group, uint64_t owner, bool sensor = false) {
        rt::BodyDef d = def(type);
        d.group = group;
        d.sensor = sensor;
        return phys.createBody(d, owner, kind, boxMask(16), {pos});
    }
    std::set<std::pair<int, int>> allowed;
};

// One row gives the matrix answer and both groups; "collide" is the outcome after the groups have
// had their say.
struct FilterCase {
    std::string name;
    bool matrix;  // the matrix says floor and crate collide
    int floorGroup, crateGroup;
    bool collide;
};

// Boxes are 32 px high, so a crate that lands on the floor at y 100 has its centre at 100 - 16 -
// 16 = 68.
TEST_F(PhysicsContact, GroupsFirstThenTheMatrix) {
    const FilterCase cases[] = {
        {"no matrix entry: falls through", false, 0, 0, false},
        {"matrix entry: lands", true, 0, 0, true},
        {"shared positive group beats the matrix", false, 1, 1, true},
        {"shared negative group beats the matrix", true, -1, -1, false},
        {"different positive groups leave it to the matrix", false, 1, 2, false},
        {"different negative groups leave it to the matrix", true, -1, -2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the bodies of the previous case, so owners 1 and 2 can be used again. The matrix
        // is not set again here: the cases count on the one from SetUp surviving a reset.
        phys.reset({0, 10});
        allowed.clear();
        if (c.matrix) allowed.insert({0, 1});
        BodyH floor = withGroup(BodyType::Static, {0, 100}, 0, c.floorGroup, 1);
        BodyH crate = withGroup(BodyType::Dynamic, {0, 50}, 1, c.crateGroup, 2);
        (void)floor;
        int firstTouch = -1, framesWithPair = 0;
        // The gap is 84 - 66 = 18 px, or 1.8 m, which takes about 0.6 s to fall. Contact is due
        // near frame 36, well inside the 120.
        for (int frame = 0; frame < 120; ++frame) {
            phys.step();
            if (hasPair(1, 2)) {
                if (firstTouch < 0) firstTouch = frame;
                ++framesWithPair;
            }
        }
        if (c.collide) {
            EXPECT_NEAR(phys.position(crate).y, 68, 1) << "rests on the floor";
            ASSERT_GE(firstTouch, 0);
            // A single frame without the pair would break this equality: a first touch in frame 36
            // must give 84 reports, for frames 36 to 119.
            EXPECT_EQ(framesWithPair, 120 - firstTouch) << "the pair is there on every frame of contact";
        } else {
            // Two seconds of free fall cover about 20 m, or 200 px, so the crate should be near y
            // 250, clear of this bound.
            EXPECT_GT(phys.position(crate).y, 150) << "passes through the floor";
            EXPECT_EQ(framesWithPair, 0);
        }
    }
}

TEST_F(PhysicsContact, SensorsReportEveryFrameOfOverlap) {
    phys.setGravity({0, 0});
    allowed.insert({1, 2});
    withGroup(BodyType::Static, {0, 0}, 2, 0, 10, true);
    BodyH crate = withGroup(BodyType::Dynamic, {10, 0}, 1, 0, 11);
    // Not allowed: the ghost overlaps the zone and the crate but touches neither.
    withGroup(BodyType::Dynamic, {5, 5}, 3, 0, 12);
    for (int frame = 0; frame < 30; ++frame) {
        phys.step();
        // Compares the whole list, so an extra pair with the ghost, owner 12, fails as surely as a
        // missing one.
        ASSERT_EQ(phys.contactPairs(), (std::vector<Pair>{{10, 11}})) << "frame " << frame;
    }
    EXPECT_NEAR(phys.position(crate).x, 10, 1e-3) << "a sensor does not push";
}

TEST_F(PhysicsContact, DisabledBodiesAreLeftOut) {
    phys.setGravity({0, 0});
    allowed.insert({1, 2});
    withGroup(BodyType::Static, {0, 0}, 2, 0, 1, true);
    BodyH crate = withGroup(BodyType::Dynamic, {10, 0}, 1, 0, 2);
    phys.step();
    ASSERT_TRUE(hasPair(1, 2));
    // The crate is not moved, so its shape still covers the zone; the pair has to vanish because
    // of the switch alone, and come back with the first step after it is reversed.
    phys.setEnabled(crate, false);
    for (int frame = 0; frame < 3; ++frame) {
        phys.step();
        EXPECT_TRUE(phys.contactPairs().empty());
    }
    phys.setEnabled(crate, true);
    phys.step();
    EXPECT_TRUE(hasPair(1, 2));
}

TEST_F(PhysicsContact, PairsAreSortedOnceEachAndNeverWithThemselves) {
    phys.setGravity({0, 0});
    allowed.insert({1, 2});
    // Given in reverse order of owner; one zone made of two touching pieces; two bodies of one owner.
    rt::MaskShape twoPieces;
    twoPieces.type = rt::MaskShape::Type::Polygon;
    // Two halves meeting at x = 0 form one 32 px square. The crate of owner 7 overlaps both, which
    // makes two fixture contacts that must be reported as one pair.
    twoPieces.polygons = {{{-16, -16}, {0, -16}, {0, 16}, {-16, 16}},
                          {{0, -16}, {16, -16}, {16, 16}, {0, 16}}};
    rt::BodyDef zone = def(BodyType::Static);
    zone.sensor = true;
    phys.createBody(zone, 9, 2, twoPieces, {{0, 0}});
    withGroup(BodyType::Dynamic, {0, 0}, 1, 0, 7);
    withGroup(BodyType::Dynamic, {200, 0}, 2, 0, 3, true);
    // Kinds 1 and 2 may touch, so the matrix lets this crate meet the zone just above; the pair
    // must be dropped because both belong to owner 3.
    withGroup(BodyType::Dynamic, {200, 0}, 1, 0, 3);
    withGroup(BodyType::Dynamic, {210, 0}, 1, 0, 5);
    phys.step();
    // Owner 5's crate meets owner 3's zone, giving {3, 5}. The two crates there are both kind 1,
    // which the matrix refuses.
    EXPECT_EQ(phys.contactPairs(), (std::vector<Pair>{{3, 5}, {7, 9}}));
}

// The bodies overlap throughout and are never moved, so each change has to reach a contact that
// already exists, by the next step.
TEST_F(PhysicsContact, ChangesOfKindAndMatrixTakeEffect) {
    phys.setGravity({0, 0});
    allowed.insert({1, 2});
    withGroup(BodyType::Static, {0, 0}, 2, 0, 1, true);
    BodyH crate = withGroup(BodyType::Dynamic, {10, 0}, 1, 0, 2);
    phys.step();
    ASSERT_TRUE(hasPair(1, 2));

    phys.refilter(crate, 3);  // now a ghost, which the zone ignores
    phys.step();
    EXPECT_FALSE(hasPair(1, 2));
    phys.refilter(crate, 1);
    phys.step();
    EXPECT_TRUE(hasPair(1, 2));

    phys.setCollisionMatrix([](int, int) { return false; });
    phys.step();
    EXPECT_FALSE(hasPair(1, 2));
    // Kinds 1 and 2 add up to 3, so this allows the crate and the zone again without using the
    // "allowed" set.
    phys.setCollisionMatrix([](int a, int b) { return a + b == 3; });
    phys.step();
    EXPECT_TRUE(hasPair(1, 2));
}

// The layers above the physics (rope segments) put bodies into the world themselves: they have no kind, so
// they collide by groups alone and never show up as a pair.
TEST_F(PhysicsContact, BodiesWithoutAKindCollideButAreNotReported) {
    withGroup(BodyType::Static, {0, 100}, 0, 0, 1);
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = phys.toMetres({0, 50});
    // Made directly in the Box2D world, so it has no handle, owner or kind. The matrix has no
    // entries in this test, so landing on the floor cannot be its doing.
    b2Body* segment = phys.world()->CreateBody(&bd);
    b2PolygonShape shape;
    // SetAsBox takes half extents in metres: 1.6 m is 16 px at 0.1 m per px, the same size as the
    // floor's box.
    shape.SetAsBox(1.6f, 1.6f);
    segment->CreateFixture(&shape, 1);
    steps(120);
    EXPECT_NEAR(phys.toPixels(segment->GetPosition()).y, 68, 1) << "rests on the floor";
    EXPECT_TRUE(phys.contactPairs().empty());
}

TEST_F(PhysicsContact, PausedWorldReportsNoPairs) {
    phys.setGravity({0, 0});
    allowed.insert({1, 2});
    withGroup(BodyType::Static, {0, 0}, 2, 0, 1, true);
    withGroup(BodyType::Dynamic, {10, 0}, 1, 0, 2);
    phys.step();
    ASSERT_TRUE(hasPair(1, 2));
    phys.setPaused(true);
    // The step is still called while paused; it must empty the list and not leave the pair of the
    // frame before, although the bodies still overlap.
    phys.step();
    EXPECT_TRUE(phys.contactPairs().empty());
}

}  // namespace

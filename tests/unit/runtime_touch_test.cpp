// Contacts as touch handlers, the collision matrix and groups, removal during touch, deactivated
// bodies, bodiless instances touching by their masks, and determinism.
#include <gtest/gtest.h>

#include <sstream>

#include "support/harness.hpp"

namespace {

// Group 0 is the default and ties a body to no other; the kinds below that share group 1 collide
// without a touch entry.
rt::BodyDef body(rt::BodyType t, int group = 0, bool sensor = false) {
    rt::BodyDef b;
    b.type = t;
    b.density = 0.5;
    b.friction = 0.3;
    b.group = group;
    b.sensor = sensor;
    return b;
}

struct Floor : rt::Instance {
    int touches = 0;
    void hit(rt::Instance&) { ++touches; }
};
struct Crate : rt::Instance {};
// Removes itself from inside its own handler, so the base's handler for the same pair may run
// after the square is already destroyed.
struct Square : rt::Instance {
    void goal(rt::Instance&) { destroy(); }
};
struct Base : rt::Instance {
    int scored = 0;
    void score(rt::Instance& other) {
        // The other side may have been destroyed earlier in this frame, yet it must still answer
        // for its kind.
        EXPECT_TRUE(other.is("sq"));
        ++scored;
    }
};
struct Zone : rt::Instance {  // no body: touches by mask overlap
    int touches = 0;
    void hit(rt::Instance&) { ++touches; }
};

// A touch entry on one side is enough for a pair to collide: the floor names the crate, and the
// crate names nothing. The base is a sensor, so it reports touches without blocking the squares.
void kinds(rt::Registry& r) {
    r.kind<Floor>("floor").touch("crate", &Floor::hit).body(body(rt::BodyType::Static));
    r.kind<Crate>("crate").body(body(rt::BodyType::Dynamic));
    r.kind<Crate>("ghost").body(body(rt::BodyType::Dynamic));       // no touch entry with anything
    r.kind<Crate>("stacker").body(body(rt::BodyType::Dynamic, 1));  // shares group 1
    r.kind<Crate>("shelf").body(body(rt::BodyType::Static, 1));
    r.kind<Crate>("wall").body(body(rt::BodyType::Static));
    r.kind<Square>("sq").touch("base", &Square::goal).body(body(rt::BodyType::Dynamic));
    r.kind<Base>("base").touch("sq", &Base::score).body(body(rt::BodyType::Static, 0, true));
    r.kind<Zone>("zone").touch("crate", &Zone::hit);
}

TEST(Touch, HandlersRunOnEveryFrameOfContact) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").gravity(0, 10).place("floor", 200, 300).place("crate", 200, 260));
    auto& f = g.first("floor")->as<Floor>();
    // Stops the test on failure, because the count taken next only means something once the crate
    // rests on the floor.
    ASSERT_TRUE(g.runUntil([&] { return f.touches > 0; }, 120)) << "the crate never landed";
    int before = f.touches;
    g.run(30);
    EXPECT_EQ(f.touches, before + 30) << "resting contact counts every frame";
}

TEST(Touch, NoTouchEntryMeansNoCollisionAndASharedGroupCollides) {
    struct Case {
        const char* falling;
        const char* below;
        bool stops;
    } cases[] = {
        {"ghost", "wall", false},    // neither names the other
        {"crate", "floor", true},    // the floor's touch entry
        {"stacker", "shelf", true},  // shared positive group, no entry
    };
    // y grows downward, so gravity 10 pulls the upper body from 240 toward the lower one at 300.
    // After 120 frames a stopped body is still above 290 and one that passed through is below 320;
    // the gap between the limits leaves room for the shapes' sizes.
    for (const auto& c : cases) {
        test::TestGame g({.kinds = kinds});
        g.room(test::RoomBuilder("t").gravity(0, 10).place(c.below, 200, 300).place(c.falling, 200, 240));
        g.run(120);
        double y = g.first(c.falling)->y;
        if (c.stops)
            EXPECT_LT(y, 290) << c.falling << " on " << c.below;
        else
            EXPECT_GT(y, 320) << c.falling << " through " << c.below;
    }
}

TEST(Touch, ARemovedInstanceStaysTheOtherSideOfThisFramesPairs) {
    test::TestGame g({.kinds = kinds});
    // The squares are older than the base, so each removes itself before the base's handler runs.
    g.room(test::RoomBuilder("t")
               .gravity(0, 0)
               .place("sq", 200, 200)
               .place("sq", 260, 200)
               .place("base", 230, 200));
    auto& b = g.first("base")->as<Base>();
    // Both squares overlap the base from the start and are destroyed on first touch. A total of 2
    // therefore means each scored once, and the second frame added nothing.
    g.run(2);
    EXPECT_EQ(b.scored, 2) << "both squares in one frame score";
    EXPECT_EQ(g.count("sq"), 0);
    // More frames show that the pairs of removed squares are not reported again.
    g.run(5);
    EXPECT_EQ(b.scored, 2);
}

TEST(Touch, DeactivatedBodiesLeaveTheWorld) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").gravity(0, 10).place("floor", 200, 300).place("crate", 200, 200));
    // Done before the first frame, so the floor never gets the chance to hold the crate.
    g.game().world().deactivate(*g.first("floor"));
    g.run(120);
    rt::Instance* crate = g.first("crate");
    EXPECT_GT(crate->y, 330) << "fell through the inactive floor";
    // ordered() still holds the inactive floor, and it comes first because it was placed first.
    EXPECT_EQ(g.game().world().ordered().front()->as<Floor>().touches, 0);
}

TEST(Touch, BodilessInstancesTouchWhileMasksOverlap) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t")
               .gravity(0, 0)
               .place("zone", 200, 200)
               .place("crate", 210, 200)
               .place("crate", 600, 200));
    auto& z = g.first("zone")->as<Zone>();
    // The crate at 600 is too far away to count, so four frames with one overlapping crate give
    // exactly 4.
    g.run(4);
    EXPECT_EQ(z.touches, 4) << "one overlapping crate, every frame";
}

std::string stateOf(test::TestGame& g) {
    std::ostringstream s;
    // 17 significant digits tell any two different doubles apart, so even a difference in the last
    // bit changes the text.
    s.precision(17);
    for (const rt::Instance* i : g.game().world().ordered())
        s << i->kind->name << ' ' << i->x << ' ' << i->y << ' ' << i->angle << '\n';
    return s.str();
}

TEST(Determinism, SameRoomAndScriptGiveTheSameState) {
    // Builds a whole new game for each run, with the same seed, room and input, so nothing carries
    // over from the first run to the second.
    auto runOnce = [] {
        test::Options o;
        o.seed = 7;
        test::TestGame g(o);
        std::string err;
        auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/feel.json", err);
        EXPECT_TRUE(def) << err;
        g.room(test::RoomBuilder("x"));  // replaced below
        g.game().rooms().add(*def);
        g.game().goTo(def->name);
        g.run(1);
        g.script().hold(5, {400, 300}, 200, rt::Vec2{600, 500});
        g.script().release(201, {600, 500});
        // Long enough to go past the release at 201 and let the room settle or drift apart
        // afterwards.
        g.run(300);
        return stateOf(g);
    };
    std::string a = runOnce(), b = runOnce();
    // Two empty states would compare equal and prove nothing.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

}  // namespace

// The fixture room of the morphing blocks, loose pieces and the teleporter: it holds every one of
// their kinds, no body starts inside another, and its teleporter is powered from the first frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/harness.hpp"

namespace {

const char* const kKinds[] = {"solid_square",
                              "solid_rectangle",
                              "solid_triangle",
                              "solid_square_solid",
                              "solid_rectangle_solid",
                              "solid_triangle_solid",
                              "solid_wasted",
                              "solid_rectangle_wasted",
                              "solid_triangle_wasted",
                              "furball",
                              "brick",
                              "brick_square",
                              "ball_wall",
                              "glass",
                              "portal_engine",
                              "portal1",
                              "portal2",
                              "portal1_off",
                              "portal2_off",
                              "white1",
                              "white2",
                              "whitehole"};

void enter(test::TestGame& g) {
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/mechanisms_all.json", err);
    ASSERT_TRUE(def) << err;
    g.game().rooms().add(*def);
    g.room(def->name);
}

TEST(MechanismsRoom, HoldsEveryKindAndNoBodyStartsInsideAnother) {
    test::TestGame g;
    enter(g);
    for (const char* k : kKinds) {
        int own = 0;
        for (rt::Instance* i : g.game().world().all(rt::KindRef::named(k))) own += i->kindName() == k;
        EXPECT_GE(own, 1) << k;
    }
    std::vector<rt::Instance*> bodies;
    for (rt::Instance* i : g.game().world().ordered())
        if (i->body) bodies.push_back(i);
    for (size_t a = 0; a < bodies.size(); ++a)
        for (size_t b = a + 1; b < bodies.size(); ++b) {
            rt::Box p = bodies[a]->bbox(), q = bodies[b]->bbox();
            double w = std::min(p.r, q.r) - std::max(p.l, q.l), h = std::min(p.b, q.b) - std::max(p.t, q.t);
            EXPECT_FALSE(w > 1 && h > 1)
                << bodies[a]->kindName() << " at " << bodies[a]->x << "," << bodies[a]->y << " starts inside "
                << bodies[b]->kindName() << " at " << bodies[b]->x << "," << bodies[b]->y;
        }
}

TEST(MechanismsRoom, ItsTeleporterIsPoweredByTheSquareBesideTheEngine) {
    test::TestGame g;
    enter(g);
    g.run(15);
    EXPECT_EQ(g.globals().portal, "on");
    EXPECT_EQ(g.count("portal1"), 1);
    EXPECT_EQ(g.count("portal2"), 1);
}

}  // namespace

namespace {

// Which bodies stop one another: the loose pieces, soft blocks and the warp ball bump into walls,
// solid blocks, shapes and each other; the portals stop nothing, and fixed pieces ignore each other.
TEST(MechanismsCollide, LooseBodiesMeetWallsShapesAndEachOther) {
    struct Case {
        const char* a;
        const char* b;
        bool collide;
    } cases[] = {
        {"solid_square", "map", true},
        {"solid_rectangle", "block", true},
        {"solid_triangle", "brick", true},
        {"solid_square", "solid_rectangle_solid", true},
        {"solid_rectangle", "solid_triangle", true},
        {"solid_square", "map_wasted", true},
        {"brick", "circle", true},
        {"furball", "brick_square", true},
        {"brick", "ball_wall", true},
        {"furball", "glass", true},
        {"whitehole", "block", true},
        {"whitehole", "map", true},
        {"white1", "white2", true},
        {"circle", "ball_wall", true},
        {"block", "solid_wasted", true},
        {"block", "portal1", true},
        {"brick", "portal1", true},
        {"block", "portal2", false},
        {"solid_square_solid", "map", false},
        {"ball_wall", "glass", false},
        {"block", "portal_engine", false},
    };
    test::TestGame g;
    g.room(test::RoomBuilder("t"));
    const rt::Registry& r = g.game().kinds();
    for (const Case& c : cases)
        EXPECT_EQ(r.collides(r.find(c.a), r.find(c.b)), c.collide) << c.a << " and " << c.b;
    // The warp ball's halves stack with the shapes by the shapes' own collision group.
    for (const char* half : {"white1", "white2"})
        EXPECT_EQ(r.get(r.find(half)).data.body.group, r.get(r.find("block")).data.body.group) << half;
}

}  // namespace

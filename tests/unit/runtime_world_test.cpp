// Instances: families, queries, deactivation, changes of kind, start values, room loading.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "support/harness.hpp"

namespace {

// The counters show which handler ran: created rises in onCreate, and familySteps only where a
// kind has no onStep of its own. Square inherits both handlers.
struct Shape : rt::Instance {
    int steps = 0, familySteps = 0, created = 0;
    void onCreate() override { ++created; }
    void onStep() override { ++familySteps; }
};
struct Square : Shape {
    double speedValue = 0;
    std::string label;
};
struct Circle : Shape {
    void onStep() override { ++steps; }  // its own handler replaces the family's
};
// seenInCreate starts at -1, so a creation handler that never ran can be told from one that ran
// and saw the default 0.
struct Marker : rt::Instance {
    double copied = 0;
    double seenInCreate = -1;
    double kierunek_x = 0;
    void onCreate() override { seenInCreate = kierunek_x; }
};

// field() ties a name used in a room's start values to a member; names without an entry here, such
// as xscale and y, are still accepted by the tests below. The sq and ci kinds share the family, so
// a query for shape_parent finds both.
void kinds(rt::Registry& r) {
    r.family<Shape>("shape_parent");
    r.kind<Square>("sq", "shape_parent")
        .field("speedValue", &Square::speedValue)
        .field("label", &Square::label)
        .mask(rt::MaskShape{});
    r.kind<Circle>("ci", "shape_parent");
    r.kind<Marker>("marker").field("kierunek_x", &Marker::kierunek_x).field("copied", &Marker::copied);
    r.kind<rt::Instance>("other");
}

TEST(Families, FamilyHandlerActsOnlyForMembersWithoutTheirOwn) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("sq", 0, 0).place("ci", 50, 0));
    g.run(3);
    auto& s = g.first("sq")->as<Square>();
    auto& c = g.first("ci")->as<Circle>();
    EXPECT_EQ(s.familySteps, 3);
    EXPECT_EQ(c.steps, 3);
    // Circle overrides onStep without calling Shape's, so the inherited counter stays at 0.
    EXPECT_EQ(c.familySteps, 0);
    EXPECT_EQ(g.count("shape_parent"), 2) << "a family counts its members";
    EXPECT_EQ(g.first("shape_parent"), &s) << "first in creation order";
    EXPECT_EQ(g.game().world().nth(rt::KindRef::named("shape_parent"), 2), &c);
    EXPECT_EQ(g.game().world().nth(rt::KindRef::named("shape_parent"), 3), nullptr);
}

TEST(Queries, NearRanksByBoxGapAndClampsN) {
    test::TestGame g({.kinds = kinds});
    // Boxes are 32 x 32 around their origins.
    g.room(test::RoomBuilder("t").place("sq", 100, 0).place("sq", 300, 0).place("sq", 200, 0));
    auto& w = g.game().world();
    // The squares are placed at 100, 300, 200, so an answer in creation order would give 300 for n
    // = 2. Values below 1 count as 1 and values beyond the last count as the last: -4 gives 100
    // and 9 gives 300.
    struct Case {
        int n;
        double x;
    } cases[] = {{1, 100}, {2, 200}, {3, 300}, {0, 100}, {-4, 100}, {9, 300}};
    for (const auto& c : cases) {
        rt::Instance* i = w.near(0, 0, rt::KindRef::named("sq"), c.n);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->x, c.x) << "n = " << c.n;
    }
    EXPECT_EQ(w.near(0, 0, rt::KindRef::named("ci"), 1), nullptr);
    rt::Instance* first = g.first("sq");
    // The asking square leaves itself out, otherwise the answer would be 0. Its nearest neighbour
    // is the one at 200, so the gap is 100 less two half widths of 16, which is 68.
    EXPECT_DOUBLE_EQ(w.distanceTo(*first, rt::KindRef::named("sq")), 100 - 32) << "gap between the boxes";
    // With no instance of the kind the distance is infinite, so a test for "nearer than" fails
    // without a special case.
    EXPECT_TRUE(std::isinf(w.distanceTo(*first, rt::KindRef::named("ci"))));
    // The box around 200 spans 184 to 216 and holds the point. It was placed third, while 250 lies
    // between that box and the next, which starts at 284.
    EXPECT_EQ(w.instanceAt(rt::KindRef::named("sq"), 210, 10), w.nth(rt::KindRef::named("sq"), 3));
    EXPECT_EQ(w.instanceAt(rt::KindRef::named("sq"), 250, 0), nullptr);
    // Tried at 190, the box would span 174 to 206 and meet the one from 184. At 150 it ends at 166
    // and is clear. The square itself does not move.
    EXPECT_FALSE(w.placeEmpty(*first, 190, 0));
    EXPECT_TRUE(w.placeEmpty(*first, 150, 0));
}

TEST(Deactivation, InactiveInstancesAreAbsentEverywhereAndComeBackUnchanged) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("sq", 100, 100).place("ci", 300, 100).place("other", 0, 0));
    auto& w = g.game().world();
    rt::Instance* sq = g.first("sq");
    auto& s = sq->as<Square>();
    g.run(2);
    // The argument is the one instance left active. The pointers to the others stay usable, since
    // deactivation does not free them.
    w.deactivateAll(g.first("other"));
    EXPECT_EQ(g.count("sq"), 0);
    EXPECT_EQ(g.count("shape_parent"), 0);
    EXPECT_FALSE(w.exists(rt::KindRef::named("sq")));
    EXPECT_EQ(w.near(100, 100, rt::KindRef::named("shape_parent"), 1), nullptr);
    EXPECT_EQ(w.instanceAt(rt::KindRef::named("sq"), 100, 100), nullptr);
    EXPECT_TRUE(w.all(rt::KindRef::named("shape_parent")).empty());
    int visits = 0;
    w.each(rt::KindRef::named("shape_parent"), [&](rt::Instance&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(g.count("other"), 1);
    g.run(5);
    // Still the two steps from before the deactivation; the five frames in between added none.
    EXPECT_EQ(s.familySteps, 2) << "no handlers while inactive";
    w.activateAll();
    EXPECT_EQ(g.count("shape_parent"), 2);
    EXPECT_EQ(sq->x, 100);
    g.run(1);
    EXPECT_EQ(s.familySteps, 3);
}

TEST(ChangeOfKind, InPlaceKeepsTheCoreAndRunsNoHandler) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("sq", 120, 80));
    rt::Instance* old = g.first("sq");
    old->frame = 0.5;
    old->timer[1] = 40;
    // The id and order are copied out now, so the checks after the change need not read the old
    // object.
    rt::InstanceId id = old->id;
    uint64_t order = old->order;
    rt::Instance& n = g.game().world().changeKindInPlace(*old, rt::KindRef::named("ci"));
    EXPECT_EQ(n.id, id);
    EXPECT_EQ(n.order, order);
    EXPECT_EQ(n.x, 120);
    EXPECT_EQ(int(n.timer[1]), 40);
    // The object is now a real Circle with its own fresh counters, so 0 shows that onCreate was
    // not called for it.
    EXPECT_EQ(n.as<Circle>().created, 0) << "no creation handler";
    EXPECT_EQ(g.count("sq"), 0);
    EXPECT_EQ(g.count("ci"), 1);
    // The new kind's own handlers take over from the next frame.
    g.run(1);
    EXPECT_EQ(g.first("ci")->as<Circle>().steps, 1);
}

TEST(ChangeOfKind, ReplacementIsAFreshInstanceAtTheSamePlace) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("sq", 120, 80));
    rt::Instance* old = g.first("sq");
    // The reference follows the instance and not the place, so it must turn empty once the
    // instance is replaced, whereas a change in place keeps the id.
    rt::InstanceRef ref(old);
    rt::Instance& n = g.game().world().replace(*old, rt::KindRef::named("ci"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(n.x, 120);
    EXPECT_EQ(n.as<Circle>().created, 1);
    // The old instance is read here before any frame runs, because a removed one is freed at the
    // end of a frame. The new one counts as younger.
    EXPECT_GT(n.order, old->order);
}

TEST(StartValues, ApplyRightAfterTheirOwnCreationHandler) {
    test::TestGame g({.kinds = kinds});
    // A text value starting with "=" names a kind and a field to copy from, so sq has to be placed
    // before marker. Both a built-in field (x) and a registered one (speedValue) can be the
    // source.
    g.room(test::RoomBuilder("t")
               .place("sq", 40, 50)
               .set("speedValue", 2.5)
               .set("label", "left")
               .set("xscale", 2)
               .place("marker", 0, 0)
               .set("kierunek_x", -1)
               .set("copied", "=sq.x")
               .set("y", "=sq.speedValue"));
    auto& s = g.first("sq")->as<Square>();
    auto& m = g.first("marker")->as<Marker>();
    EXPECT_EQ(s.speedValue, 2.5);
    EXPECT_EQ(s.label, "left");
    EXPECT_EQ(s.xscale, 2);
    EXPECT_EQ(m.seenInCreate, 0) << "the creation handler runs before the start values";
    EXPECT_EQ(m.kierunek_x, -1);
    EXPECT_EQ(m.copied, 40);
    // The 2.5 was itself a start value of sq, so an object's start values are in place before a
    // later object reads them.
    EXPECT_EQ(m.y, 2.5);
}

TEST(StartValues, ProblemsNameTheObjectAndTheField) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* mentions;
    } cases[] = {
        {"no_such_field", 1, "no_such_field"},
        {"copied", "=ci.x", "not placed before"},
        {"copied", "=sq.nothing", "nothing"},
        {"copied", "=sq", "=kind.field"},
    };
    for (const auto& c : cases) {
        test::TestGame g({.kinds = kinds});
        test::RoomBuilder b("t");
        // The marker is the second object placed, hence "object 2" in the messages. No ci is
        // placed at all, which is why "=ci.x" has nothing to refer to.
        b.place("sq", 0, 0).place("marker", 0, 0).set(c.field, c.value);
        std::string err;
        EXPECT_FALSE(g.game().startWith(b.def(), err));
        EXPECT_NE(err.find("object 2"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

TEST(Rooms, BrokenRoomFilesGiveAClearMessage) {
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"type":"map","layers":[{"type":"objectgroup","objects":[{"id":7,"type":"no_such_kind","x":1,"y":2}]}]})",
         "unknown kind 'no_such_kind'"},
        {R"({"type":"map","properties":[{"name":"gravity","type":"string","value":"x"}]})", "gravity"},
        {R"({"type":"map","properties":[{"name":"wobble","type":"int","value":1}]})", "wobble"},
        {R"([1,2])", "not a room"},
    };
    for (const auto& c : cases) {
        test::TestGame g({.kinds = kinds});
        std::string path = g.saveDir() + "/broken.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadFile opens it.
        std::ofstream(path) << c.text;
        std::string err;
        auto def = g.game().rooms().loadFile(path, err);
        // A fault may show while the file is loaded or only when the room is started, and either
        // is accepted. startWith runs only if loading gave a definition, and the message must name
        // the file in both cases.
        bool ok = def && g.game().startWith(*def, err);
        EXPECT_FALSE(ok);
        EXPECT_NE(err.find("broken.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
    test::TestGame g({.kinds = kinds});
    std::string err;
    EXPECT_FALSE(g.game().start("room_999", err));
    EXPECT_EQ(err, "room 'room_999' is not in rooms/order.json");
}

}  // namespace

namespace {

TEST(Paths, AnInstanceFollowsItsPathAndStartsAgainAfterTheLastPoint) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("other", 0, 0));
    g.game().addPath("square_run", {{0, 0}, {100, 0}, {100, 100}});
    rt::Instance* i = g.first("other");
    // At speed 10 the first 5 frames cover 50 px of the first leg. Ten more make 150 in all: 100
    // to the corner, then 50 down the second leg.
    i->startPath("square_run", 10);
    g.run(5);
    EXPECT_NEAR(i->x, 50, 1e-9);
    EXPECT_NEAR(i->y, 0, 1e-9);
    g.run(10);
    EXPECT_NEAR(i->x, 100, 1e-9);
    EXPECT_NEAR(i->y, 50, 1e-9);
    i->path.speed = 0;  // 0 halts
    g.run(3);
    EXPECT_NEAR(i->y, 50, 1e-9);
    i->path.speed = 10;
    g.run(5 + 15);  // on to the last point, then back along the closing leg toward the first
    // The 20 frames cover 200 px, of which 50 finish the second leg. x was 100 all along that leg,
    // so a smaller value shows the instance did not stop at the last point.
    EXPECT_LT(i->x, 100);
    // An unknown name is no error: it leaves the instance on no path, and the one it was following
    // ends too.
    i->startPath("no_such_path", 3);
    EXPECT_FALSE(i->path.active);
}

TEST(View, FollowsItsTargetWithinTheRoomAndItsBorders) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").size(3000, 768).view(0, 0, 1024, 768).place("other", 100, 300));
    rt::Instance* i = g.first("other");
    auto& v = g.game().world().view0();
    v.follow = i;
    i->x = 1500;
    g.run(1);
    // The view is 1024 wide and keeps 300 px between the target and its edge, so its left side
    // goes to 776.
    EXPECT_DOUBLE_EQ(v.pos.x, 1500 + 300 - 1024) << "the target stays a border away from the edge";
    i->x = 2990;
    g.run(1);
    // Following alone would put the left side at 2990 + 300 - 1024 = 2266, but the room ends at
    // 3000, so the view stops at 1976.
    EXPECT_DOUBLE_EQ(v.pos.x, 3000 - 1024) << "clamped to the room while it follows";
}

}  // namespace

namespace {

TEST(Rooms, ARoomTakesOneStartCodeAndRefusesASecond) {
    test::TestGame g;
    int runs = 0;
    g.game().addRoomStartCode("t", [&] { ++runs; });
    // The second code adds 10, so the final count tells the outcomes apart: 1 if it was refused,
    // 10 if it replaced the first, 11 if both ran.
    EXPECT_THROW(g.game().addRoomStartCode("t", [&] { runs += 10; }), std::logic_error);
    EXPECT_THROW(g.game().addRoomStartCode("room_2", [] {}), std::logic_error) << "the game's own start code";
    g.room(test::RoomBuilder("t"));
    EXPECT_EQ(runs, 1) << "the first start code stays and runs once";
}

}  // namespace

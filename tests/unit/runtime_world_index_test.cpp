// The kept boxes and the world's index by kind: a box follows every change of place, angle, scale,
// picture and kind; the queries answer exactly as a scan of every instance in creation order would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/mask.hpp"
#include "platform/util/geom.hpp"
#include "support/harness.hpp"

namespace {

rt::MaskShape boxMask(double l, double t, double r, double b) {
    rt::MaskShape m;
    m.box = {l, t, r, b};
    return m;
}

rt::MaskShape circleMask(double radius) {
    rt::MaskShape m;
    m.type = rt::MaskShape::Type::Circle;
    m.radius = radius;
    return m;
}

void kinds(rt::Registry& r) {
    r.family<rt::Instance>("fam");
    r.family<rt::Instance>("sub", "fam");
    r.kind<rt::Instance>("ka", "fam").mask(boxMask(-16, -16, 16, 16));
    r.kind<rt::Instance>("kb", "fam").mask(boxMask(-50, -5, 50, 5));
    r.kind<rt::Instance>("kc", "sub").mask(circleMask(10));
    r.kind<rt::Instance>("outsider").mask(boxMask(-8, -8, 8, 8));
}

// The box as computed afresh, with nothing kept.
rt::Box freshBox(const rt::Instance& i) {
    return rt::maskBounds(*i.mask(), i.placement());
}

void expectBox(const rt::Box& got, const rt::Box& want, const std::string& what) {
    EXPECT_EQ(got.l, want.l) << what;
    EXPECT_EQ(got.t, want.t) << what;
    EXPECT_EQ(got.r, want.r) << what;
    EXPECT_EQ(got.b, want.b) << what;
}

TEST(KeptBox, FollowsPlaceAngleScaleAndKind) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("ka", 100, 100).place("ka", 300, 100));
    rt::World& w = g.game().world();
    rt::Instance* i = g.first("ka");
    rt::Instance* other = w.nth(rt::KindRef::named("ka"), 2);
    expectBox(i->bbox(), {84, 84, 116, 116}, "as placed");
    struct Change {
        const char* what;
        void (*apply)(rt::Instance&);
    } changes[] = {
        {"moved", [](rt::Instance& x) { x.x += 7.5; }},
        {"moved down", [](rt::Instance& x) { x.y -= 3; }},
        {"rotated", [](rt::Instance& x) { x.angle = 30; }},
        {"scaled", [](rt::Instance& x) { x.xscale = 2; }},
        {"mirrored", [](rt::Instance& x) { x.yscale = -0.5; }},
        {"rotated back", [](rt::Instance& x) { x.angle = 0; }},
    };
    for (const auto& c : changes) {
        c.apply(*i);
        expectBox(i->bbox(), freshBox(*i), c.what);
        // Point tests use the outline at the new scale, where it stands now.
        for (rt::Vec2 d : {rt::Vec2{0, 0}, rt::Vec2{15, 0}, rt::Vec2{-20, 5}, rt::Vec2{0, -12}}) {
            rt::Vec2 p{i->x + d.x, i->y + d.y};
            bool inside = rt::maskContainsPoint(*i->mask(), i->placement(), p);
            EXPECT_EQ(w.instanceAt(rt::KindRef::named("ka"), p.x, p.y) == i, inside)
                << c.what << " at +" << d.x << ",+" << d.y;
        }
        EXPECT_DOUBLE_EQ(w.distanceTo(*other, rt::KindRef::named("ka")), rt::gap(other->bbox(), freshBox(*i)))
            << c.what;
    }
    // A change of kind in place brings the new kind's mask; the place stays.
    rt::Instance& wide = w.changeKindInPlace(*i, rt::KindRef::named("kb"));
    expectBox(wide.bbox(), freshBox(wide), "changed into the wide kind");
    EXPECT_NE(wide.bbox().r - wide.bbox().l, 32 * 2.0);
}

TEST(KeptBox, TouchesAndHitsSeeTheMovedMask) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("ka", 100, 100).place("outsider", 200, 100));
    rt::World& w = g.game().world();
    rt::Instance* a = g.first("ka");
    rt::Instance* o = g.first("outsider");
    EXPECT_FALSE(w.overlaps(*o, rt::KindRef::named("ka")));
    a->x = 180;  // now overlapping the outsider
    EXPECT_TRUE(w.overlaps(*o, rt::KindRef::named("ka")));
    EXPECT_EQ(w.instancePlace(*a, 100, 100, rt::KindRef::named("outsider")), nullptr)
        << "tested where asked, not where it stands";
    a->xscale = 0.1;  // narrowed to 3.2 px around 180: clear of the outsider again
    EXPECT_FALSE(w.overlaps(*o, rt::KindRef::named("ka")));
    EXPECT_TRUE(w.placeEmpty(*a, 180, 100));
}

TEST(KindIndex, FollowsDeactivationRemovalAndChangeOfKind) {
    test::TestGame g({.kinds = kinds});
    g.room(
        test::RoomBuilder("t").place("ka", 0, 0).place("kc", 100, 0).place("ka", 200, 0).place("kb", 300, 0));
    rt::World& w = g.game().world();
    rt::Instance* a1 = w.nth(rt::KindRef::named("ka"), 1);
    rt::Instance* c = g.first("kc");
    rt::Instance* a2 = w.nth(rt::KindRef::named("ka"), 2);
    EXPECT_EQ(w.count(rt::KindRef::named("fam")), 4);
    EXPECT_EQ(w.first(rt::KindRef::named("sub")), c);

    w.deactivate(*a1);
    EXPECT_EQ(w.count(rt::KindRef::named("ka")), 1);
    EXPECT_EQ(w.first(rt::KindRef::named("fam")), c) << "the older one is inactive";
    EXPECT_EQ(w.near(0, 0, rt::KindRef::named("ka"), 1), a2);
    w.activate(rt::KindRef::named("fam"));
    EXPECT_EQ(w.first(rt::KindRef::named("fam")), a1) << "back, in its old place in the order";

    a1->destroy();
    EXPECT_EQ(w.count(rt::KindRef::named("ka")), 1) << "removed: gone from queries at once";
    EXPECT_TRUE(std::isinf(w.distanceTo(*a2, rt::KindRef::named("ka"))));
    g.run(1);  // the frame's end frees it
    EXPECT_EQ(w.count(rt::KindRef::named("fam")), 3);

    // The circle turns into a square: it leaves the sub-family, keeps its order among the squares.
    rt::Instance& now = w.changeKindInPlace(*c, rt::KindRef::named("ka"));
    EXPECT_FALSE(w.exists(rt::KindRef::named("sub")));
    EXPECT_EQ(w.count(rt::KindRef::named("ka")), 2);
    EXPECT_EQ(w.first(rt::KindRef::named("ka")), &now) << "older than the other square";
    EXPECT_EQ(w.nth(rt::KindRef::named("fam"), 2), a2);
    EXPECT_EQ(w.nearest(250, 0, rt::KindRef::named("ka"), 5), (std::vector<rt::Instance*>{a2, &now}));
    EXPECT_EQ(w.first(rt::KindRef()), nullptr) << "a kind still to come binds to no kind and finds nothing";
    EXPECT_EQ(w.count(rt::KindRef()), 0);
}

// ---- the index agrees with a scan of every instance ----

std::vector<rt::Instance*> scan(rt::World& w, rt::KindId k) {
    std::vector<rt::Instance*> out;
    for (rt::Instance* i : w.ordered())
        if (!i->removed && i->active && i->kind->ancestors.test(static_cast<size_t>(k))) out.push_back(i);
    return out;
}

// Ranked by gap, ties in creation order: a stable sort of the scan.
std::vector<rt::Instance*> ranked(rt::World& w, rt::KindId k, rt::Vec2 p) {
    std::vector<rt::Instance*> all = scan(w, k);
    std::stable_sort(all.begin(), all.end(), [&](rt::Instance* a, rt::Instance* b) {
        return rt::gapToPoint(a->bbox(), p) < rt::gapToPoint(b->bbox(), p);
    });
    return all;
}

void expectAgreement(rt::World& w, rt::Registry& r, const std::string& scene) {
    const rt::Vec2 points[] = {{0, 0}, {120, 40}, {200, 200}, {-50, 300}, {80, 80}};
    for (const char* name : {"fam", "sub", "ka", "kb", "kc", "outsider"}) {
        rt::KindId k = r.find(name);
        std::string where = scene + ", " + name;
        std::vector<rt::Instance*> all = scan(w, k);
        EXPECT_EQ(w.count(rt::KindRef(k)), static_cast<int>(all.size())) << where;
        EXPECT_EQ(w.all(rt::KindRef(k)), all) << where;
        EXPECT_EQ(w.first(rt::KindRef(k)), all.empty() ? nullptr : all.front()) << where;
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(w.nth(rt::KindRef(k), n),
                      n <= static_cast<int>(all.size()) ? all[size_t(n - 1)] : nullptr)
                << where;
        for (rt::Vec2 p : points) {
            std::vector<rt::Instance*> want = ranked(w, k, p);
            std::string at = where + " at " + std::to_string(p.x) + "," + std::to_string(p.y);
            std::vector<rt::Instance*> first4(want.begin(), want.begin() + std::min<size_t>(4, want.size()));
            EXPECT_EQ(w.nearest(p.x, p.y, rt::KindRef(k), 4), first4) << at;
            for (int n : {1, 2, 7})
                EXPECT_EQ(w.near(p.x, p.y, rt::KindRef(k), n),
                          want.empty() ? nullptr : want[std::min<size_t>(size_t(n), want.size()) - 1])
                    << at << " n " << n;
            rt::Instance* byPos = nullptr;
            for (rt::Instance* i : all)
                if (!byPos || std::hypot(i->x - p.x, i->y - p.y) < std::hypot(byPos->x - p.x, byPos->y - p.y))
                    byPos = i;
            EXPECT_EQ(w.nearestByPosition(p.x, p.y, rt::KindRef(k)), byPos) << at;
            rt::Instance* held = nullptr;
            for (rt::Instance* i : all)
                if (rt::maskContainsPoint(*i->mask(), i->placement(), p)) {
                    held = i;
                    break;
                }
            EXPECT_EQ(w.instanceAt(rt::KindRef(k), p.x, p.y), held) << at;
        }
        for (rt::Instance* self : w.ordered()) {
            if (self->removed) continue;
            double best = std::numeric_limits<double>::infinity();
            for (rt::Instance* i : all)
                if (i != self) best = std::min(best, rt::gap(self->bbox(), i->bbox()));
            EXPECT_EQ(w.distanceTo(*self, rt::KindRef(k)), best) << where << " from #" << self->order;
        }
    }
}

struct Scene {
    const char* name;
    int pitch;       // grid pitch: small pitches give equal gaps, so ties decide
    int deactivate;  // every n-th instance inactive (0: none)
    int changeKind;  // every n-th instance changed in place into a `kc` (0: none)
    double angle;
};

TEST(KindIndex, QueriesAgreeWithAScanOfEveryInstance) {
    const Scene scenes[] = {
        {"a grid of ties", 40, 0, 0, 0}, {"spread and rotated", 57, 0, 0, 30},
        {"some asleep", 40, 3, 0, 0},    {"some changed", 45, 0, 4, 0},
        {"both", 33, 5, 3, 15},
    };
    const char* placed[] = {"ka", "kb", "kc", "outsider", "ka", "kc", "kb", "ka"};
    for (const Scene& s : scenes) {
        test::TestGame g({.kinds = kinds});
        test::RoomBuilder b("t");
        for (int k = 0; k < 24; ++k)
            b.place(placed[k % 8], (k % 6) * s.pitch, (k / 6) * s.pitch, k % 2 ? s.angle : 0);
        g.room(b);
        rt::World& w = g.game().world();
        std::vector<rt::Instance*> all(w.ordered());
        for (size_t k = 0; k < all.size(); ++k) {
            if (s.changeKind && k % size_t(s.changeKind) == 1)
                all[k] = &w.changeKindInPlace(*all[k], rt::KindRef::named("kc"));
            if (s.deactivate && k % size_t(s.deactivate) == 0) w.deactivate(*all[k]);
        }
        all[5]->destroy();
        expectAgreement(w, g.game().kinds(), s.name);
        g.run(1);  // after the frame's end, with the removed one freed
        expectAgreement(w, g.game().kinds(), std::string(s.name) + ", next frame");
    }
}

// ---- the distance index sees every way a settled family can change ----

// Twenty walls in a row from x = 200, 40 px apart, 16 px boxes, and three probers at the origin
// asking each frame how far the walls are. The mover, between the second and the third in creation
// order, changes the walls once the second has had its answer from the index: the third must see it.
struct IndexedWall : rt::Instance {
    int jumpAt = -1;
    void onStep() override {
        if (rt::game().frame() == jumpAt) x = 60;  // moves itself
    }
};
struct Mover : rt::Instance {
    void (*change)(Mover&) = nullptr;
    rt::InstanceRef kept;
    void onStep() override {
        if (rt::game().frame() == 1) kept = rt::world().nth(rt::KindRef::named("wt"), 3);
        if (rt::game().frame() == 4 && change) change(*this);
    }
};
struct Prober : rt::Instance {
    std::vector<double> seen;
    void onStep() override { seen.push_back(rt::world().distanceTo(*this, rt::KindRef::named("walls_t"))); }
};

void indexKinds(rt::Registry& r) {
    r.family<rt::Instance>("walls_t");
    r.kind<IndexedWall>("wt", "walls_t").mask(boxMask(-8, -8, 8, 8));
    r.kind<rt::Instance>("wt_other").mask(boxMask(-8, -8, 8, 8));
    r.kind<Mover>("mover");
    r.kind<Prober>("prober").mask(boxMask(-8, -8, 8, 8));
}

struct IndexCase {
    const char* what;
    void (*change)(Mover&);
    double after;    // the gap once changed
    int firstFrame;  // when the third prober sees it
};

TEST(DistanceIndex, SeesEveryChangeOfASettledFamily) {
    const double before = 200 - 16;
    const IndexCase cases[] = {
        {"a found wall moved", [](Mover&) { rt::world().nth(rt::KindRef::named("walls_t"), 20)->x = 100; },
         100 - 16, 4},
        {"a kept reference followed", [](Mover& m) { m.kept->x = 100; }, 100 - 16, 4},
        {"a wall widened", [](Mover&) { rt::first(rt::KindRef::named("wt"))->xscale = 10; }, 200 - 8 - 80, 4},
        {"a wall turned", [](Mover&) { rt::first(rt::KindRef::named("wt"))->angle = 45; },
         200 - 8 - 8 * std::sqrt(2.0), 4},
        {"the nearest asleep", [](Mover&) { rt::world().deactivate(*rt::first(rt::KindRef::named("wt"))); },
         240 - 16, 4},
        {"the nearest gone", [](Mover&) { rt::first(rt::KindRef::named("wt"))->destroy(); }, 240 - 16, 4},
        {"the nearest changed kind",
         [](Mover&) {
             rt::world().changeKindInPlace(*rt::first(rt::KindRef::named("wt")),
                                           rt::KindRef::named("wt_other"));
         },
         240 - 16, 4},
        {"a wall made nearer", [](Mover&) { rt::create(rt::KindRef::named("wt"), 50, 0); }, 50 - 16, 4},
        {"a wall that moves itself",
         [](Mover&) { rt::world().nth(rt::KindRef::named("wt"), 7)->as<IndexedWall>().jumpAt = 5; }, 60 - 16,
         5},
    };
    for (const IndexCase& c : cases) {
        test::RoomBuilder b("t");
        for (int k = 0; k < 20; ++k) b.place("wt", 200 + 40 * k, 0);
        b.place("prober", 0, 0).place("prober", 0, 0).place("mover", 0, 500).place("prober", 0, 0);
        // The test looks only at the mover and the probers: a look at the walls from outside any
        // handler would mark them as changing at any time, and every answer would read them all.
        test::TestGame g({.kinds = indexKinds});
        g.room(b);
        for (rt::Instance* i : g.game().world().all(rt::KindRef::named("mover")))
            i->as<Mover>().change = c.change;
        std::vector<rt::Instance*> probers = g.game().world().all(rt::KindRef::named("prober"));
        g.run(7);
        for (size_t p = 0; p < probers.size(); ++p) {
            const std::vector<double>& seen = probers[p]->as<Prober>().seen;
            ASSERT_EQ(seen.size(), 7u) << c.what;
            for (int f = 0; f < 3; ++f)
                EXPECT_DOUBLE_EQ(seen[size_t(f)], before) << c.what << ", frame " << f + 1;
            EXPECT_NEAR(seen[6], c.after, 1e-6) << c.what << ", prober " << p + 1 << ", frame 7";
        }
        const std::vector<double>& third = probers[2]->as<Prober>().seen;
        EXPECT_NEAR(third[size_t(c.firstFrame - 1)], c.after, 1e-6) << c.what << ", as it happens";
    }
}

}  // namespace

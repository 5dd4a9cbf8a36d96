// The hint banners: the box slides in to its stop mark and shows, leaves on the finger or its timer,
// and takes its figure, markers and stop marks with it; the markers stand on the right elements and
// follow what the table says; a tap that sends a banner away still acts on the level.
#include "common/kinds.hpp"
#include "guidance/banners.hpp"
#include "support/harness.hpp"
#include "support/stand_ins.hpp"

namespace {

using game::Banner;

test::Options withStandIns() {
    test::Options o;
    o.kinds = [](rt::Registry& r) {
        for (rt::KindName k : {game::kind::predator, game::kind::armata, game::kind::magnes})
            test::standIn(r, k);
    };
    return o;
}

Banner& banner(test::TestGame& g, std::string_view kind) {
    return g.first(kind)->as<Banner>();
}

// What a banner does to the stimuli a player gives it: when it leaves, whether its box was ever shown,
// and that everything it brought is gone 40 frames after it started to leave.
struct LifeCase {
    const char* name;
    const char* kind;
    double startX;
    bool stopMark;
    int holdFrom;  // the finger goes down at this frame and stays; 0: never
    bool shown;
    int leavesAt;  // the frame on which `znikacz` rises
};

const LifeCase kLife[] = {
    {"untouched, it leaves by its timer", "help_1", -300, true, 0, true, 420},
    {"help_29's timer is short", "help_29", 1400, true, 0, true, 120},
    {"a touch once shown sends it away", "help_5", 1400, true, 100, true, 100},
    {"a finger down from the first frame: never shown", "help_1", -300, true, 1, false, 1},
    {"the timer counts from creation: a long entry leaves before it arrives", "help_5", 8000, true, 0, false,
     420},
    {"no stop mark: it never shows and leaves by its timer", "help_1", -300, false, 0, false, 420},
};

TEST(Banners, LifecycleTable) {
    for (const LifeCase& c : kLife) {
        SCOPED_TRACE(c.name);
        test::TestGame g;
        test::RoomBuilder room("t");
        room.place("help_stoper", 200, 600);  // a mark the box never reaches: it counts for the removal
        if (c.stopMark) room.place("help_stoper", 500, 330);
        room.place(c.kind, c.startX, 330);
        g.room(room);
        if (c.holdFrom > 0) g.script().hold(c.holdFrom, {800, 700}, 2000);
        Banner& b = banner(g, c.kind);
        const std::string figure = b.maskot.kind.name;
        const double start = b.x;
        bool shown = false;
        int leftAt = -1;
        ASSERT_TRUE(g.runUntil(
            [&] {
                shown = shown || b.alpha == 1;
                if (leftAt < 0 && b.znikacz == 1) leftAt = g.frame();
                return leftAt >= 0;
            },
            600));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(leftAt, c.leavesAt);
        EXPECT_EQ(b.alpha, 0) << "the box vanishes at once";
        double atLeave = b.x;
        g.run(38);
        ASSERT_EQ(g.count(c.kind), 1) << "the banner goes on the 40th frame of leaving";
        const double back = b.row->fromLeft ? -1 : 1;
        EXPECT_EQ(b.x, atLeave + back * 18 * 38) << "it slides back the way it came";
        EXPECT_NE(b.x, start);
        g.run(1);
        EXPECT_EQ(g.count(c.kind), 0);
        EXPECT_EQ(g.count("help_stoper"), 0) << "every stop mark of the room goes";
        EXPECT_EQ(g.count(figure), 0);
    }
}

TEST(Banners, TheFigureTrailsTheBoxAndTalksOnlyWhileTheBoxShows) {
    test::TestGame g;
    g.room(test::RoomBuilder("t").place("help_stoper", 500, 330).place("help_9", -300, 330));
    Banner& b = banner(g, "help_9");
    g.run(1);
    rt::Instance* f = b.maskot.figure.get();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->xscale, -2) << "help_9 mirrors its figure";
    EXPECT_EQ(f->x, -300 - 200) << "placed from the box's place before this frame's move";
    EXPECT_EQ(f->y, 330 + 50);
    EXPECT_EQ(f->frameSpeed, 0);
    ASSERT_TRUE(g.runUntil([&] { return b.alpha == 1; }, 100));
    const double stoodAt = b.x;
    EXPECT_EQ(f->frameSpeed, 0.1);
    g.run(20);
    EXPECT_EQ(b.x, stoodAt) << "it stands at the mark";
    EXPECT_EQ(f->x, stoodAt - 200);
    g.script().tap(g.frame() + 1, {900, 700});
    g.run(2);
    EXPECT_EQ(f->frameSpeed, 0);
    EXPECT_LT(f->x, stoodAt - 200) << "the figure walks off with the box";
}

TEST(Banners, MarkersStandOnTheirElementsByOrdinal) {
    test::TestGame g;
    g.room(test::RoomBuilder("t")
               .place("bloker_kwadrat", 100, 600)
               .place("bloker_kolo", 200, 600)
               .place("bloker_kolo", 300, 600)
               .place("bloker_kolo", 400, 600)
               .place("bloker_triojkat", 500, 600)
               .place("bloker_triojkat", 600, 600)
               .place("help_stoper", 500, 300)
               .place("help_38", 1400, 300));
    Banner& b = banner(g, "help_38");
    std::vector<rt::Vec2> rings;
    for (rt::Instance* m : g.game().world().all(g.kindOf("help_znacznik_kolo")))
        rings.push_back({m->x, m->y});
    // The first square blocker, the first and third circle blockers, and only the first triangle
    // blocker: the room has no third.
    const std::vector<rt::Vec2> expected = {{100, 600}, {200, 600}, {400, 600}, {500, 600}};
    EXPECT_EQ(rings, expected);
    EXPECT_EQ(b.marks.size(), 4u);
    const rt::Instance* ring = g.first("help_znacznik_kolo");
    EXPECT_EQ(ring->xscale, 1.2);
    EXPECT_EQ(ring->frameSpeed, 0.3);
}

TEST(Banners, ArrowsTakeTheirOffsetTurnAndScale) {
    test::TestGame g(withStandIns());
    g.room(test::RoomBuilder("t")
               .place("magnes", 600, 500)
               .place("armata", 300, 500)
               .place("help_27", 1400, 300)
               .place("help_20", -300, 200));
    auto arrows = g.game().world().all(g.kindOf("help_znacznik_arrow"));
    ASSERT_EQ(arrows.size(), 2u);
    // help_27: 100 px left of the magnet, unturned, at 1.5; help_20: 100 px above the cannon, turned 270.
    EXPECT_EQ(rt::Vec2(arrows[0]->x, arrows[0]->y), rt::Vec2(500, 500));
    EXPECT_EQ(arrows[0]->angle, 0);
    EXPECT_EQ(arrows[0]->xscale, 1.5);
    EXPECT_EQ(rt::Vec2(arrows[1]->x, arrows[1]->y), rt::Vec2(300, 400));
    EXPECT_EQ(arrows[1]->angle, 270);
    EXPECT_EQ(arrows[1]->xscale, 2);
}

// A ring that follows the first of a kind moves on to the next one; one that follows its own element
// stays where that element was last; one that follows across only keeps its height.
TEST(Banners, MarkersFollowAsTheTableSays) {
    test::TestGame g(withStandIns());
    g.room(test::RoomBuilder("t")
               .gravity(0, 0)
               .place("big_triangle", 300, 400)
               .place("big_triangle", 700, 400)
               .place("diamond", 500, 200)
               .place("predator", 200, 600)
               .place("help_82", 1400, 300)
               .place("help_53", -300, 300)
               .place("help_119", 1400, 300));
    auto ring82 = banner(g, "help_82").marks.at(0).marker;
    auto ring53 = banner(g, "help_53").marks.at(0).marker;
    auto arrow119 = banner(g, "help_119").marks.at(0).marker;
    g.run(1);
    g.first("big_triangle")->destroy();
    rt::Instance* diamond = g.first("diamond");
    diamond->x = 520;
    rt::Instance* predator = g.first("predator");
    predator->x = 260;
    predator->y = 650;
    g.run(2);
    EXPECT_EQ(ring82->x, 700) << "on to the big triangle that is now first";
    EXPECT_EQ(ring53->x, 520);
    // The predator hunts and drifts between its move and the marker's step: follows within a step.
    EXPECT_NEAR(arrow119->x, predator->x, 3);
    EXPECT_NEAR(arrow119->x, 260, 3);
    EXPECT_EQ(arrow119->y, 600 - 50) << "the predator's arrow keeps the height it was made at";
    diamond->destroy();
    g.run(2);
    EXPECT_EQ(ring53->x, 520) << "it stays where its diamond was last";
}

TEST(Banners, AMissingElementGetsNoMarkerAndTheRestWorks) {
    test::TestGame g;
    g.room(test::RoomBuilder("t")
               .place("ball_wall", 400, 600)
               .place("help_stoper", 500, 300)
               .place("help_5", 1400, 300));
    EXPECT_EQ(g.count("help_znacznik_kolo"), 1) << "one ball wall of three";
    Banner& b = banner(g, "help_5");
    ASSERT_TRUE(g.runUntil([&] { return b.alpha == 1; }, 100));
}

// In level 1 a tap on the power sign both sends the banner away and switches the sign; the banner's
// arrow stands under the options button.
TEST(Banners, ATapThatSendsTheBannerAwayActsOnTheLevel) {
    test::TestGame g;
    g.room("room_1");
    ASSERT_EQ(g.count("help_1"), 1);
    rt::Instance* arrow = g.first("help_znacznik_arrow");
    ASSERT_NE(arrow, nullptr);
    rt::Instance* options = g.first("menu_maker");
    EXPECT_EQ(rt::Vec2(arrow->x, arrow->y), rt::Vec2(options->x, options->y + 100));
    EXPECT_EQ(arrow->angle, 90);
    g.run(60);
    Banner& b = banner(g, "help_1");
    EXPECT_EQ(b.alpha, 1) << "shown by now";
    rt::Instance* sign = g.first("pull_sign");
    g.script().tap(g.frame() + 1, {sign->x, sign->y});
    g.run(3);
    EXPECT_EQ(b.znikacz, 1);
    EXPECT_EQ(g.count("push_sign"), 1) << "the same tap switched the sign";
    g.run(40);
    EXPECT_EQ(g.count("help_1"), 0);
    EXPECT_EQ(g.count("help_znacznik_arrow"), 0);
}

TEST(Banners, EveryTableRowIsAKindWithItsText) {
    ASSERT_EQ(game::bannerRows().size(), 56u);
    test::TestGame g;
    for (const game::BannerRow& row : game::bannerRows()) {
        rt::KindId k = g.game().kinds().find(game::bannerKindName(row.level));
        ASSERT_NE(k, rt::kNoKind) << row.level;
        EXPECT_TRUE(row.timer == 420 || row.level == 29);
        EXPECT_FALSE(std::string(row.text).empty());
    }
    EXPECT_EQ(game::findBannerRow(29)->timer, 120);
    EXPECT_EQ(game::findBannerRow(2), nullptr);
}

}  // namespace

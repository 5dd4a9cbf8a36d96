// Score pop-ups pay once at creation and live as long as their picture's animation says; the shake
// request jolts the view once and the keeper puts it back.
#include <gtest/gtest.h>

#include <set>

#include "common/kinds.hpp"
#include "platform/gfx/sprites.hpp"
#include "play/shake.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

TEST(PopUps, PayOnceAtCreationAndLiveAsLongAsTheirAnimation) {
    struct Case {
        const char* kind;
        double punkty, bonus;
        int life;  // frames to removal; 0: the picture's frames over the speed; -1: stays
        double scale;
    } cases[] = {
        {"point_1", 1, 0, 0, 1},     {"point_2", 2, 0, 0, 1},     {"point_5", 5, 0, 0, 1},
        {"point_10", 10, 0, 0, 1},   {"minus_1", -1, 0, 0, 1},    {"combo2x", 0, 1, 0, 1},
        {"trinity", 5, 1, 0, 2},     {"galaxy10", 10, 0, 0, 1.1}, {"stinky20", -20, 0, 0, 1.8},
        {"pro", 30, 0, -1, 1},       {"master", 60, 0, -1, 1},    {"god", 100, 0, -1, 1},
        {"builder", 30, 0, 60, 1.3},
    };
    for (const Case& c : cases) {
        test::TestGame g;
        begin(g, flatRoom());
        g.globals().punkty = 100;  // no controller here to lift a negative score
        rt::Instance& p = rt::create(rt::KindRef::named(c.kind), 400, 300);
        EXPECT_EQ(g.globals().punkty, 100 + c.punkty) << c.kind << ": paid at creation";
        EXPECT_EQ(g.globals().bonus, c.bonus) << c.kind;
        EXPECT_DOUBLE_EQ(p.xscale, c.scale) << c.kind;
        int life = c.life;
        if (life == 0) {
            const rt::SpriteDef& pic = g.game().sprites().get(p.sprite);
            life = static_cast<int>(pic.frames / p.frameSpeed);
            EXPECT_GE(pic.frames, 2) << c.kind
                                     << ": a pop-up that leaves at its animation's end needs frames";
        }
        int span = life < 0 ? 600 : life;
        g.run(span - 1);
        EXPECT_EQ(g.count(c.kind), 1) << c.kind << " after " << span - 1 << " frames";
        g.run(1);
        EXPECT_EQ(g.count(c.kind), life < 0 ? 1 : 0) << c.kind << " after " << span << " frames";
        EXPECT_EQ(g.globals().punkty, 100 + c.punkty) << c.kind << ": nothing paid at removal";
    }
}

TEST(PopUps, TheTrinityMakesAPointFiveAboveItAndTheComboPlaysItsSound) {
    test::TestGame g;
    begin(g, flatRoom());
    rt::create(game::kind::trinity, 512, 384);
    ASSERT_EQ(g.count("point_5"), 1);
    EXPECT_EQ(g.first("point_5")->y, 334);
    rt::create(game::kind::combo2x, 100, 100);
    EXPECT_TRUE(g.sounds().played("snd_combo2x"));
    EXPECT_EQ(g.globals().punkty, 5);
    EXPECT_EQ(g.globals().bonus, 2);
}

TEST(Shake, ASmallRangeGivesOffsetsOfOnePixelAtMost) {
    test::TestGame g;
    begin(g, flatRoom());
    rt::ViewState& v = g.game().world().view0();
    std::set<double> seen;
    for (int k = 0; k < 200; ++k) {
        v.pos = {0, 0};
        game::requestShake(-0.7, 0.7);
        seen.insert(v.pos.x);
        seen.insert(v.pos.y);
        EXPECT_EQ(g.globals().shaked, 0) << "served";
    }
    EXPECT_EQ(seen, (std::set<double>{-1, 0, 1}));
}

TEST(Shake, JoltsAddUpInAFrameAndTheKeeperPutsTheViewBack) {
    test::TestGame g;
    begin(g, flatRoom().place("screen_shake_keeper", 512, 384));
    rt::ViewState& v = g.game().world().view0();
    game::requestShake(-25, 25);
    game::requestShake(-25, 25);
    EXPECT_LE(std::fabs(v.pos.x), 50);
    EXPECT_LE(std::fabs(v.pos.y), 50);
    g.run(1);
    EXPECT_EQ(v.pos, (rt::Vec2{0, 0}));
    // A request without a call stays pending: the keeper leaves the view alone until someone serves it.
    v.pos = {7, 7};
    g.globals().shaked = 1;
    g.run(3);
    EXPECT_EQ(v.pos, (rt::Vec2{7, 7}));
    game::screenShake(-0.4, 0.4);  // serves it, with this caller's range
    EXPECT_EQ(g.globals().shaked, 0);
    g.run(1);
    EXPECT_EQ(v.pos, (rt::Vec2{0, 0}));
    game::screenShake(-50, 50);  // no request: nothing
    EXPECT_EQ(v.pos, (rt::Vec2{0, 0}));
}

}  // namespace

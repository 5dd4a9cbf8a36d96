// The weapons family as one table: each kind meeting each of its stimuli, and what stands
// afterwards. Loads brought to the cannon's sight, escorts flying into walls, flame shots against
// what they light or only smoulder on, and the laser beam against what it destroys, stops at or
// counts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/colours.hpp"
#include "weapons/shots.hpp"
#include "weapons_helpers.hpp"

namespace {

using namespace weaponstest;

// One row of the table. The test builds the room, applies the stimulus, runs the given number of
// frames and then checks the outcome. The outcome returns nothing, which ASSERT macros need: a
// failed one leaves that row's outcome and the loop goes on to the next row.
struct Case {
    const char* what;
    std::function<test::RoomBuilder()> room;
    std::function<void(test::TestGame&)> stimulus;  // after the room has run one frame
    // Counted from the stimulus, not from the start of the room. Contacts that begin at once get 1
    // or 2 frames, a beam that must first cross the gap gets 12, and the smouldering row gets 30
    // to show that nothing lights later.
    int frames;
    std::function<void(test::TestGame&)> outcome;
};

// An escort over its shot, the shot 2 px short of the partner and the escort's wider box over it.
void escortAt(const char* escort, const char* shot, const char* partner) {
    // The partner goes in first because the shot's place is worked out from it, and the escort
    // then takes the shot's own x and y so that the two travel as a pair.
    rt::Instance& p = place(partner, 400, 300);
    rt::Instance& s = leftOf(p, shot, 2);
    place(escort, s.x, s.y);
}

// A flame shot resting against the partner.
rt::Instance& flameAgainst(const char* partner) {
    rt::Instance& p = place(partner, 400, 300);
    // The last argument is the gap: escortAt passes 2 to leave 2 px free, so -1 sets the shot 1 px
    // into the partner and the contact exists from the first frame.
    return leftOf(p, "flame_thrower", -1);
}

// A beam with the partner between it and a far crystal.
void beamThrough(const char* partner) {
    // The beam starts 100 px left of the partner and 600 px left of the crystal, so it meets the
    // partner first.
    place("laser_target", 900, 300);
    place(partner, 400, 300);
    place("laser_beam", 300, 300);
}

// Reads the first instance of the kind without a null check, so at least one must still be
// standing when an outcome calls this. Where several stand, the others go unread.
double field(test::TestGame& g, const char* kind, const char* name) {
    return game::fieldNum(*g.first(kind), name);
}

TEST(WeaponsTable, EachKindMeetingEachStimulus) {
    const std::vector<Case> cases = {
        // --- loads at the sight
        {"circle at the sight loads a ball", cannonRoom, [](auto&) { place("circle", kSightX, kCannonY); }, 2,
         [](test::TestGame& g) {
             EXPECT_EQ(field(g, "armata", "kula_shot"), 1);
             EXPECT_EQ(field(g, "armata", "gotowa"), 1);
             // The cannon's picture tells the loads apart: frame 1 with a ball, 2 with a bomb, and
             // 0 when the flame gun is mounted.
             EXPECT_EQ(g.first("armata")->frame, 1);
             // The circle was placed at kSightX, so within two frames the load has moved it to the
             // cannon; it stays in the room as the loaded ball.
             EXPECT_NEAR(g.first("circle")->x, kCannonX, 1) << "held at the cannon's centre";
             EXPECT_TRUE(g.sounds().played("snd_cannon_load"));
         }},
        {"bomb at the sight loads a bomb", cannonRoom,
         [](auto&) {
             place("bomb", kSightX, kCannonY);
             // A second bomb well away from the sight, which shows that loading one bomb also
             // clears ready on those that were not loaded.
             place("bomb", 700, 600);
         },
         2,
         [](test::TestGame& g) {
             EXPECT_EQ(field(g, "armata", "bomba_shot"), 1);
             EXPECT_EQ(g.first("armata")->frame, 2);
             // The loop visits both bombs, where field would read just the first.
             for (rt::Instance* b : g.game().world().all(g.kindOf("bomb")))
                 EXPECT_EQ(game::fieldNum(*b, "ready"), 0) << "every plain bomb is untappable";
         }},
        {"burning fireball mounts the flame gun", cannonRoom,
         [](auto&) { place("wegiel_fire", kSightX, kCannonY); }, 2,
         [](test::TestGame& g) {
             EXPECT_EQ(field(g, "armata", "fireball_shot"), 1);
             EXPECT_EQ(g.count("flame"), 1);
             // Unlike the circle, which is kept and held, the fireball leaves the room and a
             // single flame takes its place.
             EXPECT_EQ(g.count("wegiel_fire"), 0) << "the fireball is used up";
             EXPECT_EQ(g.first("armata")->frame, 0);
         }},
        {"freeze shot mounts the freeze gun", cannonRoom, [](auto&) { place("frozer", kSightX, kCannonY); },
         2,
         [](test::TestGame& g) {
             EXPECT_EQ(field(g, "armata", "freeze_shot"), 1);
             EXPECT_EQ(g.count("freeze"), 1);
             EXPECT_EQ(g.count("frozer"), 0);
         }},
        {"circle and bomb at once: the circle", cannonRoom,
         [](auto&) {
             // Both loads share the sight's x and sit 10 px either side of the cannon's height, so
             // neither is nearer. The bomb is placed first, so the circle does not win by being
             // made earlier.
             place("bomb", kSightX, kCannonY + 10);
             place("circle", kSightX, kCannonY - 10);
         },
         2,
         [](test::TestGame& g) {
             EXPECT_EQ(field(g, "armata", "kula_shot"), 1);
             EXPECT_EQ(field(g, "armata", "bomba_shot"), 0);
             // The bomb that lost keeps ready at 1, whereas loading a bomb would have set it to 0.
             EXPECT_EQ(game::fieldNum(*g.first("bomb"), "ready"), 1);
         }},
        {"circle away from the sight stays", cannonRoom,
         [](auto&) { place("circle", kSightX + 120, kCannonY); }, 5,
         [](test::TestGame& g) { EXPECT_EQ(field(g, "armata", "gotowa"), 0); }},
        // --- escorts
        {"ball escort into a plain wall breaks it and ends", flatRoom,
         [](auto&) { escortAt("pocisk", "circle", "map"); }, 1,
         [](test::TestGame& g) {
             EXPECT_EQ(g.count("map"), 0);
             // The wall is replaced, not just removed: one map becomes one map_brick.
             EXPECT_EQ(g.count("map_brick"), 1);
             EXPECT_EQ(g.count("pocisk"), 0);
             EXPECT_TRUE(g.sounds().played("snd_cannon_hit"));
         }},
        {"ball escort over a solid block dims and flies on", flatRoom,
         [](auto&) { escortAt("pocisk", "circle", "solid_square_solid"); }, 1,
         [](test::TestGame& g) {
             // An ASSERT, because the next line dereferences the first escort and must not run if
             // it is gone.
             ASSERT_EQ(g.count("pocisk"), 1);
             EXPECT_FALSE(game::slot1Open(*g.first("pocisk"))) << "no more trail";
             EXPECT_EQ(g.count("solid_square_solid"), 1);
         }},
        {"bomb escort into a plain wall explodes", flatRoom,
         [](auto&) { escortAt("pocisk_2", "bomb", "map"); }, 1,
         [](test::TestGame& g) {
             EXPECT_EQ(g.count("bomb_bam"), 1);
             EXPECT_EQ(g.count("pocisk_2"), 0);
         }},
        {"bomb escort into a furball explodes", flatRoom,
         [](auto&) { escortAt("pocisk_2", "bomb", "furball"); }, 1,
         [](test::TestGame& g) { EXPECT_EQ(g.count("bomb_bam"), 1); }},
        {"flame escort into a plain wall flies on", flatRoom,
         [](auto&) { escortAt("pocisk_flame", "wegiel_fire", "map_long"); }, 1,
         [](test::TestGame& g) {
             // The escort outlives the contact and sets off no explosion, which sets it apart from
             // the bomb escort.
             EXPECT_EQ(g.count("pocisk_flame"), 1);
             EXPECT_EQ(g.count("bomb_bam"), 0);
         }},
        // --- flame shots
        {"flame shot on a plain wall lights it", flatRoom, [](auto&) { flameAgainst("map"); }, 2,
         [](test::TestGame& g) {
             // At least one, since the row does not fix how many flames a hit lights.
             EXPECT_GE(g.count("fire_flame"), 1);
             // The shot halts but is still in the room after two frames; field relies on that.
             EXPECT_EQ(field(g, "flame_thrower", "stop"), 1);
             EXPECT_TRUE(g.sounds().played("snd_flame_hit"));
         }},
        {"flame shot on a brick lights it", flatRoom, [](auto&) { flameAgainst("brick"); }, 2,
         [](test::TestGame& g) { EXPECT_GE(g.count("fire_flame"), 1); }},
        {"flame shot on a solid block lights it quietly", flatRoom,
         [](auto&) { flameAgainst("solid_square_solid"); }, 2,
         [](test::TestGame& g) {
             EXPECT_GE(g.count("fire_flame"), 1);
             // The fire is the same as on a plain wall, so the missing hit sound is what this row
             // adds.
             EXPECT_FALSE(g.sounds().played("snd_flame_hit"));
         }},
        {"flame shot on a sliding gate lights it quietly", flatRoom, [](auto&) { flameAgainst("zastawka"); },
         2, [](test::TestGame& g) { EXPECT_GE(g.count("fire_flame"), 1); }},
        {"flame shot on another fixed wall only smoulders", flatRoom, [](auto&) { flameAgainst("map_long"); },
         30,
         [](test::TestGame& g) {
             EXPECT_EQ(g.count("fire_flame"), 0);
             // Guards the field call below, which needs the shot to exist after all 30 frames.
             ASSERT_EQ(g.count("flame_thrower"), 1) << "it stays while it touches the wall";
             EXPECT_EQ(field(g, "flame_thrower", "stop"), 1);
         }},
        // --- the laser beam
        {"beam through a plain wall removes it and flies on", flatRoom, [](auto&) { beamThrough("map"); }, 12,
         [](test::TestGame& g) {
             EXPECT_EQ(g.count("map"), 0);
             // The beam survives the wall it destroyed, while the solid block further down ends
             // it.
             EXPECT_EQ(g.count("laser_beam"), 1);
             EXPECT_TRUE(g.sounds().played("snd_laser_destroy"));
         }},
        {"beam through a false wall removes it", flatRoom, [](auto&) { beamThrough("map_false"); }, 12,
         [](test::TestGame& g) { EXPECT_EQ(g.count("map_false"), 0); }},
        {"beam through a brick removes it", flatRoom, [](auto&) { beamThrough("brick"); }, 12,
         [](test::TestGame& g) {
             EXPECT_EQ(g.count("brick"), 0);
             EXPECT_EQ(g.count("laser_beam"), 1);
         }},
        {"beam through a square removes it", flatRoom, [](auto&) { beamThrough("block"); }, 12,
         [](test::TestGame& g) { EXPECT_EQ(g.count("block"), 0); }},
        {"beam at a solid block is gone", flatRoom, [](auto&) { beamThrough("solid_square_solid"); }, 12,
         [](test::TestGame& g) {
             EXPECT_EQ(g.count("laser_beam"), 0);
             EXPECT_EQ(g.count("solid_square_solid"), 1);
             EXPECT_TRUE(g.sounds().played("snd_laser_stop"));
             // Exactly one dark grey explosion marks the spot where the beam ended.
             EXPECT_EQ(effects(g, rt::OneShotKind::Explosion, 2, game::colours::darkGrey), 1);
         }},
        {"beam at a bumper is gone", flatRoom, [](auto&) { beamThrough("map_bumper"); }, 12,
         [](test::TestGame& g) { EXPECT_EQ(g.count("laser_beam"), 0); }},
        {"beam passes a long wall", flatRoom, [](auto&) { beamThrough("map_long"); }, 12,
         [](test::TestGame& g) {
             // Neither side is changed: the long wall stands and the beam is still there, unlike
             // the plain wall, which is removed.
             EXPECT_EQ(g.count("map_long"), 1);
             EXPECT_EQ(g.count("laser_beam"), 1);
         }},
        {"beam at a crystal stops it and counts", flatRoom,
         [](auto&) {
             // The crystal takes the place beamThrough gives the partner, 100 px from the beam
             // instead of 600, so 12 frames are enough to reach it.
             place("laser_target", 400, 300);
             place("laser_beam", 300, 300);
         },
         12,
         [](test::TestGame& g) {
             EXPECT_FALSE(g.first("laser_target")->phy().active()) << "the crystal stops where it is";
             // Reading the field also needs the beam to be present still, so hitting a crystal
             // does not remove it at once.
             EXPECT_GT(field(g, "laser_beam", "age"), 0);
         }},
    };
    for (const Case& c : cases) {
        // Names the row in each failure reported until the end of this pass, including those
        // raised inside the stimulus and outcome.
        SCOPED_TRACE(c.what);
        // A fresh game for each row keeps instances and played sounds from leaking into the next,
        // which the counts and the sound checks depend on.
        test::TestGame g;
        start(g, c.room());
        // Has to follow start, because the pieces are placed into a room that is already running.
        c.stimulus(g);
        g.run(c.frames);
        c.outcome(g);
    }
}

}  // namespace

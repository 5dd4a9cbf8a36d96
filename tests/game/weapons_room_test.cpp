// The fixture room with every weapon kind: each kind stands in it at the start, and as it plays the
// cannon takes its circle and the beam shatters a crystal.
#include <gtest/gtest.h>

#include <string>

#include "play/play_common.hpp"
#include "support/harness.hpp"

namespace {

const char* const kWeapons[] = {
    "armata",       "kierunek_armaty1", "kierunek_armaty2", "celownik",     "armata_stolik",
    "pocisk",       "pocisk_2",         "pocisk_flame",     "flame",        "flame_thrower",
    "freeze",       "frozer",           "laser_controller", "laser_cannon", "laser_beam",
    "laser_target",
};

void enter(test::TestGame& g) {
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/weapons_all.json", err);
    ASSERT_TRUE(def) << err;
    ASSERT_TRUE(g.game().startWith(*def, err)) << err;
}

TEST(WeaponsRoom, HoldsEveryKindAndItsCannonAndLaserWorkAsItPlays) {
    test::TestGame g;
    enter(g);
    ASSERT_EQ(g.roomName(), "weapons_all");
    for (const char* k : kWeapons) EXPECT_GT(g.count(k), 0) << k << " is missing from the room";
    g.globals().fx = 1;
    g.run(240);
    EXPECT_EQ(game::fieldNum(*g.first("armata"), "kula_shot"), 1) << "the circle fell onto the sight";
    EXPECT_TRUE(g.sounds().played("snd_laser_cristal_destroy"));
}

}  // namespace

// The fixture room with every switch, gate and machine: each kind stands in it, nothing starts
// inside anything else but the pieces of one machine, and the room plays on with its switches used.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "play/play_common.hpp"
#include "support/harness.hpp"

namespace {

// The kinds of each machine, whose own pieces are built into one another.
const std::vector<std::set<std::string>> kMachines = {
    {"dzwig_control", "wieza_podstawa", "dzwig_wieza1", "dzwig_wieza2", "dzwig_wieza3", "dzwig_ramie_1",
     "dzwig_move_right", "dzwig_move_left", "dzwig_move_up", "dzwig_move_down", "dzwig_lapacz"},
    {"dzwigar", "zebatka", "kwadrat", "podnosnik", "podnosnik_przeszkoda"},
    {"wypadnia", "wypadnia_zebatka", "kwadrat", "wypadnia_podnosnik", "dzwigar_przeszkoda"},
    {"slider_test", "bela"},
};

// Every kind named here must have at least one piece in the loaded room, and a pair of pieces is
// tested for overlap only when at least one of the two is named here. A name added to this set
// therefore needs a piece in machines_all.json that stands clear of everything outside its own
// machine. Two pieces whose kinds are both absent from the set may overlap freely.
const std::set<std::string> kBuilt = {"ghostwall1",
                                      "ghostwall2",
                                      "ghost_trigger",
                                      "zbijak_trigger",
                                      "zbijak_1_closed",
                                      "zbijak_1_open",
                                      "zbijak_2_closed",
                                      "zbijak_2_open",
                                      "speed_stoper",
                                      "speed_stoper_solid",
                                      "bloker_kwadrat",
                                      "bloker_kolo",
                                      "bloker_triojkat",
                                      "match_1",
                                      "match_2",
                                      "match_3",
                                      "match_wall_1",
                                      "match_wall_2",
                                      "match_wall_3",
                                      "przycisk",
                                      "zastawka",
                                      "zastawka_y",
                                      "zastawka_stoper",
                                      "zastawka_stoper_2",
                                      "wiatrak",
                                      "eye",
                                      "dzwig_control",
                                      "wieza_podstawa",
                                      "dzwig_wieza1",
                                      "dzwig_wieza2",
                                      "dzwig_wieza3",
                                      "dzwig_ramie_1",
                                      "dzwig_move_right",
                                      "dzwig_move_left",
                                      "dzwig_move_up",
                                      "dzwig_move_down",
                                      "dzwig_lapacz",
                                      "dzwigar",
                                      "wypadnia",
                                      "zebatka",
                                      "wypadnia_zebatka",
                                      "kwadrat",
                                      "podnosnik",
                                      "wypadnia_podnosnik",
                                      "podnosnik_przeszkoda",
                                      "dzwigar_przeszkoda",
                                      "slider_test",
                                      "bela"};

// Compares kinds, not instances, so pieces of two separate machines of one sort count as one
// machine. Sharing is not passed on: kwadrat is in two sets and pairs with both zebatka and
// wypadnia, yet those two do not pair with each other. Equal names match only if some set holds
// them: two bela give true, two wiatrak give false and must stand apart.
bool sameMachine(const std::string& a, const std::string& b) {
    for (const auto& m : kMachines)
        if (m.count(a) && m.count(b)) return true;
    return false;
}

// A failed ASSERT leaves only this helper, not the test that called it; ASSERT also requires the
// helper to return void.
void enter(test::TestGame& g) {
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/machines_all.json", err);
    ASSERT_TRUE(def) << err;
    ASSERT_TRUE(g.game().startWith(*def, err)) << err;
}

// True for any overlap, not just full containment, and the order of the arguments does not matter.
// The comparisons are strict so that pieces may stand flush: a box ending at x 32 and one
// beginning at x 32 do not overlap.
bool inside(const rt::Box& a, const rt::Box& b) {
    return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b;
}

TEST(MachinesRoom, HoldsEveryKindAndNothingStartsInsideAnother) {
    test::TestGame g;
    enter(g);
    ASSERT_EQ(g.roomName(), "machines_all");
    for (const std::string& k : kBuilt) EXPECT_GT(g.count(k), 0) << k << " is missing from the room";
    // The test runs no frames of its own before this, so the boxes are compared before play can
    // move the pieces.
    const auto& all = g.game().world().ordered();
    // Starting j at i + 1 takes each pair once and never sets a piece against itself.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const std::string &a = all[i]->kindName(), &b = all[j]->kindName();
            if ((!kBuilt.count(a) && !kBuilt.count(b)) || sameMachine(a, b)) continue;
            EXPECT_FALSE(inside(all[i]->bbox(), all[j]->bbox())) << a << " starts inside " << b;
        }
}

TEST(MachinesRoom, ItsSwitchesAndButtonsAreUsedAsItPlays) {
    test::TestGame g;
    enter(g);
    // No tap is scripted: the pieces have these 240 frames to fall onto the switches by
    // themselves.
    g.run(240);
    EXPECT_EQ(g.globals().ghost_trigger_state, "true") << "the square fell onto the ghost switch";
    EXPECT_EQ(g.globals().zbijak_trigger_state, "2") << "the triangle fell onto the gate switch";
    // Only the sum is checked, so two of each kind passes, and so does three and one.
    EXPECT_EQ(g.count("zbijak_2_open") + g.count("zbijak_1_closed"), 4);
    EXPECT_EQ(game::fieldNum(*g.first("przycisk"), "on"), 1);
}

}  // namespace

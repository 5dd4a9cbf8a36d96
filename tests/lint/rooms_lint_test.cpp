// Every room file loads, names only kinds and fields that exist, and runs a frame; the room order
// names only rooms that exist, each once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "guidance/banners.hpp"
#include "play/shape_families.hpp"
#include "support/harness.hpp"

namespace fs = std::filesystem;

namespace {

TEST(RoomsLint, EveryRoomLoadsAndRunsAFrame) {
    auto files = test::allRoomFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        test::TestGame g;
        std::string err;
        auto def = g.game().rooms().loadFile(file, err);
        ASSERT_TRUE(def) << err;
        EXPECT_TRUE(g.game().startWith(*def, err)) << err;
        if (err.empty()) g.run(1);
    }
}

TEST(RoomsLint, TheRoomOrderNamesExistingRoomsOnce) {
    test::TestGame g;
    std::string err;
    ASSERT_TRUE(g.game().loadData(err)) << err;
    const auto& order = g.game().rooms().order();
    std::set<std::string> seen;
    for (const auto& name : order) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is in rooms/order.json twice";
        EXPECT_TRUE(fs::exists(fs::path(test::dataDir()) / "rooms" / (name + ".json")))
            << name << " has no file";
    }
    EXPECT_EQ(order.front(), "intro_R4") << "the game starts at the studio intro";
}

}  // namespace

namespace {

// The level rooms of the order: one controller, placed after every shape it counts; every shape kind
// placed has its base; a recorded solution.
TEST(RoomsLint, LevelRoomsHoldOneControllerAfterTheirShapesAndABaseForEveryShapeKind) {
    test::TestGame g;
    std::string err;
    ASSERT_TRUE(g.game().loadData(err)) << err;
    std::map<std::string, std::string> baseOf;  // shape kind -> its base kind
    // shape kind -> the infected base placed where its base will be, once cured
    std::map<std::string, std::string> infectedOf;
    for (const auto& f : game::kShapeFamilies) {
        baseOf[f.shape.name] = f.base.kind.name;
        if (f.infected.dormant) infectedOf[f.shape.name] = f.infected.dormant.name;
    }
    for (const auto& name : g.game().rooms().order()) {
        if (name.rfind("room_", 0) != 0 || name == "room_end" || name == "room_options") continue;
        if (name == "room_story" || name.rfind("room_tutorial", 0) == 0) continue;  // the tutorial chain
        auto def = g.game().rooms().get(name, err);
        ASSERT_TRUE(def) << err;
        int controls = 0;
        size_t controlAt = 0, lastShape = 0;
        std::set<std::string> kinds;
        for (size_t i = 0; i < def->instances.size(); ++i) {
            const std::string& k = def->instances[i].kind;
            kinds.insert(k);
            if (k == "control") controls++, controlAt = i;
            if (baseOf.count(k)) lastShape = i;
        }
        EXPECT_EQ(controls, 1) << name << " needs exactly one control";
        EXPECT_TRUE(fs::exists(fs::path(test::dataDir()) / "rooms" / "replays" / (name + ".json")))
            << name << " has no solution replay";
        EXPECT_GT(controlAt, lastShape)
            << name << ": control must come after every shape (it counts them at creation)";
        for (const auto& k : kinds) {
            if (baseOf.count(k)) {
                bool infected = infectedOf.count(k) && kinds.count(infectedOf[k]);
                EXPECT_TRUE(kinds.count(baseOf[k]) || infected)
                    << name << ": " << k << " has no " << baseOf[k];
            }
        }
    }
}

// The five maps hold the 151 level buttons, each once.
TEST(RoomsLint, TheMapsHoldEveryLevelButtonOnce) {
    test::TestGame g;
    std::string err;
    ASSERT_TRUE(g.game().loadData(err)) << err;
    std::map<std::string, int> seen;
    for (const char* map :
         {"level_choose", "level_choose2", "level_choose3", "level_choose4", "level_choose5"}) {
        auto def = g.game().rooms().get(map, err);
        ASSERT_TRUE(def) << err;
        for (const auto& pi : def->instances)
            if (pi.kind.rfind("O_L_", 0) == 0) seen[pi.kind]++;
    }
    for (int n = 0; n <= 150; ++n) EXPECT_EQ(seen["O_L_" + std::to_string(n)], 1) << "O_L_" << n;
    EXPECT_EQ(seen.size(), 151u);
}

}  // namespace

namespace {

// A placed hint banner finds every element it marks, by kind and ordinal, among what the room made
// before it; and its room holds a stop mark on the side the banner slides towards, without which
// its box would never show.
TEST(RoomsLint, PlacedBannersFindTheElementsTheyMarkAndAStopMark) {
    int banners = 0;
    for (const auto& file : test::allRoomFiles()) {
        test::TestGame g;
        std::string err;
        auto def = g.game().rooms().loadFile(file, err);
        ASSERT_TRUE(def) << err;
        ASSERT_TRUE(g.game().startWith(*def, err)) << err;
        for (rt::Instance* i : g.game().world().ordered()) {
            auto* b = dynamic_cast<game::Banner*>(i);
            if (!b) continue;
            ++banners;
            bool stopAhead = false;
            for (rt::Instance* stop : g.game().world().ordered())
                if (stop->kind->name == "help_stoper")
                    stopAhead = stopAhead || (b->row->fromLeft ? b->x < stop->x : b->x > stop->x);
            EXPECT_TRUE(stopAhead) << file << ": " << b->kind->name << " slides in from the "
                                   << (b->row->fromLeft ? "left" : "right") << " but no stop mark lies ahead";
            for (const game::MarkerRow& m : b->row->markers) {
                bool found = false;
                for (const auto& mark : b->marks) found = found || mark.row == &m;
                EXPECT_TRUE(found) << file << ": " << b->kind->name << " finds no " << m.kind.name
                                   << " number " << m.ordinal;
            }
        }
    }
    EXPECT_GE(banners, 6) << "the banner levels of chapter 1 place their banners";
}

}  // namespace

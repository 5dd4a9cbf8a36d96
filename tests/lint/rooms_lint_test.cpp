// Every room file loads, names only kinds and fields that exist, and runs a frame; the room order
// names only rooms that exist, each once.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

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
        EXPECT_TRUE(fs::exists(fs::path(test::dataDir()) / "rooms" / (name + ".json"))) << name << " has no file";
    }
    EXPECT_EQ(order.front(), "intro_R4") << "the game starts at the studio intro";
}

}  // namespace

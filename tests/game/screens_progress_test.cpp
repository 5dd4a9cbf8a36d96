// The progress record: each level room from room_2 to room_150 writes its "Levels" key when it
// starts, a restart included, and nothing else writes there; the level rooms' placed start values.
#include <filesystem>

#include "screens/room_start.hpp"
#include "screens_helpers.hpp"

using screens_test::saveFileText;

namespace {

constexpr const char* kSeed = "[Levels]\nL5=1\n";

TEST(ProgressRecord, LevelRoomsWriteTheirOwnKeyAndNothingElse) {
    struct Case {
        const char* room;
        const char* file;  // the save file after the room has started
    } cases[] = {
        {"room_2", "[Levels]\nL5=1\nL2=1\n"},
        {"room_30", "[Levels]\nL5=1\nL30=1\n"},
        {"room_150", "[Levels]\nL5=1\nL150=1\n"},
        {"room_5", "[Levels]\nL5=1\n"},  // already reached: the same 1 again
        {"room_1", "[Levels]\nL5=1\n"},  // level 1 has no key
        {"room_end", "[Levels]\nL5=1\n"},
        {"room_151", "[Levels]\nL5=1\n"},
        {"level_choose", "[Levels]\nL5=1\n"},
    };
    for (const Case& c : cases) {
        test::TestGame g;
        g.saveFile(kSeed);
        g.room(test::RoomBuilder(c.room));
        g.run(1);
        EXPECT_EQ(saveFileText(g), c.file) << c.room;
    }
}

TEST(ProgressRecord, ARestartWritesTheSameKeyAgainAndChangesNothingElse) {
    test::TestGame g;
    g.saveFile("[Levels]\nL5=1\n\n[POINTS]\nFINAL=40\n");
    g.room(test::RoomBuilder("room_64"));
    g.run(1);
    std::string after = saveFileText(g);
    EXPECT_EQ(after, "[Levels]\nL5=1\nL64=1\n\n[POINTS]\nFINAL=40\n");
    g.game().restart();
    g.run(2);
    EXPECT_EQ(g.roomName(), "room_64");
    EXPECT_EQ(saveFileText(g), after);
}

TEST(ProgressRecord, EnteringALevelOpensItsButtonOnTheMap) {
    test::TestGame g;
    g.room(test::RoomBuilder("room_2"));
    g.run(1);
    EXPECT_EQ(g.saveReal("Levels", "L2", 0), 1);
    g.room("level_choose");
    g.run(1);
    EXPECT_EQ(g.first("O_L_2")->frame, 0);
    EXPECT_EQ(g.first("O_L_3")->frame, 1);
}

TEST(ProgressRecord, GatesAndMachinesWithoutTheirDirectionAreReported) {
    rt::RoomDef room;
    room.file = "rooms/room_64.json";
    auto place = [&](const char* kind, std::vector<const char*> fields) {
        rt::PlacedInstance p;
        p.id = static_cast<int>(room.instances.size()) + 1;
        p.kind = kind;
        for (const char* f : fields) p.properties.emplace_back(f, 1);
        room.instances.push_back(p);
    };
    place("zastawka", {"kierunek_x"});         // 1: given
    place("zastawka", {});                     // 2: missing
    place("zastawka_y", {"kierunek_x"});       // 3: the wrong axis
    place("elektro_machine", {"kierunek_y"});  // 4: either axis will do
    place("elektro_machine", {"xscale"});      // 5: missing
    place("block", {});                        // 6: needs none
    auto msgs = game::missingDirections(room);
    ASSERT_EQ(msgs.size(), 3u);
    EXPECT_EQ(msgs[0],
              "rooms/room_64.json: object 2 (zastawka) has no start value kierunek_x, so it stands still");
    EXPECT_NE(msgs[1].find("object 3 (zastawka_y) has no start value kierunek_y"), std::string::npos)
        << msgs[1];
    EXPECT_NE(msgs[2].find("object 5 (elektro_machine) has no start value kierunek_x or kierunek_y"),
              std::string::npos)
        << msgs[2];
}

// The level rooms that carry placed start values, each value in the room data's order; every other
// level room carries none of these fields. Checked over the level room files that exist.
TEST(ProgressRecord, LevelRoomsCarryTheirPlacedStartValues) {
    using V = std::vector<std::pair<std::string, nlohmann::json>>;
    const nlohmann::json wga = "=wga2.x";
    const std::map<int, V> table = {
        {10, {{"kierunek_x", 1}, {"kierunek_x", -1}}},
        {13, {{"x", wga}}},
        {18, {{"x", wga}}},
        {21, {{"kierunek_x", -1}}},
        {31, {{"x", wga}}},
        {36, {{"kierunek_x", -1}, {"kierunek_x", 1}}},
        {63, {{"kierunek_y", -5}, {"kierunek_x", 5}, {"kierunek_y", -5}, {"kierunek_x", -5}}},
        {64,
         {{"kierunek_x", -1}, {"kierunek_x", 1}, {"kierunek_x", 1}, {"kierunek_x", -1}, {"kierunek_x", 1}}},
        {67, {{"kierunek_x", -1}, {"kierunek_x", 1}}},
        {72, {{"kierunek_x", -1}, {"kierunek_x", 1}, {"kierunek_x", -1}}},
        {75, {{"kierunek_x", -1}}},
        {80, {{"kierunek_x", -1}, {"kierunek_x", 1}, {"kierunek_x", -1}, {"kierunek_x", 1}}},
        {89, {{"kierunek_x", -1}, {"kierunek_x", 1}}},
        {106, {{"kierunek_x", -1}, {"kierunek_x", 1}}},
        {109, {{"kierunek_x", -1}}},
        {112, {{"kierunek_y", -1}}},
        {116, {{"kierunek_y", -1}}},
        {133, {{"kierunek_x", -1}}},
        {139, {{"kierunek_y", -1}}},
    };
    test::TestGame g;
    for (int n = 1; n <= 150; ++n) {
        std::string file = test::dataDir() + "/rooms/room_" + std::to_string(n) + ".json", err;
        if (!std::filesystem::exists(file)) continue;
        auto def = g.game().rooms().loadFile(file, err);
        ASSERT_TRUE(def) << err;
        V got;
        for (const auto& pi : def->instances)
            for (const auto& [name, value] : pi.properties)
                if (name == "kierunek_x" || name == "kierunek_y" || (name == "x" && value.is_string()))
                    got.emplace_back(name, value);
        auto it = table.find(n);
        // While the gates, machines or scales are absent, a level holds no start values for them.
        bool readersBuilt = true;
        if (it != table.end())
            for (const auto& [name, value] : it->second) {
                bool built = name == "x" ? g.game().kinds().find("wga2") != rt::kNoKind
                                         : g.game().kinds().find("zastawka") != rt::kNoKind ||
                                               g.game().kinds().find("zastawka_y") != rt::kNoKind ||
                                               g.game().kinds().find("elektro_machine") != rt::kNoKind;
                readersBuilt = readersBuilt && built;
            }
        if (readersBuilt) {
            EXPECT_EQ(got, it == table.end() ? V{} : it->second) << file;
        }
        EXPECT_TRUE(game::missingDirections(*def).empty()) << file;
    }
}

}  // namespace

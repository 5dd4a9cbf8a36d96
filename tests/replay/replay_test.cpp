// Every level ships a recorded solution: replayed headless, the score board must appear within
// the recording's length plus a tenth. A player's finger is never where the recording's was, and
// a fresh run draws other random numbers, so of seven variants of each solution (every finger
// position 8 px off in each direction, three other seeds) at least five must finish too: a level
// that only the exact recording or a lucky seed finishes is not finishable by a player. And a
// solution leaves the level's title alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>

#include "platform/util/files.hpp"
#include "support/harness.hpp"

namespace fs = std::filesystem;

namespace {

// Levels being reworked right now: their solutions are replayed as recorded, but their variants
// and their first frame are not yet required. Take a level off when its new solution lands; never
// add one.
const std::set<std::string> kVariantsNotYetRequired = {};

// The level's title covers the first three seconds; a player acts after it.
constexpr int kTitleFrames = 180;

struct Replay {
    std::string room;
    std::string file;
};

struct Variant {
    std::string name;
    rt::Vec2 shift;                // added to every finger position
    std::optional<uint64_t> seed;  // in place of the recording's
};

// The recording itself must finish; of the others, kVariantsToFinish.
const Variant kRecorded = {"recorded", {0, 0}, std::nullopt};

const std::vector<Variant>& variants() {
    static const std::vector<Variant> v = {
        {"right8", {8, 0}, std::nullopt},
        {"left8", {-8, 0}, std::nullopt},
        {"down8", {0, 8}, std::nullopt},
        {"up8", {0, -8}, std::nullopt},
        {"seed2", {0, 0}, 2},
        {"seed3", {0, 0}, 3},
        {"seed4", {0, 0}, 4},
    };
    return v;
}

constexpr int kVariantsToFinish = 5;

struct Case {
    Replay replay;
    Variant variant;
};

void PrintTo(const Replay& r, std::ostream* os) {
    *os << r.room;
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.replay.room << " " << c.variant.name;
}

std::vector<Replay> replays() {
    std::vector<Replay> out;
    fs::path dir = fs::path(test::dataDir()) / "rooms" / "replays";
    if (!fs::exists(dir)) return out;
    std::regex name("(room_[0-9]+)\\.json");
    for (const auto& e : fs::directory_iterator(dir)) {
        std::smatch m;
        std::string base = e.path().filename().string();
        if (std::regex_match(base, m, name)) out.push_back({m[1], e.path().string()});
    }
    std::sort(out.begin(), out.end(), [](const Replay& a, const Replay& b) { return a.file < b.file; });
    return out;
}

std::vector<Case> recordedCases() {
    std::vector<Case> out;
    for (const Replay& r : replays()) out.push_back({r, kRecorded});
    return out;
}

std::optional<rt::Script> load(const Replay& r, std::string& err) {
    std::string text;
    if (!rt::readTextFile(r.file, text)) {
        err = "cannot read " + r.file;
        return std::nullopt;
    }
    return rt::Script::parse(text, r.file, err);
}

// The same drags with every finger position moved; the back key and tilt have no position.
rt::Script shifted(const rt::Script& s, rt::Vec2 by) {
    using T = rt::ScriptEvent::Type;
    rt::Script out;
    out.seed = s.seed;
    out.frames = s.frames;
    for (rt::ScriptEvent e : s.events()) {
        if (e.type != T::Back && e.type != T::Tilt) {
            e.at = e.at + by;
            e.to = e.to + by;
        }
        out.add(e);
    }
    return out;
}

// scripts/replay-variants sets this so that a level's author sees every variant, listed or not.
bool excused(const std::string& room) {
    return !std::getenv("GAME_REPLAY_EVERY_VARIANT") && kVariantsNotYetRequired.count(room) > 0;
}

// Plays one variant of a solution; true when the score board appears in time.
bool finishes(const Replay& r, const rt::Script& recorded, const Variant& v) {
    rt::Script script = shifted(recorded, v.shift);
    test::Options o;
    o.seed = v.seed.value_or(recorded.seed.value_or(1));
    test::TestGame g(o);
    g.room(r.room);
    if (g.roomName() != r.room) return false;
    g.script() = script;
    int limit = script.frames + script.frames / 10;
    return g.runUntil([&] { return g.count("point_counter") > 0; }, limit);
}

std::optional<rt::Script> loadChecked(const Replay& r) {
    std::string err;
    auto recorded = load(r, err);
    EXPECT_TRUE(recorded) << err;
    if (recorded && recorded->frames <= 0) {
        ADD_FAILURE() << r.file << " gives no length (\"frames\")";
        return std::nullopt;
    }
    return recorded;
}

class LevelReplay : public ::testing::TestWithParam<Case> {};

TEST_P(LevelReplay, ReachesTheScoreBoardWithinItsLength) {
    const Case& c = GetParam();
    auto recorded = loadChecked(c.replay);
    if (!recorded) return;
    EXPECT_TRUE(finishes(c.replay, *recorded, c.variant))
        << c.replay.room << ": no score board within " << recorded->frames + recorded->frames / 10
        << " frames";
}

std::string nameOf(const ::testing::TestParamInfo<Case>& info) {
    return info.param.replay.room + "_" + info.param.variant.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, ::testing::ValuesIn(recordedCases()), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplay);

// One line per variant ("variant right8 finishes" / "variant seed3 FAILS"), which
// scripts/replay-variants reads.
class LevelReplayVariants : public ::testing::TestWithParam<Replay> {};

TEST_P(LevelReplayVariants, MostVariantsReachTheScoreBoard) {
    const Replay& r = GetParam();
    if (excused(r.room)) GTEST_SKIP() << r.room << " is being reworked: its variants are not yet required";
    auto recorded = loadChecked(r);
    if (!recorded) return;
    int done = 0;
    std::string failed;
    for (const Variant& v : variants()) {
        bool ok = finishes(r, *recorded, v);
        std::printf("variant %s %s\n", v.name.c_str(), ok ? "finishes" : "FAILS");
        if (ok) {
            done++;
        } else {
            failed += " " + v.name;
        }
    }
    EXPECT_GE(done, kVariantsToFinish) << r.room << ": only " << done << " of " << variants().size()
                                       << " variants finish; failing:" << failed;
}

std::string roomName(const ::testing::TestParamInfo<Replay>& info) {
    return info.param.room;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayVariants, ::testing::ValuesIn(replays()), roomName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplayVariants);

class LevelReplayStart : public ::testing::TestWithParam<Replay> {};

TEST_P(LevelReplayStart, FirstActsAfterTheTitle) {
    const Replay& r = GetParam();
    if (excused(r.room)) GTEST_SKIP() << r.room << " is being reworked";
    std::string err;
    auto script = load(r, err);
    ASSERT_TRUE(script) << err;
    ASSERT_FALSE(script->empty()) << r.file << " does nothing";
    int first = script->events().front().frame;
    for (const auto& e : script->events()) first = std::min(first, e.frame);
    EXPECT_GT(first, kTitleFrames) << r.room << " acts at frame " << first << ", under the level's title";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplayStart, ::testing::ValuesIn(replays()), roomName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplayStart);

// The list names only levels that exist, so a typo cannot quietly excuse a level.
TEST(LevelReplayList, NamesOnlyLevelsWithASolution) {
    std::set<std::string> rooms;
    for (const Replay& r : replays()) rooms.insert(r.room);
    for (const std::string& room : kVariantsNotYetRequired)
        EXPECT_TRUE(rooms.count(room)) << room << " has no solution replay";
}

}  // namespace

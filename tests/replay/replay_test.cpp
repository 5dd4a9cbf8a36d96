// Every level ships a recorded solution: replayed headless, the score board must appear within
// the recording's length plus a tenth.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/util/files.hpp"
#include "support/harness.hpp"

namespace fs = std::filesystem;

namespace {

struct Replay {
    std::string room;
    std::string file;
};

void PrintTo(const Replay& r, std::ostream* os) {
    *os << r.room;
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

class LevelReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(LevelReplay, ReachesTheScoreBoardWithinItsLength) {
    const Replay& r = GetParam();
    std::string text, err;
    ASSERT_TRUE(rt::readTextFile(r.file, text)) << r.file;
    auto script = rt::Script::parse(text, r.file, err);
    ASSERT_TRUE(script) << err;
    ASSERT_GT(script->frames, 0) << r.file << " gives no length (\"frames\")";
    test::Options o;
    o.seed = script->seed.value_or(1);
    test::TestGame g(o);
    g.room(r.room);
    ASSERT_EQ(g.roomName(), r.room);
    g.script() = *script;
    int limit = script->frames + script->frames / 10;
    EXPECT_TRUE(g.runUntil([&] { return g.count("point_counter") > 0; }, limit))
        << r.room << ": no score board within " << limit << " frames";
}

std::string nameOf(const ::testing::TestParamInfo<Replay>& info) {
    return info.param.room;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReplay, ::testing::ValuesIn(replays()), nameOf);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplay);

}  // namespace

// Soak: every room, 600 frames of seeded random taps, holds, the back key and tilt. Nothing may
// crash, hang or grow without bound.
#include <gtest/gtest.h>

#include <filesystem>

#include "soak/random_player.hpp"
#include "support/harness.hpp"

namespace fs = std::filesystem;

namespace {

class Soak : public ::testing::TestWithParam<std::string> {};

TEST_P(Soak, TheRoomSurvivesARandomPlayer) {
    const int kFrames = 600;
    const std::string& file = GetParam();
    test::Options o;
    o.seed = 11;
    test::TestGame g(o);
    std::string err;
    auto def = g.game().rooms().loadFile(file, err);
    ASSERT_TRUE(def) << err;
    ASSERT_TRUE(g.game().startWith(*def, err)) << err;
    g.script() = soak::randomPlayer(std::hash<std::string>{}(file), kFrames);
    size_t most = 0;
    for (int f = 0; f < kFrames && !g.game().ended(); ++f) {
        g.run(1);
        most = std::max(most, g.game().world().size());
    }
    EXPECT_LT(most, 3000u) << "instances keep piling up";
}

std::string roomName(const ::testing::TestParamInfo<std::string>& info) {
    std::string n = fs::path(info.param).stem().string();
    if (fs::path(info.param).parent_path().filename() == "dev") n = "dev_" + n;
    return n;
}

INSTANTIATE_TEST_SUITE_P(Rooms, Soak, ::testing::ValuesIn(test::allRoomFiles()), roomName);

// The bonus modes build a new board at every start: fifty seeds of each, played a while by the random
// player, build without a hang, a crash or a pile-up.
class ModeBoards : public ::testing::TestWithParam<std::string> {};

TEST_P(ModeBoards, FiftySeedsBuildAndPlay) {
    const int kFrames = 240;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        test::Options o;
        o.seed = seed;
        test::TestGame g(o);
        g.room(GetParam());
        ASSERT_EQ(g.roomName(), GetParam()) << g.error();
        g.script() = soak::randomPlayer(seed * 7919, kFrames);
        size_t most = 0;
        for (int f = 0; f < kFrames && !g.game().ended(); ++f) {
            g.run(1);
            most = std::max(most, g.game().world().size());
        }
        EXPECT_LT(most, 3000u);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeBoards,
                         ::testing::Values("random_playground", "gravity_chamber", "cannon_arena",
                                           "bugs_defence"));

}  // namespace

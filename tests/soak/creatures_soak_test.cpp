// The creatures' fixture room under a long random player: every creature, plant and jellyfish with
// its parts, 3,000 frames of seeded taps, drags, the back key and tilt, for two seeds. Nothing may
// crash or pile up, and at most one level-lost overlay shows at a time.
#include <gtest/gtest.h>

#include <filesystem>

#include "soak/random_player.hpp"
#include "support/harness.hpp"

namespace {

class CreaturesSoak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(CreaturesSoak, TheCreaturesSurviveALongRandomPlayer) {
    const int kFrames = 3000;
    test::Options o;
    o.seed = GetParam();
    test::TestGame g(o);
    std::string err;
    const std::string file =
        (std::filesystem::path(test::dataDir()) / "rooms" / "dev" / "creatures_all.json").string();
    auto def = g.game().rooms().loadFile(file, err);
    ASSERT_TRUE(def) << err;
    ASSERT_TRUE(g.game().startWith(*def, err)) << err;
    g.script() = soak::randomPlayer(GetParam() * 7919, kFrames);
    size_t most = 0;
    int mostFails = 0;
    for (int f = 0; f < kFrames && !g.game().ended(); ++f) {
        g.run(1);
        most = std::max(most, g.game().world().size());
        mostFails = std::max(mostFails, g.count("fail"));
    }
    EXPECT_LT(most, 3000u) << "instances keep piling up";
    EXPECT_LE(mostFails, 1) << "one level-lost overlay at a time";
}

INSTANTIATE_TEST_SUITE_P(Seeds, CreaturesSoak, ::testing::Values(1, 2));

}  // namespace

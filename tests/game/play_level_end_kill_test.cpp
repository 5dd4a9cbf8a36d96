// A level's end killed at any moment: the save file is the old one or the new one, whole, with the
// banked score and the lifetime totals always written together, and nothing left behind confuses
// the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "common/kinds.hpp"
#include "support/harness.hpp"

namespace {

namespace fs = std::filesystem;

TEST(LevelEndKilled, TheSaveFileIsWholeAndItsTotalsAgree) {
    test::TestGame g;
    g.room(test::RoomBuilder("room_5").gravity(0, 0));
    const fs::path dir = g.saveDir();
    std::mt19937 rng(20261226);
    std::uniform_int_distribution<int> delayUs(0, 250000);
    for (int attempt = 0; attempt < 20; ++attempt) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Level ends one after another, each banking 40 points and adding them to the totals.
            for (;;) {
                g.globals().punkty = 40;
                g.globals().tap = 31;  // no tap rating pop-up: the score stays 40
                rt::Instance& board = rt::create(game::kind::point_counter, 512, 460);
                g.run(190);
                board.destroy();
                g.run(1);
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::vector<std::string> logs;
        rt::SaveStore reader(dir.string(), [&](const std::string& l) { logs.push_back(l); });
        auto s = reader.open();
        double banked = s.readReal("POINTS", "FINAL", 0), total = s.readReal("Wyniki", "punkty", 0);
        EXPECT_EQ(banked, total) << "attempt " << attempt << ": the score was banked without its totals";
        EXPECT_EQ(static_cast<int>(banked) % 40, 0) << "attempt " << attempt;
        EXPECT_TRUE(logs.empty()) << logs.front();
        EXPECT_FALSE(fs::exists(dir / "SaveGame.sav.damaged")) << "attempt " << attempt;
        EXPECT_FALSE(fs::exists(dir / "SaveGame.sav.tmp")) << "a killed save's leftover is cleaned at start";
    }
}

}  // namespace

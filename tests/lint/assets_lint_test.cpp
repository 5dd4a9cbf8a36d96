// The pictures and sounds: every sound name the code uses has a voice, every kind's picture is
// counted (kinds without one draw the labelled fallback: a progress figure, printed), and the kind
// data agrees with the kinds in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/audio/sound_bank.hpp"
#include "support/harness.hpp"

namespace fs = std::filesystem;

namespace {

std::set<std::string> soundNamesInCode() {
    std::set<std::string> names;
    std::regex re("\"((snd|music)_[A-Za-z0-9_]+)\"");
    for (const auto& e : fs::recursive_directory_iterator(fs::path(GAME_SOURCE_DIR) / "src")) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path());
        std::stringstream ss;
        ss << f.rdbuf();
        std::string text = ss.str();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
             ++it) {
            std::string n = (*it)[1];
            if (n.back() != '_') names.insert(n);  // a prefix that code completes with a number
        }
    }
    return names;
}

TEST(AssetsLint, EverySoundTheCodeNamesHasAVoice) {
    rt::SoundBank bank;
    std::vector<std::string> errors;
    ASSERT_TRUE(bank.load(test::dataDir() + "/assets/sounds.json", errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::vector<std::string> missing;
    for (const auto& n : soundNamesInCode())
        if (!bank.has(n)) missing.push_back(n);
    for (const auto& n : missing)
        ADD_FAILURE() << "sound " << n << " is used in code but not in assets/sounds.json";
}

// A kind that shows the labelled fallback box is a kind whose picture is missing: one that draws
// itself, or is never visible, needs none.
TEST(AssetsLint, EveryKindThatShowsItsPictureHasOne) {
    test::TestGame g;
    std::string err;
    ASSERT_TRUE(g.game().loadData(err)) << err;
    rt::Registry& r = g.game().kinds();
    int drawn = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const rt::KindDef& d = r.get(static_cast<rt::KindId>(i));
        if (d.isFamily || !d.make) continue;
        if (d.handlers.test(static_cast<size_t>(rt::Handler::Draw)) || !d.data.visible) continue;
        ++drawn;
        EXPECT_NE(g.game().spriteFor(d), rt::kNoSprite)
            << d.name << " would draw the labelled fallback picture";
    }
    EXPECT_GT(drawn, 200) << "the kinds that draw their own picture";
}

// The list of kinds still to come holds only kinds that are not registered, and every touch entry
// that waits names one of them.
TEST(AssetsLint, KindsStillToComeAreNotRegisteredAndOnlyTheyWait) {
    test::TestGame g;
    std::string err;
    ASSERT_TRUE(g.game().loadData(err)) << err;
    rt::Registry& r = g.game().kinds();
    for (size_t i = 0; i < r.size(); ++i) {
        const std::string& n = r.get(static_cast<rt::KindId>(i)).name;
        EXPECT_FALSE(r.toCome(n)) << n << " is registered: move it from GAME_KINDS_TO_COME up to GAME_KINDS";
    }
    for (const std::string& entry : r.dormantTouches()) {
        std::string other = entry.substr(entry.find(" -> ") + 4);
        EXPECT_TRUE(r.toCome(other)) << entry;
    }
}

}  // namespace

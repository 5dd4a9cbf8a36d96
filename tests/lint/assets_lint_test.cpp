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
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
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
    for (const auto& n : missing) ADD_FAILURE() << "sound " << n << " is used in code but not in assets/sounds.json";
}

TEST(AssetsLint, KindDataAgreesAndPicturesAreCounted) {
    test::TestGame g;
    std::string err;
    ASSERT_TRUE(g.game().loadData(err)) << err;
    rt::Registry& r = g.game().kinds();
    int kinds = 0, fallback = 0;
    std::vector<std::string> names;
    for (size_t i = 0; i < r.size(); ++i) {
        const rt::KindDef& d = r.get(static_cast<rt::KindId>(i));
        if (d.isFamily) continue;
        ++kinds;
        if (g.game().spriteFor(d) == rt::kNoSprite) {
            ++fallback;
            names.push_back(d.name);
        }
    }
    std::printf("assets lint: %d of %d kinds draw the labelled fallback picture\n", fallback, kinds);
    for (const auto& n : names) std::printf("  no picture: %s\n", n.c_str());
    std::printf("assets lint: %zu touch entries wait for kinds not built yet\n", r.dormantTouches().size());
    SUCCEED();
}

}  // namespace

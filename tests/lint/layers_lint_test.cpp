// The source folders stand in layers: the runtime below the game, the game folders below the app,
// and inside the runtime every lower folder below `runtime`. An include that points the wrong way,
// or a ring of folders that include one another, is reported with the file and the include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string file;  // relative to src/
    std::string from;  // the folder that includes: "platform/gfx", "common", "play" ...
    std::string to;    // the folder included
    std::string line;
};

// "platform/gfx/window.hpp" -> "platform/gfx"; "play/shapes.hpp" -> "play".
std::string folderOf(const std::string& path) {
    auto first = path.find('/');
    if (first == std::string::npos) return "";
    if (path.compare(0, first, "platform") != 0) return path.substr(0, first);
    auto second = path.find('/', first + 1);
    return second == std::string::npos ? path.substr(0, first) : path.substr(0, second);
}

std::vector<Include> includes() {
    const fs::path src = fs::path(GAME_SOURCE_DIR) / "src";
    const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> out;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::string rel = fs::relative(e.path(), src).generic_string();
        std::ifstream in(e.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, quoted)) out.push_back({rel, folderOf(rel), folderOf(m[1]), line});
    }
    return out;
}

bool isPlatform(const std::string& folder) {
    return folder.rfind("platform", 0) == 0;
}

// Which includes a layer may hold: every include made from a folder the rule covers must reach a
// folder the rule allows.
struct LayerRule {
    const char* what;
    std::function<bool(const std::string& from)> covers;
    std::function<bool(const std::string& to)> allows;
};

const std::vector<LayerRule>& layerRules() {
    static const std::vector<LayerRule> rules{
        {"the runtime names no game folder", isPlatform, isPlatform},
        {"common stands under every game folder", [](const std::string& f) { return f == "common"; },
         [](const std::string& t) { return t == "common" || isPlatform(t); }},
        {"only the app includes the app", [](const std::string& f) { return f != "app"; },
         [](const std::string& t) { return t != "app"; }},
        // The window, the drawing, the physics and the other lower folders never reach up into the
        // runtime proper, which uses them all.
        {"no lower runtime folder includes the runtime",
         [](const std::string& f) { return isPlatform(f) && f != "platform/runtime"; },
         [](const std::string& t) { return t != "platform/runtime"; }},
        {"util stands at the bottom", [](const std::string& f) { return f == "platform/util"; },
         [](const std::string& t) { return t == "platform/util"; }},
    };
    return rules;
}

TEST(LayersLint, EveryIncludePointsDownTheLayers) {
    auto all = includes();
    ASSERT_GT(all.size(), 100u) << "the sources were not found under " << GAME_SOURCE_DIR;
    for (const LayerRule& rule : layerRules()) {
        std::vector<std::string> wrong;
        for (const Include& i : all)
            if (rule.covers(i.from) && !rule.allows(i.to)) wrong.push_back(i.file + ": " + i.line);
        EXPECT_TRUE(wrong.empty()) << rule.what << ", but:\n" << ::testing::PrintToString(wrong);
    }
}

// The rules catch what they are meant to: the old place of the window's input interface, and a
// game name in the runtime.
TEST(LayersLint, TheRulesRejectIncludesThatPointUp) {
    auto rejected = [](const std::string& from, const std::string& to) {
        for (const LayerRule& rule : layerRules())
            if (rule.covers(from) && !rule.allows(to)) return true;
        return false;
    };
    EXPECT_TRUE(rejected("platform/gfx", "platform/runtime"));
    EXPECT_TRUE(rejected("platform/runtime", "common"));
    EXPECT_TRUE(rejected("common", "effects"));
    EXPECT_TRUE(rejected("play", "app"));
    EXPECT_FALSE(rejected("platform/runtime", "platform/gfx"));
    EXPECT_FALSE(rejected("mechanisms", "common"));
    EXPECT_FALSE(rejected("app", "screens"));
}

TEST(LayersLint, NoFoldersIncludeOneAnotherInARing) {
    std::map<std::string, std::map<std::string, std::string>> edges;  // from -> to -> an example
    for (const Include& i : includes())
        if (i.from != i.to && !i.to.empty()) edges[i.from].emplace(i.to, i.file + ": " + i.line);
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const auto& [to, example] : edges[f]) {
            if (state[to] == 1) {
                std::string ring;
                for (auto it = std::find(path.begin(), path.end(), to); it != path.end(); ++it)
                    ring += *it + " -> ";
                ADD_FAILURE() << "folders in a ring: " << ring << to << " (" << example << ")";
            } else if (state[to] == 0) {
                visit(to);
            }
        }
        path.pop_back();
        state[f] = 2;
    };
    std::set<std::string> folders;
    for (const auto& [from, _] : edges) folders.insert(from);
    for (const std::string& f : folders)
        if (state[f] == 0) visit(f);
}

}  // namespace

#include "app/cli.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/util/files.hpp"

namespace app {

namespace {

// Longer than any run anyone would ask for (a day at 60 frames a second is five million), and far
// from where the frame counter would overflow.
constexpr long long kMaxFrames = 100'000'000;
// One line on stderr, whatever it quotes: a long argument is cut short.
constexpr size_t kMaxLine = 160;

int fail(std::string line) {
    if (line.size() > kMaxLine) line = line.substr(0, kMaxLine - 3) + "...";
    std::fprintf(stderr, "pushpull: %s\n", line.c_str());
    return 2;
}

std::string quoted(const std::string& s) {
    return "'" + (s.size() > 40 ? s.substr(0, 37) + "..." : s) + "'";
}

// The whole text as a whole number in [lo, hi]: "1.5", "1e3", "+2", " 7", "0x10" and overflow are
// refused, never truncated.
template <class T>
bool whole(const std::string& s, T lo, T hi, T& out) {
    T v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool windowSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    return x != std::string::npos && whole(s.substr(0, x), 160, 16384, w) &&
           whole(s.substr(x + 1), 120, 16384, h);
}

// The flags whose values are numbers, as given.
struct Numbers {
    std::string window, frames, seed, shotFrame;
};

std::optional<int> check(Options& o, const Numbers& n) {
    long long count = 0;
    if (!n.frames.empty()) {
        if (!whole(n.frames, 1LL, kMaxFrames, count))
            return fail("--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) + ", not " +
                        quoted(n.frames));
        o.frames = static_cast<int>(count);
    }
    if (!n.shotFrame.empty()) {
        if (!whole(n.shotFrame, 1LL, kMaxFrames, count))
            return fail("--screenshot-frame takes a whole number from 1 to " + std::to_string(kMaxFrames) +
                        ", not " + quoted(n.shotFrame));
        o.screenshotFrame = static_cast<int>(count);
    }
    if (!n.seed.empty()) {
        uint64_t seed = 0;
        if (!whole(n.seed, uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed))
            return fail("--seed takes a whole number from 0 to 18446744073709551615, not " + quoted(n.seed));
        o.seed = seed;
    }
    if (!n.window.empty() && !windowSize(n.window, o.windowW, o.windowH))
        return fail("--window takes WxH from 160x120 to 16384x16384, e.g. 1280x720 (got " + quoted(n.window) +
                    ")");
    if (!o.room.empty() && !o.roomFile.empty()) return fail("give --room or --room-file, not both");
    // Outputs are checked now, so a bad path fails at the start rather than after the whole run.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--screenshot", &o.screenshot}, {"--record", &o.record}, {"--dump-state", &o.dumpState}};
    for (const auto& [flag, path] : outputs) {
        std::string why;
        if (!path->empty() && !rt::canWriteFile(*path, why))
            return fail(std::string(flag) + ": cannot write " + quoted(*path) + " (" + why + ")");
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> parse(int argc, char** argv, Options& o) {
    CLI::App cli{"pushpull: push and pull the shapes into their bases", "pushpull"};
    cli.set_version_flag("--version", std::string("pushpull ") + GAME_VERSION);
    // Numbers are taken as text and read here, so every refusal is one short line naming the flag.
    Numbers n;
    struct Text {
        const char* flag;
        std::string* value;
    };
    const Text texts[] = {{"--room", &o.room},
                          {"--room-file", &o.roomFile},
                          {"--script", &o.script},
                          {"--save-dir", &o.saveDir},
                          {"--data-dir", &o.dataDir},
                          {"--dump-state", &o.dumpState},
                          {"--screenshot", &o.screenshot},
                          {"--window", &n.window},
                          {"--frames", &n.frames},
                          {"--seed", &n.seed},
                          {"--screenshot-frame", &n.shotFrame},
                          {"--record", &o.record},
                          {"--log", &o.logFile}};
    cli.add_option("--room", o.room, "start in this room instead of the first of rooms/order.json");
    cli.add_option("--room-file", o.roomFile,
                   "start in a room loaded from this file (a room being authored)");
    cli.add_flag("--headless", o.headless, "no window and no audio device");
    cli.add_option("--frames", n.frames, "stop after N frames (exit 0)");
    cli.add_option("--script", o.script, "scripted input (JSON); replaces the real input");
    cli.add_option("--seed", n.seed, "seed of the random generator (default: the clock; 1 headless)");
    cli.add_option("--save-dir", o.saveDir, "folder of SaveGame.sav (default: the XDG data folder)");
    cli.add_option("--data-dir", o.dataDir, "folder holding rooms/ and assets/");
    cli.add_option("--dump-state", o.dumpState, "write the game state as JSON at exit");
    cli.add_option("--screenshot", o.screenshot, "save a PNG of a frame");
    cli.add_option("--screenshot-frame", n.shotFrame, "the frame to save (default: the last)");
    cli.add_flag("--fullscreen", o.fullscreen, "start fullscreen");
    cli.add_option("--window", n.window, "window size WxH");
    cli.add_option("--record", o.record, "write this run's input as a script")->group("Development");
    cli.add_flag("--fake-network", o.fakeNetwork, "pretend to be online, with scripted answers")
        ->group("Development");
    cli.add_option("--log", o.logFile, "write log lines to this file")->group("Development");
    cli.add_flag("--collision-report", o.collisionReport, "print every colliding pair of kinds and why")
        ->group("Development");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }
    for (const Text& t : texts)
        if (cli.count(t.flag) > 0 && t.value->empty()) return fail(std::string(t.flag) + " needs a value");
    return check(o, n);
}

}  // namespace app

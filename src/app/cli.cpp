#include "app/cli.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {

std::optional<int> parse(int argc, char** argv, Options& o) {
    CLI::App cli{"pushpull: push and pull the shapes into their bases", "pushpull"};
    cli.set_version_flag("--version", std::string("pushpull ") + GAME_VERSION);
    std::string window;
    cli.add_option("--room", o.room, "start in this room instead of the first of rooms/order.json");
    cli.add_option("--room-file", o.roomFile, "start in a room loaded from this file (a room being authored)");
    cli.add_flag("--headless", o.headless, "no window and no audio device");
    cli.add_option("--frames", o.frames, "stop after N frames (exit 0)")->check(CLI::PositiveNumber);
    cli.add_option("--script", o.script, "scripted input (JSON); replaces the real input");
    cli.add_option("--seed", o.seed, "seed of the random generator (default: the clock; 1 headless)");
    cli.add_option("--save-dir", o.saveDir, "folder of SaveGame.sav (default: the XDG data folder)");
    cli.add_option("--data-dir", o.dataDir, "folder holding rooms/ and assets/");
    cli.add_option("--dump-state", o.dumpState, "write the game state as JSON at exit");
    cli.add_option("--screenshot", o.screenshot, "save a PNG of a frame");
    cli.add_option("--screenshot-frame", o.screenshotFrame, "the frame to save (default: the last)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--fullscreen", o.fullscreen, "start fullscreen");
    cli.add_option("--window", window, "window size WxH");
    cli.add_option("--record", o.record, "write this run's input as a script")->group("Development");
    cli.add_flag("--fake-network", o.fakeNetwork, "pretend to be online, with scripted answers")->group("Development");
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
        std::fprintf(stderr, "pushpull: %s\n", e.what());
        return 2;
    }
    if (!window.empty()) {
        int w = 0, h = 0;
        char extra = 0;
        if (std::sscanf(window.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 160 || h < 120 || w > 16384 ||
            h > 16384) {
            std::fprintf(stderr, "pushpull: --window takes WxH, e.g. 1280x720 (got '%s')\n", window.c_str());
            return 2;
        }
        o.windowW = w;
        o.windowH = h;
    }
    if (!o.room.empty() && !o.roomFile.empty()) {
        std::fprintf(stderr, "pushpull: give --room or --room-file, not both\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace app

#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The command line of `pushpull`: a contract that tests and outside checks rely on.
struct Options {
    std::string room;
    std::string roomFile;
    bool headless = false;
    std::optional<int> frames;
    std::string script;
    std::optional<uint64_t> seed;
    std::string saveDir;
    std::string dataDir;
    std::string dumpState;
    std::string screenshot;
    std::optional<int> screenshotFrame;
    bool fullscreen = false;
    int windowW = 1024, windowH = 768;
    // Development flags, outside the contract.
    std::string record;
    bool fakeNetwork = false;
    std::string logFile;
    bool collisionReport = false;
};

// Parses argv. Returns an exit code to stop with (0 for --help and --version, 2 for bad
// arguments, after one line on stderr), or nothing to go on.
std::optional<int> parse(int argc, char** argv, Options& out);

}  // namespace app

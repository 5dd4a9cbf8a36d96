#pragma once
// The headless test harness: a whole game on the null backends, a temporary save folder and a
// fixed seed; rooms from rooms/ or made in code; scripted input by frame; inspection of
// instances, game-wide variables, the save file and the logs of sounds, draws and effects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/globals.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"
#include "platform/runtime/script.hpp"

namespace test {

class RoomBuilder {
public:
    explicit RoomBuilder(std::string name);
    RoomBuilder& gravity(double x, double y);
    RoomBuilder& speed(int fps);
    RoomBuilder& size(int w, int h);
    RoomBuilder& view(double x, double y, double w, double h);
    // Places an instance; start values follow with set() on the last one placed.
    RoomBuilder& place(std::string kind, double x, double y, double rotation = 0);
    RoomBuilder& set(std::string field, nlohmann::json value);
    const rt::RoomDef& def() const { return def_; }

private:
    rt::RoomDef def_;
    int nextId_ = 1;
};

struct Options {
    uint64_t seed = 1;
    bool fakeNetwork = true;
    // Extra kinds for one test file's fixtures, registered after the game's own.
    std::function<void(rt::Registry&)> kinds;
    bool drawing = true;
};

class TestGame {
public:
    explicit TestGame(Options opts = {});
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    TestGame& room(std::string_view name);         // from rooms/
    TestGame& room(const RoomBuilder& b);          // an inline fixture room
    TestGame& saveFile(std::string_view iniText);  // seeds SaveGame.sav before the game reads it
    void run(int frames);
    bool runUntil(const std::function<bool()>& done, int maxFrames);  // false on timeout
    rt::Script& script() { return script_; }

    int count(std::string_view kind);
    rt::KindRef kindOf(std::string_view kind);
    rt::Instance* first(std::string_view kind);
    template <class T>
    T& the(std::string_view kind) {
        EXPECT_EQ(count(kind), 1) << "expected exactly one " << kind;
        rt::Instance* i = first(kind);
        if (!i) throw std::runtime_error("no instance of " + std::string(kind));
        return i->as<T>();
    }
    game::Globals& globals() { return static_cast<game::Globals&>(game_->globals()); }
    double saveReal(const std::string& section, const std::string& key, double def);
    std::string saveText(const std::string& section, const std::string& key, const std::string& def);
    const rt::AudioLog& sounds() { return game_->audio().log(); }
    rt::DrawLog& draws() { return game_->draw().log(); }
    const rt::OneShotLog& effects();
    // Every impulse given to a body since the game began, with the frame it came in.
    const std::vector<rt::Physics::ImpulseRecord>& impulses() { return game_->physics().impulseLog(); }
    std::string_view roomName() { return game_->roomName(); }
    int frame() { return game_->frame(); }
    const std::vector<std::string>& debugLog() { return game_->logLines(); }
    rt::Game& game() { return *game_; }
    const std::string& saveDir() const { return saveDir_; }
    // The error of the last room() call that failed (empty when it loaded).
    const std::string& error() const { return error_; }

private:
    void startWith(const rt::RoomDef* def, std::string_view name);
    Options opts_;
    std::string saveDir_;
    std::unique_ptr<rt::Game> game_;
    rt::Script script_;
    std::string error_;
    bool started_ = false;
};

// The data folder the build copies next to the executable.
std::string dataDir();
// Every room file of the data folder (rooms/ and rooms/dev/), sorted.
std::vector<std::string> allRoomFiles();

}  // namespace test

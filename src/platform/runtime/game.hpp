#pragma once
// One game: the kinds, the current room's instances, the devices and the frame loop. Game code
// reaches the current game through rt::game() and the free functions below it.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/fluid/fluid.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/render_backend.hpp"
#include "platform/gfx/sprites.hpp"
#include "platform/ini/save_store.hpp"
#include "platform/particles/particles.hpp"
#include "platform/physics/physics.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/kind_decl.hpp"
#include "platform/runtime/room.hpp"
#include "platform/runtime/services.hpp"
#include "platform/runtime/value.hpp"
#include "platform/runtime/world.hpp"
#include "platform/util/rng.hpp"

namespace rt {

class OneShotEffects;

// The game-wide variables: a typed struct that the game defines; the runtime resets it at game
// start and names every field for the state dump.
class GlobalsBase {
public:
    virtual ~GlobalsBase() = default;
    virtual void reset() = 0;
    virtual void visit(const std::function<void(std::string_view, const Value&)>& f) const = 0;
};

struct GameOptions {
    std::string dataDir = ".";
    std::string saveDir;  // empty: in-memory store
    uint64_t seed = 1;
    bool randomSeed = false;                      // reseed from the clock (windowed play without --seed)
    std::function<void(const std::string&)> log;  // default: stderr
};

// C++ code a room runs once its placed instances stand, before their room-start handlers.
using RoomStartCode = std::function<void()>;
using Path = std::vector<Vec2>;

class Game {
public:
    Game(GameOptions opts, std::unique_ptr<GlobalsBase> globals, std::unique_ptr<RenderBackend> backend,
         std::unique_ptr<Audio> audio, std::unique_ptr<Services> services);
    // With a backend that something else owns (a window's).
    Game(GameOptions opts, std::unique_ptr<GlobalsBase> globals, RenderBackend& backend,
         std::unique_ptr<Audio> audio, std::unique_ptr<Services> services);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads the data (sprites, kinds, sounds, paths, room order), checks the kinds and enters the
    // first room. False with a message naming the file on any broken data or an unknown room.
    bool start(const std::string& firstRoom, std::string& error);
    // Enters a room given as data instead of by name (tests, --room-file).
    bool startWith(const RoomDef& room, std::string& error);
    bool loadData(std::string& error);
    // One frame: phases 0 to 13.
    void step();
    int frame() const { return frame_; }
    bool ended() const { return ended_; }
    // A fresh seed for one stream of random numbers: from the clock in windowed play, else drawn
    // from the seeded stream itself, so tests and replays stay exact.
    void randomize(RngStream s);
    // Every stream afresh.
    void randomize();

    // Room changes take effect at the end of the frame; the last request wins, a game end over all.
    void goTo(std::string_view room);
    void gotoNext();
    void gotoPrev();
    void restart();
    void endGame();
    const std::string& roomName() const { return room_.name; }
    const RoomDef& room() const { return room_; }
    int roomSpeed() const { return roomSpeed_; }
    // The room's background: a picture by number (-1 none) at a scale, over an optional colour fill.
    // Start code and controllers change it; a restart brings back what the room data says.
    void setBackground(int picture, double scale) {
        room_.bgPicture = picture;
        room_.bgScale = scale;
    }
    void setBackgroundFill(bool fill, Colour c) {
        room_.bgFill = fill;
        room_.bgColour = c;
    }
    void setRoomSpeed(int fps);
    // A room has at most one piece of start code: a second one for the same room is a mistake in the
    // game's wiring, refused at once rather than silently replacing the first.
    void addRoomStartCode(std::string room, RoomStartCode code) {
        if (!roomStartCode_.emplace(room, std::move(code)).second)
            throw std::logic_error("room '" + room + "' already has start code");
    }
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    Registry& kinds() { return kinds_; }
    World& world() { return world_; }
    Physics& physics() { return physics_; }
    ParticleWorld& particles() { return *particles_; }
    Fluid& fluid() { return *fluid_; }
    OneShotEffects& effects() { return *effects_; }
    Draw& draw() { return *draw_; }
    RenderBackend& backend() { return *backend_; }
    SpriteSet& sprites() { return sprites_; }
    Audio& audio() { return *audio_; }
    SaveStore& save() { return *save_; }
    Input& input() { return input_; }
    Rng& rng(RngStream s = RngStream::play) { return rngs_[static_cast<size_t>(s)]; }
    Services& services() { return *services_; }
    GlobalsBase& globals() { return *globals_; }
    RoomSet& rooms() { return rooms_; }
    const Path* path(const std::string& name) const;
    void addPath(std::string name, Path p) { paths_[std::move(name)] = std::move(p); }
    void log(const std::string& line);
    const std::vector<std::string>& logLines() const { return logLines_; }
    // Kinds whose picture is missing (they draw the labelled fallback).
    const std::vector<std::string>& fallbackKinds() const { return fallbackKinds_; }
    SpriteId spriteFor(const KindDef& def);

    static Game* current();

private:
    friend class World;
    static void makeCurrent(Game* g);
    bool loadPaths(std::string& error);
    void followPath(Instance& i);
    bool enterRoom(const RoomDef& def, std::string& error);
    void leaveRoom();
    bool applyStartValue(Instance& inst, const PlacedInstance& pi, const std::string& name,
                         const nlohmann::json& v, std::string& error);
    void applyPendingRoomChange();
    void phaseTimers();
    void phaseInput();
    void phaseMotion();
    void phasePhysics();
    void phaseTouch();
    void phaseView();
    void phaseDraw();
    std::vector<Instance*> snapshot(Handler h) const;
    std::vector<Instance*> hits(Handler h, Vec2 p) const;
    void dispatchTouch(Instance& a, Instance& b);

    GameOptions opts_;
    std::unique_ptr<GlobalsBase> globals_;
    std::unique_ptr<RenderBackend> ownedBackend_;
    RenderBackend* backend_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Services> services_;
    Registry kinds_;
    SpriteSet sprites_;
    std::unique_ptr<SoundBank> sounds_;
    Physics physics_;
    std::unique_ptr<ParticleWorld> particles_;
    std::unique_ptr<Fluid> fluid_;
    std::unique_ptr<OneShotEffects> effects_;
    std::unique_ptr<Draw> draw_;
    std::unique_ptr<SaveStore> save_;
    Input input_;
    std::array<Rng, kRngStreams> rngs_;
    RoomSet rooms_;
    World world_;
    RoomDef room_;
    RoomDef roomData_;  // the room as loaded, for a restart
    std::map<std::string, RoomStartCode> roomStartCode_;
    std::map<std::string, Path> paths_;
    std::vector<std::string> logLines_;
    std::vector<std::string> fallbackKinds_;
    std::vector<SpriteId> kindSprites_;
    int frame_ = 0;
    int roomSpeed_ = 60;
    bool ended_ = false;
    bool firstRoom_ = true;
    bool dataLoaded_ = false;
    bool drawing_ = true;
    enum class Pending { None, GoTo, Restart, End };
    Pending pending_ = Pending::None;
    std::string pendingRoom_;
    Game* previous_ = nullptr;
};

// The current game and its parts, for game code.
Game& game();
inline World& world() {
    return game().world();
}
inline Input& input() {
    return game().input();
}
inline Draw& draw() {
    return game().draw();
}
inline Physics& physics() {
    return game().physics();
}
inline ParticleWorld& particles() {
    return game().particles();
}
inline Fluid& fluid() {
    return game().fluid();
}
inline Rng& rng(RngStream s = RngStream::play) {
    return game().rng(s);
}
inline Audio& audio() {
    return game().audio();
}
inline SaveStore& save() {
    return game().save();
}
inline Instance& create(KindRef k, double x, double y) {
    return world().create(k, x, y);
}
inline bool exists(KindRef k) {
    return world().exists(k);
}
inline int count(KindRef k) {
    return world().count(k);
}
inline Instance* first(KindRef k) {
    return world().first(k);
}
inline void with(KindRef k, const std::function<void(Instance&)>& f) {
    world().each(k, f);
}
void sendUser(Instance& inst, int n);

}  // namespace rt

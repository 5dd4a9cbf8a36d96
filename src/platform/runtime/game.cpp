/*
 * Builds a game's devices and wires them together, starts it in a room and keeps the pointer to
 * the current game that the free functions read. Constructing a Game makes it current and
 * remembers the one before, which the destructor brings back. start loads the data, finds the room
 * by name and passes it to startWith, which resets the globals, opens the save and enters the
 * room. The remaining methods serve the running game with logging, sprite lookup, reseeding and
 * room speed.
 */
#include "platform/runtime/game.hpp"

#include <cstdio>

#include "platform/audio/sound_bank.hpp"
#include "platform/particles/one_shot.hpp"

namespace rt {

namespace {
Game* g_current = nullptr;
}  // namespace

Game* Game::current() {
    return g_current;
}

void Game::makeCurrent(Game* g) {
    g_current = g;
}

Game& game() {
    if (!g_current) throw std::logic_error("no current game");
    return *g_current;
}

void sendUser(Instance& inst, int n) {
    if (!inst.active || inst.removed) return;
    World::HandlerCall call(game().world(), &inst);
    inst.onUser(n);
}

Game::Game(GameOptions opts, std::unique_ptr<GlobalsBase> globals, std::unique_ptr<RenderBackend> backend,
           std::unique_ptr<Audio> audio, std::unique_ptr<Services> services)
    : Game(std::move(opts), std::move(globals), *backend, std::move(audio), std::move(services)) {
    // The other constructor has already stored the backend's address; moving the unique_ptr leaves
    // the object where it is, so backend_ still points to it.
    ownedBackend_ = std::move(backend);
}

Game::Game(GameOptions opts, std::unique_ptr<GlobalsBase> globals, RenderBackend& backend,
           std::unique_ptr<Audio> audio, std::unique_ptr<Services> services)
    : opts_(std::move(opts)),
      globals_(std::move(globals)),
      backend_(&backend),
      audio_(std::move(audio)),
      services_(std::move(services)),
      world_(*this) {
    previous_ = g_current;
    g_current = this;
    for (size_t i = 0; i < kRngStreams; ++i) {
        if (opts_.randomSeed)
            rngs_[i].randomize();
        else
            rngs_[i].reseed(opts_.seed, i);
    }
    draw_ = std::make_unique<Draw>(*backend_, sprites_);
    particles_ = std::make_unique<ParticleWorld>(rng(RngStream::effects));
    // The callbacks capture this, which holds because a Game can be neither copied nor moved.
    particles_->setLog([this](const std::string& l) { log(l); });
    particles_->setOrderSource([this] { return world_.takeOrder(); });
    particles_->setFrameCounter(
        [this](SpriteId id) { return id == kNoSprite ? 1 : sprites_.get(id).frames; });
    fluid_ = std::make_unique<Fluid>(physics_);
    effects_ = std::make_unique<OneShotEffects>(*particles_);
    effects_->setClock([this] { return frame_; });
    save_ = std::make_unique<SaveStore>(opts_.saveDir, [this](const std::string& l) { log(l); });
    rooms_.setDataDir(opts_.dataDir);
    physics_.setCollisionMatrix([this](int a, int b) { return kinds_.collides(a, b); });
}

Game::~Game() {
    // Clearing comes before the pointer is handed back, so code that it runs can still reach this
    // game through game() if it is the current one.
    world_.clear(true);
    particles_->clear();
    // A game that was made current since then keeps its place.
    if (g_current == this) g_current = previous_;
}

void Game::log(const std::string& line) {
    logLines_.push_back(line);
    if (opts_.log)
        opts_.log(line);
    else
        std::fprintf(stderr, "pushpull: %s\n", line.c_str());
}

SpriteId Game::spriteFor(const KindDef& def) {
    // -2 marks a kind not looked up yet, while kNoSprite is a finished search, so a missing
    // picture is not searched for on each call. A change in the number of kinds empties the cache.
    if (kindSprites_.size() != kinds_.size()) kindSprites_.assign(kinds_.size(), -2);
    SpriteId& s = kindSprites_[static_cast<size_t>(def.id)];
    if (s == -2) {
        // A kind "ball" that names no sprite gets "spr_ball".
        std::string name = def.data.sprite.empty() ? "spr_" + def.name : def.data.sprite;
        s = sprites_.find(name);
        if (s == kNoSprite && !def.isFamily) fallbackKinds_.push_back(def.name);
    }
    return s;
}
bool Game::start(const std::string& firstRoom, std::string& error) {
    // The room order must be loaded before known can be asked. The second loadData, in startWith,
    // returns at once.
    if (!loadData(error)) return false;
    if (!rooms_.known(firstRoom)) {
        error = "room '" + firstRoom + "' is not in rooms/order.json";
        return false;
    }
    auto def = rooms_.get(firstRoom, error);
    if (!def) return false;
    return startWith(*def, error);
}

bool Game::startWith(const RoomDef& room, std::string& error) {
    if (!loadData(error)) return false;
    // The globals are reset before the room is entered, so its instances start from fresh values.
    globals_->reset();
    // Read the save file now, so a damaged one is set aside and reported before play begins.
    save_->open().close();
    firstRoom_ = true;
    bool ok = enterRoom(room, error);
    // The flag drops even when entering failed.
    firstRoom_ = false;
    return ok;
}

void Game::randomize() {
    for (size_t i = 0; i < kRngStreams; ++i) randomize(static_cast<RngStream>(i));
}

void Game::randomize(RngStream s) {
    Rng& r = rng(s);
    if (opts_.randomSeed)
        r.randomize();
    else
        r.reseed((static_cast<uint64_t>(r.next()) << 32) | r.next());
}

void Game::setRoomSpeed(int fps) {
    // Zero or less leaves the old speed in force.
    if (fps <= 0) return;
    roomSpeed_ = fps;
    physics_.setRoomSpeed(fps);  // the step is one frame long
}

}  // namespace rt

/*
 * Builds a whole game on null drawing and audio, steps it frame by frame and lets tests look
 * inside it. The constructor makes the save folder, wires the services and registers the kinds,
 * all before a room can start. Both room() overloads go through startWith(), which starts the game
 * the first time and switches rooms after that. Time then moves through run(), which feeds the
 * script to the input before each step; runUntil() builds on it.
 */
#include "support/harness.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/register.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/gfx/null_backend.hpp"
#include "platform/particles/one_shot.hpp"

namespace test {

std::string dataDir() {
    return GAME_TEST_DATA_DIR;
}

std::vector<std::string> allRoomFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    for (const char* sub : {"rooms", "rooms/dev"}) {
        fs::path dir = fs::path(dataDir()) / sub;
        if (!fs::exists(dir)) continue;
        // The iterator does not descend, so rooms/dev needs its own entry in the list above and
        // rooms/replays stays out.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".json" && e.path().filename() != "order.json")
                out.push_back(e.path());
    }
    // Directory order is unspecified; sorting keeps the order of parameterized tests stable.
    std::sort(out.begin(), out.end());
    return out;
}

RoomBuilder::RoomBuilder(std::string name) {
    def_.name = name;
    def_.file = "(room made in code: " + name + ")";
}
RoomBuilder& RoomBuilder::gravity(double x, double y) {
    def_.gravity = {x, y};
    return *this;
}
RoomBuilder& RoomBuilder::speed(int fps) {
    def_.speed = fps;
    return *this;
}
RoomBuilder& RoomBuilder::size(int w, int h) {
    def_.width = w;
    def_.height = h;
    return *this;
}
RoomBuilder& RoomBuilder::view(double x, double y, double w, double h) {
    // Takes a corner and a size but stores two corners: view(100, 50, 1024, 768) becomes {100, 50,
    // 1124, 818}.
    def_.view = {x, y, x + w, y + h};
    return *this;
}
RoomBuilder& RoomBuilder::place(std::string kind, double x, double y, double rotation) {
    rt::PlacedInstance p;
    p.id = nextId_++;
    p.kind = std::move(kind);
    p.x = x;
    p.y = y;
    p.rotation = rotation;
    def_.instances.push_back(std::move(p));
    return *this;
}
RoomBuilder& RoomBuilder::set(std::string field, nlohmann::json value) {
    if (def_.instances.empty()) throw std::logic_error("RoomBuilder::set before any place()");
    // Appends without looking for an earlier entry, so setting a field twice leaves both, in call
    // order.
    def_.instances.back().properties.emplace_back(std::move(field), std::move(value));
    return *this;
}

TestGame::TestGame(Options opts) : opts_(std::move(opts)) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pushpull-test-XXXXXX").string();
    // mkdtemp writes the unique name over the six X's in place, so the path is taken from tmpl
    // only afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary save folder");
    saveDir_ = tmpl;
    rt::GameOptions go;
    go.dataDir = dataDir();
    go.saveDir = saveDir_;
    go.seed = opts_.seed;
    go.log = [](const std::string&) {};  // kept in the game's log lines, not printed
    std::unique_ptr<rt::Services> services =
        opts_.fakeNetwork ? std::make_unique<rt::FakeServices>() : std::make_unique<rt::Services>();
    services->setLogSink([](const std::string&) {});
    game_ =
        std::make_unique<rt::Game>(go, std::make_unique<game::Globals>(), std::make_unique<rt::NullBackend>(),
                                   std::make_unique<rt::NullAudio>(), std::move(services));
    game::registerKinds(game_->kinds());
    if (opts_.kinds) opts_.kinds(game_->kinds());
    game::registerRoomStartCode(*game_);
    game_->setDrawing(opts_.drawing);
    rt::Game* gp = game_.get();
    game_->physics().setImpulseLog(true, [gp] { return gp->frame(); });
}

TestGame::~TestGame() {
    // The game goes first, so nothing in it still uses the folder when that is removed. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
}

void TestGame::startWith(const rt::RoomDef* def, std::string_view name) {
    error_.clear();
    bool ok;
    if (started_) {
        // A second room: go there the way the game does, at the end of a frame.
        if (def) game_->rooms().add(*def);
        // goTo() takes only a name, so a room made in code has to be added first. The switch uses
        // up one frame, stepped here without applying the script.
        game_->goTo(def ? def->name : std::string(name));
        game_->step();
        ok = true;
    } else {
        ok = def ? game_->startWith(*def, error_) : game_->start(std::string(name), error_);
        // Stays false after a failed start, so the next room() call tries a first start again.
        started_ = ok;
    }
    if (!ok) ADD_FAILURE() << "room did not load: " << error_;
}

TestGame& TestGame::room(std::string_view name) {
    startWith(nullptr, name);
    return *this;
}

TestGame& TestGame::room(const RoomBuilder& b) {
    startWith(&b.def(), b.def().name);
    return *this;
}

TestGame& TestGame::saveFile(std::string_view iniText) {
    std::ofstream(saveDir_ + "/SaveGame.sav", std::ios::binary) << iniText;
    // The temporary stream above closes at the end of its statement, so the text is on disk before
    // this reads it.
    game_->save().reload();
    return *this;
}

void TestGame::run(int frames) {
    for (int k = 0; k < frames && !game_->ended(); ++k) {
        // Events are matched to the frame about to be stepped: with frame() at 10, a tap scripted
        // for 11 goes in now. Script new input at frame() + 1 or later.
        script_.apply(game_->frame() + 1, game_->input());
        game_->step();
    }
}

bool TestGame::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int k = 0; k < maxFrames; ++k) {
        if (done()) return true;
        if (game_->ended()) return false;
        run(1);
    }
    // Looks once more after the last frame: a limit of 40 steps at most 40 frames but checks up to
    // 41 times, and a limit of 0 checks once.
    return done();
}

// A test that names a kind the game does not have fails here, instead of counting nothing.
rt::KindRef TestGame::kindOf(std::string_view kind) {
    rt::KindRef k(game_->kinds().find(kind));
    // A name that toCome() accepts passes without a failure, though it has no id yet.
    if (k.id == rt::kNoKind && !game_->kinds().toCome(kind))
        ADD_FAILURE() << "no kind named '" << kind << "'";
    return k;
}
int TestGame::count(std::string_view kind) {
    return game_->world().count(kindOf(kind));
}
rt::Instance* TestGame::first(std::string_view kind) {
    return game_->world().first(kindOf(kind));
}

double TestGame::saveReal(const std::string& section, const std::string& key, double def) {
    auto s = game_->save().open();
    return s.readReal(section, key, def);
}

std::string TestGame::saveText(const std::string& section, const std::string& key, const std::string& def) {
    auto s = game_->save().open();
    return s.readText(section, key, def);
}

const rt::OneShotLog& TestGame::effects() {
    return game_->effects().log();
}

}  // namespace test

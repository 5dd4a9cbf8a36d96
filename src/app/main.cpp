// pushpull: the executable. Parses the command line, checks the data before any window opens,
// runs the frame loop (paced in a window, as fast as possible headless) and writes the state dump.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/cli.hpp"
#include "app/register.hpp"
#include "app/run.hpp"
#include "common/globals.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/audio/sdl_mixer_audio.hpp"
#include "platform/gfx/null_backend.hpp"
#include "platform/gfx/sdl_backend.hpp"
#include "platform/ini/save_store.hpp"
#include "platform/runtime/script.hpp"
#include "platform/util/files.hpp"

namespace fs = std::filesystem;

namespace app {

// One line on stderr, however long what it quotes (a value from a data file, a path).
static void fail(std::string msg) {
    constexpr size_t kMaxLine = 240;
    if (msg.size() > kMaxLine) msg = msg.substr(0, kMaxLine - 3) + "...";
    std::replace(msg.begin(), msg.end(), '\n', ' ');
    std::fprintf(stderr, "pushpull: %s\n", msg.c_str());
}

static bool hasData(const fs::path& dir) {
    return fs::exists(dir / "rooms" / "order.json");
}

// The data folder: --data-dir, else next to the executable, else the installed one.
static std::string findDataDir(const Options& o, std::string& error) {
    if (!o.dataDir.empty()) {
        if (!hasData(o.dataDir)) {
            error = "data folder '" + o.dataDir + "' has no rooms/order.json";
            return {};
        }
        return o.dataDir;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && hasData(exe.parent_path())) return exe.parent_path().string();
    if (hasData(GAME_INSTALLED_DATA_DIR)) return GAME_INSTALLED_DATA_DIR;
    error = "no game data found next to the executable or in " + std::string(GAME_INSTALLED_DATA_DIR) +
            " (use --data-dir)";
    return {};
}

bool writeDump(rt::Game& g, const std::string& path, std::string& error) {
    // Keys stay in the order the contract lists them.
    using json = nlohmann::ordered_json;
    json d;
    d["room"] = g.roomName();
    d["frame"] = g.frame();
    const rt::ViewState& v = g.world().view0();
    d["view"] = json::array({v.pos.x, v.pos.y, v.size.x, v.size.y});
    json globals = json::object();
    g.globals().visit([&](std::string_view n, const rt::Value& val) {
        if (val.isText())
            globals[std::string(n)] = val.text();
        else
            globals[std::string(n)] = val.number();
    });
    d["globals"] = globals;
    json inst = json::array();
    for (const rt::Instance* i : g.world().ordered()) {
        if (i->removed) continue;
        rt::Box b = i->bbox();
        inst.push_back({{"kind", i->kind->name},
                        {"id", i->order},
                        {"x", i->x},
                        {"y", i->y},
                        {"active", i->active},
                        {"visible", i->visible},
                        {"depth", i->depth},
                        {"bbox", json::array({b.l, b.t, b.r, b.b})}});
    }
    d["instances"] = inst;
    json sounds = json::array();
    for (const auto& e : g.audio().log().entries())
        if (e.action == rt::AudioAction::Play) sounds.push_back(json::array({e.frame, e.sound}));
    d["sounds_played"] = sounds;
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot write the state dump " + path;
        return false;
    }
    f << d.dump(1) << "\n";
    return true;
}

static bool savePng(rt::RenderBackend& backend, const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend.readPixels(rgba, w, h) || w <= 0 || h <= 0) {
        error = "cannot read the picture for the screenshot";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot make the screenshot surface: ") + SDL_GetError();
        return false;
    }
    // A window reads back at its own size: the picture is always saved at the logical 1024 x 768.
    if (w != 1024 || h != 768) {
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA32);
        if (scaled) {
            SDL_BlitScaled(s, nullptr, scaled, nullptr);
            SDL_FreeSurface(s);
            s = scaled;
        }
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = "cannot write the screenshot " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

static void collisionReport(rt::Registry& r) {
    for (size_t a = 0; a < r.size(); ++a)
        for (size_t b = a; b < r.size(); ++b) {
            const rt::KindDef& ka = r.get(static_cast<rt::KindId>(a));
            const rt::KindDef& kb = r.get(static_cast<rt::KindId>(b));
            if (ka.isFamily || kb.isFamily) continue;
            int ga = ka.data.body.group, gb = kb.data.body.group;
            bool hasBodies = ka.data.hasBody && kb.data.hasBody;
            if (hasBodies && ga == gb && ga > 0)
                std::printf("%s - %s: shared collision group %d\n", ka.name.c_str(), kb.name.c_str(), ga);
            else if (hasBodies && ga == gb && ga < 0)
                continue;
            else if (r.collides(ka.id, kb.id))
                std::printf("%s - %s: touch table\n", ka.name.c_str(), kb.name.c_str());
        }
}

int run(const Options& o) {
    std::string error;
    std::string dataDir = findDataDir(o, error);
    if (dataDir.empty()) {
        fail(error);
        return 2;
    }
    rt::Script script;
    bool scripted = !o.script.empty();
    if (scripted) {
        std::string text, why;
        if (!rt::readTextFile(o.script, text, &why)) {
            fail("cannot read the script " + o.script + " (" + why + ")");
            return 2;
        }
        auto s = rt::Script::parse(text, o.script, error);
        if (!s) {
            fail(error);
            return 2;
        }
        script = *s;
    }
    std::unique_ptr<std::ofstream> logFile;
    if (!o.logFile.empty()) {
        logFile = std::make_unique<std::ofstream>(o.logFile, std::ios::app);
        if (!*logFile) {
            fail("cannot write the log file " + o.logFile);
            return 2;
        }
    }
    auto logLine = [&](const std::string& line) {
        if (logFile)
            *logFile << line << "\n" << std::flush;
        else
            std::fprintf(stderr, "pushpull: %s\n", line.c_str());
    };

    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        fail(std::string("cannot start SDL: ") + SDL_GetError());
        return 2;
    }
    rt::GameOptions go;
    go.dataDir = dataDir;
    go.saveDir = o.saveDir.empty() ? rt::SaveStore::defaultFolder() : o.saveDir;
    go.log = logLine;
    uint64_t seed = 1;
    if (o.seed)
        seed = *o.seed;
    else if (script.seed)
        seed = *script.seed;
    go.seed = seed;
    go.randomSeed = !o.seed && !script.seed && !o.headless;

    Device device;
    if (!openDevice(o, device, logLine, error)) {
        fail(error);
        return 2;
    }
    std::unique_ptr<rt::Services> services;
    if (o.fakeNetwork) {
        // A friendly network to play the reward paths against: surveys offered and completed.
        auto fake = std::make_unique<rt::FakeServices>();
        fake->fake().answersOnItsOwn = true;
        services = std::move(fake);
    } else {
        services = std::make_unique<rt::Services>();
    }
    services->setLogSink(logLine);
    int code = 0;
    {
        rt::Game g(go, std::make_unique<game::Globals>(), device.renderer(), std::move(device.audio),
                   std::move(services));
        game::registerKinds(g.kinds());
        game::registerRoomStartCode(g);
        // Every room of the order is read once now, so a misspelt kind in any of them stops the start.
        bool ok = g.loadData(error);
        if (ok) {
            error =
                g.rooms().checkAll([&](const std::string& k) { return g.kinds().find(k) != rt::kNoKind; });
            ok = error.empty();
        }
        if (!ok) {
        } else if (!o.roomFile.empty()) {
            auto def = g.rooms().loadFile(o.roomFile, error);
            ok = def && g.startWith(*def, error);
        } else {
            {
                std::string first = o.room.empty() ? g.rooms().order().front() : o.room;
                ok = g.start(first, error);
            }
        }
        if (!ok) {
            fail(error);
            closeDevice(device);
            return 2;
        }
        if (o.collisionReport) collisionReport(g.kinds());
        int shotFrame = o.screenshotFrame.value_or(o.frames.value_or(0));
        auto afterFrame = [&]() {
            if (!o.screenshot.empty() && g.frame() == shotFrame) {
                std::string err;
                if (!savePng(g.backend(), o.screenshot, err)) logLine(err);
            }
        };
        rt::Script recording;
        recording.seed = seed;
        auto record = [&]() {
            // What the finger and the back key did this frame, in the script format.
            const rt::Input& in = g.input();
            int f = g.frame();
            rt::Vec2 p = in.touchScreen();
            if (in.pressed())
                recording.press(f, p);
            else if (in.held())
                recording.hold(f, p, f);
            if (in.released()) recording.release(f, p);
            if (in.backPressed()) recording.back(f);
            recording.frames = f;
        };
        auto stepOnce = [&]() {
            if (scripted) script.apply(g.frame() + 1, g.input());
            g.step();
            if (!o.record.empty()) record();
            afterFrame();
        };
        // A replay is as long as its "frames" says, unless --frames says otherwise.
        std::optional<int> last = o.frames;
        if (!last && o.headless && scripted && script.frames > 0) last = script.frames;
        auto done = [&]() { return g.ended() || (last && g.frame() >= *last); };
        if (o.headless) {
            while (!done()) stepOnce();
        } else {
            runWindowed(device, g, scripted, stepOnce, done);
        }
        if (!o.screenshot.empty() && !o.screenshotFrame && !o.frames) {
            std::string err;
            if (!savePng(g.backend(), o.screenshot, err)) logLine(err);
        }
        if (!o.record.empty()) {
            std::ofstream f(o.record, std::ios::binary);
            if (!(f << recording.compacted().toJson() << "\n"))
                logLine("cannot write the recording " + o.record);
        }
        if (!o.dumpState.empty() && !writeDump(g, o.dumpState, error)) {
            fail(error);
            code = 2;
        }
    }
    closeDevice(device);
    TTF_Quit();
    SDL_Quit();
    return code;
}

}  // namespace app

int main(int argc, char** argv) {
    app::Options o;
    if (auto rc = app::parse(argc, argv, o)) return *rc;
    try {
        return app::run(o);
    } catch (const std::exception& e) {
        app::fail(e.what());
        return 2;
    }
}

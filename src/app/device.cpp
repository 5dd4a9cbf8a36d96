#include <SDL.h>

#include <thread>

#include "app/run.hpp"
#include "platform/audio/null_audio.hpp"
#include "platform/gfx/null_backend.hpp"
#include "platform/gfx/sdl_backend.hpp"
#include "platform/ini/save_store.hpp"

namespace app {

bool openDevice(const Options& o, Device& d, const std::function<void(const std::string&)>& log,
                std::string& error) {
    if (o.headless) {
        if (!o.screenshot.empty()) {
            d.backend = rt::SdlBackend::createSoftware(1024, 768, &error);
            if (!d.backend) return false;
        } else {
            d.backend = std::make_unique<rt::NullBackend>();
        }
        d.audio = std::make_unique<rt::NullAudio>();
        return true;
    }
    rt::WindowOptions wo;
    wo.width = o.windowW;
    wo.height = o.windowH;
    wo.sizeGiven = o.windowW != 1024 || o.windowH != 768;
    wo.fullscreen = o.fullscreen;
    wo.configDir = o.saveDir.empty() ? rt::SaveStore::defaultFolder() : o.saveDir;
    d.window = std::make_unique<rt::Window>(wo);
    if (!d.window->ok()) {
        error = d.window->error();
        return false;
    }
    d.audio = rt::makeAudio(false, log);
    return true;
}

void closeDevice(Device& d) {
    d.audio.reset();
    d.backend.reset();
    d.window.reset();
}

namespace {
// While a script plays, the window still answers its close button; nothing else gets through.
class CloseOnly : public rt::InputSink {
public:
    explicit CloseOnly(rt::Input& in) : in_(in) {}
    void fingerDown(int, rt::Vec2) override {}
    void fingerMove(int, rt::Vec2) override {}
    void fingerUp(int, rt::Vec2) override {}
    void backKey(bool) override {}
    void tiltTarget(rt::Vec2) override {}
    void quitRequested() override { in_.quitRequested(); }

private:
    rt::Input& in_;
};
}  // namespace

void runWindowed(Device& d, rt::Game& g, bool scripted, const std::function<void()>& stepOnce,
                 const std::function<bool()>& done) {
    CloseOnly closeOnly(g.input());
    rt::InputSink& sink = scripted ? static_cast<rt::InputSink&>(closeOnly) : g.input();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    double owed = 0;  // seconds of game time not yet stepped
    while (!done()) {
        d.window->pumpEvents(sink);
        uint64_t now = SDL_GetPerformanceCounter();
        owed += static_cast<double>(now - last) / freq;
        last = now;
        double step = 1.0 / g.roomSpeed();
        owed = std::min(owed, 4 * step);  // after a stall, catch up a little and move on
        if (owed < step) {
            SDL_Delay(1);
            continue;
        }
        while (owed >= step && !done()) {
            owed -= step;
            stepOnce();
        }
    }
}

}  // namespace app

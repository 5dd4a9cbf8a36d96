/*
 * Sets up SDL video, a window, a renderer and the drawing backend, then passes window events on to
 * the input code. The constructor works in stages and stops at the first one that fails, leaving
 * the reason in error_; only missing controller support lets it go on. The backend is made last,
 * so its presence means that the whole chain worked. After that pumpEvents drains the queue, keeps
 * one controller open and carries out the fullscreen toggle that input_ asks for. A successful
 * switch is written to the config file, which a later start may read.
 */
#include "platform/gfx/window.hpp"

#include <SDL2/SDL.h>

#include <charconv>
#include <filesystem>
#include <fstream>

namespace rt {

bool parseWindowSize(std::string_view text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto num = [](std::string_view s, int& out) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // from_chars stops at the first character it cannot use, so the end check rejects "720x2",
        // the rest of "1280x720x2".
        return ec == std::errc() && p == s.data() + s.size() && out >= 64 && out <= 16384;
    };
    int a = 0, b = 0;
    // Both halves go into locals first, so w and h keep their old values when either half is bad.
    if (!num(text.substr(0, x), a) || !num(text.substr(x + 1), b)) return false;
    w = a;
    h = b;
    return true;
}

static std::filesystem::path configFile(const std::string& dir) {
    return std::filesystem::path(dir) / "window.cfg";
}

bool readFullscreenSetting(const std::string& dir) {
    if (dir.empty()) return false;
    std::ifstream in(configFile(dir));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first line that matches exactly decides; other lines are passed over.
        if (line == "fullscreen=1") return true;
        if (line == "fullscreen=0") return false;
    }
    return false;
}

bool writeFullscreenSetting(const std::string& dir, bool on) {
    if (dir.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(configFile(dir), std::ios::trunc);
    out << "fullscreen=" << (on ? 1 : 0) << "\n";
    return static_cast<bool>(out);
}

Window::Window(const WindowOptions& opts) : opts_(opts) {
    // A touch must count once: no mouse events made from touches, and no touches made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start the video: ") + SDL_GetError();
        return;
    }
    videoStarted_ = true;
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;  // no pad support is no error

    // The fullscreen option wins even when a size is given too; a size alone keeps the remembered
    // choice from being read.
    fullscreen_ = opts.fullscreen || (!opts.sizeGiven && readFullscreenSetting(opts.configDir));
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts.width,
                               opts.height, flags);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // With no flags SDL may choose any renderer, a software one included, and vsync is no longer
    // asked for.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error_ = std::string("cannot draw into the window: ") + SDL_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    input_.setLogicalSize(opts.logicalW, opts.logicalH);
    backend_ = std::make_unique<SdlBackend>(renderer_, opts.logicalW, opts.logicalH);
}

Window::~Window() {
    // Teardown runs backwards: the backend draws through the renderer, so it goes first, and the
    // controller closes before its subsystem quits. The tests are needed because construction may
    // have stopped at any stage.
    backend_.reset();
    if (pad_) SDL_GameControllerClose(pad_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::size(int& w, int& h) const {
    w = h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
}

void Window::setFullscreen(bool on) {
    if (!window_) return;
    // When SDL refuses, the flag and the file keep the old state, so the next toggle asks for the
    // same change again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    fullscreen_ = on;
    writeFullscreenSetting(opts_.configDir, on);
}

void Window::pumpEvents(InputSink& sink) {
    if (!window_) return;
    // Events carry window coordinates: the backend letterboxes with a viewport and a scale of its own,
    // not SDL's logical size (which would rewrite mouse and touch events), so windowToLogical is the one
    // mapping from the window to the screen.
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // For an added device, which is a device index; for a removed one it is an instance id,
        // hence the different lookup below.
        if (e.type == SDL_CONTROLLERDEVICEADDED && !pad_) {
            pad_ = SDL_GameControllerOpen(e.cdevice.which);
        } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad_ &&
                   SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
            SDL_GameControllerClose(pad_);
            pad_ = nullptr;
        }
        int w = 0, h = 0;
        // Read again for each event, because a toggle handled earlier in this loop may have
        // changed the size.
        size(w, h);
        if (input_.handle(e, w, h, sink) == WindowInput::Action::ToggleFullscreen) toggleFullscreen();
    }
    // A resize resets the renderer's viewport; fit the screen again.
    backend_->applyLetterbox();
}

}  // namespace rt

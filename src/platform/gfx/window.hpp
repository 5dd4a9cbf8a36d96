#pragma once
// The game's window: resizable, letterboxed to the logical 1024 x 768 screen (by the backend, through
// letterbox.hpp, the same mapping the input uses), vsync, linear scaling;
// F11 and Alt+Enter toggle desktop fullscreen, and the choice is remembered in <configDir>/window.cfg.
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/input_sink.hpp"
#include "platform/gfx/sdl_backend.hpp"
#include "platform/gfx/window_input.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;

namespace rt {

struct WindowOptions {
    std::string title = "pushpull";
    int width = 1024, height = 768;
    bool sizeGiven = false;   // --window WxH: start windowed at that size
    bool fullscreen = false;  // --fullscreen
    std::string configDir;    // where window.cfg lives; empty: the choice is not remembered
    int logicalW = 1024, logicalH = 768;
};

// "1280x720" (also "1280X720"); false on anything else or sizes outside 64..16384.
bool parseWindowSize(std::string_view text, int& w, int& h);
// window.cfg holds one line "fullscreen=0" or "fullscreen=1"; a missing or broken file reads as windowed.
bool readFullscreenSetting(const std::string& dir);
bool writeFullscreenSetting(const std::string& dir, bool on);

class Window {
public:
    // Starts fullscreen with --fullscreen, windowed with --window, else as remembered.
    explicit Window(const WindowOptions& opts);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return backend_ != nullptr; }
    const std::string& error() const { return error_; }

    // The backend drawing into this window (logical 1024 x 768).
    SdlBackend& backend() { return *backend_; }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    // Reads every waiting event and reports input to the sink in logical screen coordinates.
    void pumpEvents(InputSink& sink);
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    void size(int& w, int& h) const;

private:
    WindowOptions opts_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    _SDL_GameController* pad_ = nullptr;
    std::unique_ptr<SdlBackend> backend_;
    WindowInput input_;
    bool fullscreen_ = false;
    bool videoStarted_ = false, padsStarted_ = false;
};

}  // namespace rt

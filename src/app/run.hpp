#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/cli.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/render_backend.hpp"
#include "platform/gfx/window.hpp"
#include "platform/runtime/game.hpp"

namespace app {

// What the game draws on and plays through: a window and the mixer, or the null backends
// (with the software renderer when a screenshot is asked for).
struct Device {
    std::unique_ptr<rt::Window> window;
    std::unique_ptr<rt::RenderBackend> backend;  // headless only; a window owns its own
    std::unique_ptr<rt::Audio> audio;
    rt::RenderBackend& renderer() { return window ? window->backend() : *backend; }
};

bool openDevice(const Options& o, Device& d, const std::function<void(const std::string&)>& log,
                std::string& error);
void closeDevice(Device& d);
// The paced frame loop of a window: a fixed step at the room speed, never more than a few frames
// of catching up after a stall.
void runWindowed(Device& d, rt::Game& g, bool scripted, const std::function<void()>& stepOnce,
                 const std::function<bool()>& done);

}  // namespace app

#pragma once
// Shared by the drawing tests: SDL without a video driver, the font, the asset paths, and a backend
// that records the vertices it is given before passing them on.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/render_backend.hpp"
#include "platform/gfx/text.hpp"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif
#ifndef GAME_TEST_DATA_DIR
#define GAME_TEST_DATA_DIR "."
#endif

namespace gfxtest {

inline void startSdl() {
    SDL_Init(0);
    ASSERT_TRUE(rt::initTtf());
}

inline std::string asset(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/assets/" + name;
}

// The build copies the font next to the data; a plain system install is the fallback.
inline std::vector<std::string> fontDirs() {
    return {std::string(GAME_TEST_DATA_DIR) + "/assets", "/usr/share/fonts/truetype/dejavu"};
}

inline std::string fontFile() {
    for (const std::string& d : fontDirs()) {
        std::filesystem::path p = std::filesystem::path(d) / "DejaVuSans-Bold.ttf";
        if (std::filesystem::exists(p)) return p.string();
    }
    return {};
}

// Passes everything on and keeps the triangles drawn to the screen target.
class RecordingBackend : public rt::RenderBackend {
public:
    explicit RecordingBackend(rt::RenderBackend& inner) : inner_(inner) {}
    std::vector<rt::RenderVertex> screenVerts;

    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    bool drawsPixels() const override { return inner_.drawsPixels(); }
    rt::TextureId createTexture(int w, int h, const uint8_t* rgba) override {
        return inner_.createTexture(w, h, rgba);
    }
    void updateTexture(rt::TextureId t, int x, int y, int w, int h, const uint8_t* rgba) override {
        inner_.updateTexture(t, x, y, w, h, rgba);
    }
    rt::TextureId createTarget(int w, int h) override { return inner_.createTarget(w, h); }
    bool setTarget(rt::TextureId t) override {
        target_ = t;
        return inner_.setTarget(t);
    }
    void destroyTexture(rt::TextureId t) override { inner_.destroyTexture(t); }
    void drawTriangles(rt::TextureId t, const rt::RenderVertex* v, int n, rt::Blend b) override {
        if (target_ == rt::kNoTexture) screenVerts.insert(screenVerts.end(), v, v + n);
        inner_.drawTriangles(t, v, n, b);
    }
    void clear(rt::Colour c, double a) override { inner_.clear(c, a); }
    void present() override { inner_.present(); }
    bool readPixels(std::vector<uint8_t>& px, int& w, int& h) override { return inner_.readPixels(px, w, h); }

private:
    rt::RenderBackend& inner_;
    rt::TextureId target_ = rt::kNoTexture;
};

// One pixel of an RGBA read-back.
struct Pixel {
    int r, g, b, a;
};
inline Pixel pixelAt(const std::vector<uint8_t>& px, int w, int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace gfxtest

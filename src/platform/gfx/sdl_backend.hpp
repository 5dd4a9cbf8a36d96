#pragma once
// The SDL2 backend: an SDL_Renderer drawing SDL_RenderGeometry triangles, batched by texture and blend.
// Either over a window's renderer, letterboxed to the logical screen, or over a software renderer on
// its own ARGB8888 surface, which needs no video driver (screenshots, tests).
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/render_backend.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace rt {

class SdlBackend : public RenderBackend {
public:
    // Over a renderer someone else owns (the window's); w, h: the logical screen size. A window's
    // renderer draws the logical screen letterboxed into the window (see applyLetterbox).
    SdlBackend(SDL_Renderer* renderer, int w, int h);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // A software renderer on its own surface; null (and the reason in *error) on failure.
    static std::unique_ptr<SdlBackend> createSoftware(int w = 1024, int h = 768,
                                                      std::string* error = nullptr);

    int width() const override { return w_; }
    int height() const override { return h_; }
    bool drawsPixels() const override { return true; }

    TextureId createTexture(int w, int h, const uint8_t* rgba) override;
    void updateTexture(TextureId t, int x, int y, int w, int h, const uint8_t* rgba) override;
    TextureId createTarget(int w, int h) override;
    bool setTarget(TextureId t) override;
    void destroyTexture(TextureId t) override;
    void drawTriangles(TextureId t, const RenderVertex* verts, int count, Blend blend) override;
    void clear(Colour c, double alpha = 1) override;
    void present() override;
    bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) override;

    // The current target as a PNG (opaque), through SDL2_image; false with a message in *error.
    bool savePng(const std::string& path, std::string* error = nullptr);

    // Fits the logical screen into the window through our own letterbox function (the one the input
    // uses too), as a viewport and a scale. SDL's logical size is not used: it would also rewrite the
    // mouse and touch events, and map them a second time. Done on every switch back to the screen.
    void applyLetterbox();

    SDL_Renderer* renderer() { return renderer_; }
    SDL_Surface* surface() { return surface_; }  // only for the software backend

private:
    SdlBackend() = default;
    void flush();
    SDL_Texture* texture(TextureId t) const;
    TextureId store(SDL_Texture* tex);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, software backend only
    bool ownsRenderer_ = false;
    bool letterboxed_ = false;  // a window's renderer
    int w_ = 0, h_ = 0;
    std::vector<SDL_Texture*> textures_;
    std::vector<SDL_Vertex> batch_;
    TextureId batchTexture_ = kNoTexture;
    Blend batchBlend_ = Blend::Normal;
};

}  // namespace rt

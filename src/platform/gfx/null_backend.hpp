#pragma once
// A backend that draws nothing: it hands out texture ids and counts what it was asked to do, so
// draw handlers run in every headless test at no cost.
#include <vector>

#include "platform/gfx/render_backend.hpp"

namespace rt {

class NullBackend : public RenderBackend {
public:
    struct Counts {
        int texturesCreated = 0;
        int targetsCreated = 0;
        int texturesDestroyed = 0;
        int textureUpdates = 0;
        int targetSwitches = 0;
        int drawCalls = 0;
        long long triangles = 0;
        int clears = 0;
        int presents = 0;
    };

    explicit NullBackend(int w = 1024, int h = 768) : w_(w), h_(h) {}

    int width() const override { return w_; }
    int height() const override { return h_; }
    bool drawsPixels() const override { return false; }

    TextureId createTexture(int w, int h, const uint8_t* rgba) override;
    void updateTexture(TextureId t, int x, int y, int w, int h, const uint8_t* rgba) override;
    TextureId createTarget(int w, int h) override;
    bool setTarget(TextureId t) override;
    void destroyTexture(TextureId t) override;
    void drawTriangles(TextureId t, const RenderVertex* verts, int count, Blend blend) override;
    void clear(Colour c, double alpha = 1) override;
    void present() override { ++counts_.presents; }
    bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) override;

    const Counts& counts() const { return counts_; }
    int liveTextures() const;
    bool isLive(TextureId t) const;

private:
    int w_, h_;
    Counts counts_;
    std::vector<bool> live_;
};

}  // namespace rt

#pragma once
// What Draw needs from a device: textures, coloured or textured triangles, clear, present, read back.
// Positions are logical screen pixels (1024 x 768 for the screen, the texture's own size for a target).
#include <cstdint>
#include <vector>

#include "platform/gfx/draw.hpp"
#include "platform/util/colour.hpp"

namespace rt {

inline constexpr TextureId kNoTexture = -1;  // untextured triangles, or the screen as the target

// One vertex as the device takes it: the colour already carries the alpha.
struct RenderVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The logical size of the screen target.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False for a backend that draws nothing; pictures are then not rasterised at all.
    virtual bool drawsPixels() const = 0;

    // A texture from RGBA bytes (rows of w * 4 bytes); null pixels make it transparent.
    virtual TextureId createTexture(int w, int h, const uint8_t* rgba) = 0;
    virtual void updateTexture(TextureId t, int x, int y, int w, int h, const uint8_t* rgba) = 0;
    // A texture that can be drawn into, transparent at first.
    virtual TextureId createTarget(int w, int h) = 0;
    // kNoTexture draws to the screen again.
    virtual bool setTarget(TextureId t) = 0;
    virtual void destroyTexture(TextureId t) = 0;

    // Triangles (count a multiple of 3) with a texture or kNoTexture; u, v in 0..1.
    virtual void drawTriangles(TextureId t, const RenderVertex* verts, int count, Blend blend) = 0;
    virtual void clear(Colour c, double alpha = 1) = 0;
    virtual void present() = 0;
    // The current target as RGBA rows; false when there is nothing to read.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& w, int& h) = 0;
};

}  // namespace rt

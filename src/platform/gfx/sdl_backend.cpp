/*
 * Triangles gather in one batch that goes to SDL when the texture or blend changes, or before a
 * call that depends on the order: a target switch, clear, read-back, present or a change to a
 * texture in use. The result is the same as drawing each call at once. Texture ids are indexes
 * into a table of SDL textures, where null marks a free slot. Over a window, the screen is drawn
 * through a viewport and scale that setTarget sets again on each return to it.
 */
#include "platform/gfx/sdl_backend.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/letterbox.hpp"

namespace rt {

namespace {

// Our textures are ARGB8888 (what the software renderer's surface uses); callers hand us RGBA bytes.
std::vector<uint32_t> toArgb(const uint8_t* rgba, int w, int h) {
    // Alpha goes in the top byte of each 32-bit pixel: RGBA bytes 16, 32, 48, 255 give 0xFF102030.
    // Null input returns the zero-filled pixels, which are transparent.
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    if (!rgba) return px;
    for (size_t i = 0; i < px.size(); ++i) {
        const uint8_t* p = rgba + i * 4;
        px[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
    }
    return px;
}

SDL_BlendMode sdlBlend(Blend b) {
    return b == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

// SDL_RenderGetWindow gives null for a renderer over a plain surface, so that kind is not
// letterboxed. The textures made here are destroyed through this renderer, so it has to outlive
// the backend.
SdlBackend::SdlBackend(SDL_Renderer* renderer, int w, int h)
    : renderer_(renderer), letterboxed_(renderer && SDL_RenderGetWindow(renderer)), w_(w), h_(h) {
    applyLetterbox();
}

void SdlBackend::applyLetterbox() {
    if (!letterboxed_) return;
    int ow = 0, oh = 0;
    // The output size is read afresh on each call, so a resized window takes effect at the next
    // one.
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) return;
    LetterboxRect box = letterbox(ow, oh, w_, h_);
    if (box.w <= 0 || box.h <= 0) return;
    // The viewport is given in output pixels at scale 1; the scale then maps logical pixels into it.
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_Rect vp{box.x, box.y, box.w, box.h};
    SDL_RenderSetViewport(renderer_, &vp);
    auto s = static_cast<float>(box.scale);
    SDL_RenderSetScale(renderer_, s, s);
}

// The order matters: destroying a renderer also frees its textures, so they go first, and the
// surface goes last because the software renderer draws into it.
SdlBackend::~SdlBackend() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlBackend> SdlBackend::createSoftware(int w, int h, std::string* error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->w_ = w;
    b->h_ = h;
    b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
    // One test covers both failures, since renderer_ stays null without a surface. The destructor
    // of b frees a surface that was made.
    if (!b->renderer_) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    b->ownsRenderer_ = true;
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

SDL_Texture* SdlBackend::texture(TextureId t) const {
    if (t < 0 || static_cast<size_t>(t) >= textures_.size()) return nullptr;
    return textures_[static_cast<size_t>(t)];
}

// A freed slot is reused before the table grows, and entries never move, so live ids stay valid.
// With 0, 1 and 2 in use, destroying 1 makes the next texture 1, so an id must be dropped once its
// texture is destroyed.
TextureId SdlBackend::store(SDL_Texture* tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto free = std::find(textures_.begin(), textures_.end(), nullptr);
    if (free != textures_.end()) {
        *free = tex;
        return static_cast<TextureId>(free - textures_.begin());
    }
    textures_.push_back(tex);
    return static_cast<TextureId>(textures_.size() - 1);
}

TextureId SdlBackend::createTexture(int w, int h, const uint8_t* rgba) {
    if (w <= 0 || h <= 0) return kNoTexture;
    // No pixels (a glyph page filled later): cleared where it lives instead of uploading a page of
    // zeros, 16 MiB for the largest.
    if (!rgba) return createTarget(w, h);
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return kNoTexture;
    std::vector<uint32_t> px = toArgb(rgba, w, h);
    SDL_UpdateTexture(tex, nullptr, px.data(), w * 4);
    return store(tex);
}

void SdlBackend::updateTexture(TextureId t, int x, int y, int w, int h, const uint8_t* rgba) {
    SDL_Texture* tex = texture(t);
    if (!tex || w <= 0 || h <= 0) return;
    // Triangles already queued were meant to show the old pixels, so they are drawn before the
    // upload.
    if (batchTexture_ == t) flush();
    std::vector<uint32_t> px = toArgb(rgba, w, h);
    SDL_Rect r{x, y, w, h};
    SDL_UpdateTexture(tex, &r, px.data(), w * 4);
}

TextureId SdlBackend::createTarget(int w, int h) {
    if (w <= 0 || h <= 0) return kNoTexture;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return kNoTexture;
    TextureId id = store(tex);
    // A new target holds whatever memory it got: start it transparent.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // The queued triangles belong to the previous target and must be drawn before the switch.
    flush();
    SDL_SetRenderTarget(renderer_, tex);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return id;
}

bool SdlBackend::setTarget(TextureId t) {
    flush();
    if (t == kNoTexture) {
        bool ok = SDL_SetRenderTarget(renderer_, nullptr) == 0;
        applyLetterbox();
        return ok;
    }
    SDL_Texture* tex = texture(t);
    return tex && SDL_SetRenderTarget(renderer_, tex) == 0;
}

void SdlBackend::destroyTexture(TextureId t) {
    SDL_Texture* tex = texture(t);
    if (!tex) return;
    // The batch holds the id, not the pointer, so it has to be drawn while the id still finds its
    // texture.
    flush();
    if (SDL_GetRenderTarget(renderer_) == tex) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(tex);
    textures_[static_cast<size_t>(t)] = nullptr;
}

void SdlBackend::drawTriangles(TextureId t, const RenderVertex* verts, int count, Blend blend) {
    // Vertices that make no whole triangle are dropped: 7 become 6. An id without a texture then
    // falls back to plain coloured triangles.
    count -= count % 3;
    if (count <= 0) return;
    if (t != kNoTexture && !texture(t)) t = kNoTexture;
    if (t != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = t;
        batchBlend_ = blend;
    }
    for (int i = 0; i < count; ++i) {
        const RenderVertex& v = verts[i];
        batch_.push_back(SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    }
}

// SDL keeps the blend mode on the texture for textured triangles and on the renderer for plain
// ones. It is set at each flush because one texture may be drawn with both blends.
void SdlBackend::flush() {
    if (batch_.empty()) return;
    SDL_Texture* tex = texture(batchTexture_);
    SDL_BlendMode mode = sdlBlend(batchBlend_);
    if (tex)
        SDL_SetTextureBlendMode(tex, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, tex, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
}

void SdlBackend::clear(Colour c, double alpha) {
    flush();
    // Alpha is rounded, so 0.5 gives 128. SDL_RenderClear replaces pixels without blending and
    // ignores the viewport, so the letterbox bars take the colour too.
    auto a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a);
    SDL_RenderClear(renderer_);
}

void SdlBackend::present() {
    flush();
    SDL_RenderPresent(renderer_);
}

bool SdlBackend::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    flush();
    // The whole viewport of the current target, in output pixels.
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    float sx = 1, sy = 1;
    // SDL reports the viewport divided by the scale, so multiplying restores output pixels: 1024 x
    // 768 at scale 1.25 reads back as 1280 x 960.
    SDL_RenderGetScale(renderer_, &sx, &sy);
    w = static_cast<int>(std::lround(vp.w * sx));
    h = static_cast<int>(std::lround(vp.h * sy));
    if (w <= 0 || h <= 0) return false;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        rgba.clear();
        w = h = 0;
        return false;
    }
    return true;
}

bool SdlBackend::savePng(const std::string& path, std::string* error) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) {
        if (error) *error = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    // The surface borrows the bytes of px without copying them, so px must live until the surface
    // is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = "cannot write " + path + ": " + SDL_GetError();
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace rt

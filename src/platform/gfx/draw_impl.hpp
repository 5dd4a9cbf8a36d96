#pragma once
// Draw's private state, shared by its source files (frame and shapes, pictures, text).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/backgrounds.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/gfx/draw_log.hpp"
#include "platform/gfx/render_backend.hpp"
#include "platform/gfx/sprites.hpp"
#include "platform/gfx/text.hpp"

namespace rt {

struct Draw::Impl {
    explicit Impl(RenderBackend& b) : backend(b), fallbackFont("", "", 32) {}

    RenderBackend& backend;
    DrawLog log;
    View view;
    Vec2 viewScale{1, 1};  // port.size / view.size
    bool screen = false;
    int rasterDepth = 0;  // > 0 while painting a picture into its texture: no view, no log
    TextureId target = kNoTexture;
    int rasterisations = 0;

    FontSet fonts;
    Font fallbackFont;  // the fixed metric, for unknown fonts
    BackgroundSet backgrounds;
    std::string backgroundsFile = "assets/backgrounds.json";

    std::vector<std::vector<TextureId>> spriteTextures;  // by SpriteId, then frame
    struct Adhoc {
        SpriteDef def;
        std::vector<TextureId> textures;
    };
    std::map<std::string, Adhoc, std::less<>> adhoc;  // names missing from the sprite file
    std::map<int, TextureId> backgroundTextures;
    std::map<std::pair<const Font*, int>, std::unique_ptr<GlyphAtlas>> atlases;
    // Between a flush and the end of the next frame: what that frame draws stays, the rest goes.
    bool flushPending = false;
    std::set<TextureId> keep;
    std::set<const GlyphAtlas*> keepAtlases;

    std::set<std::string> reported;
    std::vector<std::string> errors;
    std::vector<RenderVertex> scratch;

    bool logging() const { return rasterDepth == 0; }
    bool roomSpace() const { return !screen && rasterDepth == 0; }
    Vec2 xf(Vec2 p) const;
    // The vertices through the current space onto the backend.
    void emit(TextureId t, const std::vector<Vertex>& verts, Blend blend);
    void report(const std::string& msg);
    Font& font(std::string_view name);
    DrawRecord record(DrawKind what, Vec2 pos) const;
    void releaseTextures();
    void releaseUnused();
    TextureId use(TextureId t) {
        if (flushPending) keep.insert(t);
        return t;
    }
};

RenderVertex toRenderVertex(Vec2 screen, Colour c, double alpha, Vec2 uv);

}  // namespace rt

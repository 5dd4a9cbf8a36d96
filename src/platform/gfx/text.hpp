#pragma once
// Fonts, text layout and glyph atlases. Layout uses the metrics of the font at its own size
// (TTF_GlyphMetrics32 and kerning) and never the backend, so headless runs lay text out exactly as
// the screen does. A missing font file keeps a fixed metric, so text still has a size.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/render_backend.hpp"

typedef struct _TTF_Font TTF_Font;

namespace rt {

// TTF_Init once per process (SDL_ttf counts its own inits); false with the reason on failure.
bool initTtf(std::string* error = nullptr);

// UTF-8 to code points; a broken byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view s);

// The glyph size a text of that pixel size is drawn from: 32 px times a power of 1.12, within 8..256.
int sizeBucket(double pixelSize);

class Font {
public:
    // Opens the file at its size; a file that will not open leaves the fixed fallback metric.
    Font(std::string name, std::string path, int size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int size() const { return size_; }
    bool ok() const { return base_ != nullptr; }

    double lineHeight() const;
    double advance(char32_t cp) const;
    double kerning(char32_t prev, char32_t cp) const;
    // The same face at another pixel size (the atlas buckets); null without a font file.
    TTF_Font* atSize(int px);

private:
    std::string name_, path_;
    int size_;
    TTF_Font* base_ = nullptr;
    std::unordered_map<int, TTF_Font*> sized_;
    mutable std::unordered_map<char32_t, double> advances_;
};

class FontSet {
public:
    // assets/fonts.json: { "font0": { "file": "DejaVuSans-Bold.ttf", "size": 32 } }; each file is
    // looked for in the folders in order. A missing file is one error naming it and its package;
    // the font then keeps the fixed metric.
    bool load(const std::string& jsonPath, const std::vector<std::string>& dirs,
              std::vector<std::string>& errors);
    Font& add(const std::string& name, const std::string& path, int size);
    Font* find(std::string_view name) const;
    int size() const { return static_cast<int>(fonts_.size()); }

private:
    std::vector<std::unique_ptr<Font>> fonts_;
};

// A laid-out text in unscaled pixels: each glyph's pen position and its line's top.
struct GlyphPlace {
    char32_t cp;
    double x, y;
};
struct TextLayout {
    std::vector<GlyphPlace> glyphs;
    std::vector<double> lineWidths;
    double width = 0, height = 0, pitch = 0;
};

// Wraps at spaces once a line would pass wrapW (< 0: never), keeps a longer word whole on its own
// line, breaks at '\n'; lines are sep apart (< 0: the font's line height).
TextLayout layoutText(const Font& font, std::string_view str, double sep, double wrapW);

// Glyphs of one font at one bucket size, packed on shelves into atlas pages, rendered white.
struct AtlasGlyph {
    TextureId texture = kNoTexture;  // kNoTexture: nothing to draw (a space, or no pixels)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    double offX = 0, offY = 0, w = 0, h = 0;  // bucket pixels, from the pen and the line top
};

class GlyphAtlas {
public:
    GlyphAtlas(Font& font, int px) : font_(font), px_(px) {}
    int px() const { return px_; }
    const AtlasGlyph& glyph(RenderBackend& backend, char32_t cp);
    void release(RenderBackend& backend);

private:
    struct Page {
        TextureId texture;
        int w, h;
        int x = 0, y = 0, shelfH = 0;
    };
    bool place(RenderBackend& backend, int w, int h, Page*& page, int& x, int& y);

    Font& font_;
    int px_;
    std::vector<Page> pages_;
    std::unordered_map<char32_t, AtlasGlyph> glyphs_;
};

}  // namespace rt

/*
 * Loads fonts, lays text out and fills glyph atlases. FontSet reads the font list and owns the
 * Font objects; layoutText decodes a string, breaks it into lines and places glyphs from a Font's
 * advances and kerning. GlyphAtlas works separately: on the first request for a code point it
 * renders the glyph at the bucket size, crops it and uploads it to a page. It holds a reference to
 * its Font, which must outlive it, and its textures go back to the backend through release().
 */
#include "platform/gfx/text.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/util/files.hpp"
#include "platform/util/json_text.hpp"

namespace rt {

namespace {
// Without a font file: a fixed metric close to DejaVu Sans Bold's, so layouts keep their shape.
constexpr double kFallbackAdvance = 0.62;
constexpr double kFallbackLineHeight = 1.17;
}  // namespace

bool initTtf(std::string* error) {
    static bool done = false;
    // SDL_ttf started elsewhere counts as done and is not started again. A failure leaves done
    // false, so the next call tries again.
    if (done || TTF_WasInit() > 0) return done = true;
    if (TTF_Init() != 0) {
        if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return false;
    }
    return done = true;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // impossible lead. E2 82 AC is three bytes and builds up to U+20AC.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool good = len > 0 && i + static_cast<size_t>(len) <= s.size();
        for (int k = 1; good && k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 0x2) good = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Only one byte is skipped, so decoding picks up again at the next good lead byte. A text
        // cut off after E2 82 yields two U+FFFD.
        if (!good) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

int sizeBucket(double pixelSize) {
    // Written as a negation so NaN ends here too, along with zero and negative sizes that have no
    // logarithm.
    if (!(pixelSize > 0)) return 8;
    // Rounds to the nearest step on a logarithmic scale, so close sizes share a bucket: 40 and 42
    // both give k = 2 and 40 px. Inside the range a glyph is scaled by about 6% at most.
    double k = std::round(std::log(pixelSize / 32.0) / std::log(1.12));
    int px = static_cast<int>(std::lround(32.0 * std::pow(1.12, k)));
    return std::clamp(px, 8, 256);
}

// --- Font ---

Font::Font(std::string name, std::string path, int size)
    : name_(std::move(name)), path_(std::move(path)), size_(std::max(1, size)) {
    if (!path_.empty() && initTtf()) base_ = TTF_OpenFont(path_.c_str(), size_);
    // sized_ holds each opened face, base_ included, so the destructor closes them from there
    // alone and base_ must not be closed separately.
    if (base_) sized_[size_] = base_;
}

Font::~Font() {
    for (auto& [px, f] : sized_) TTF_CloseFont(f);
}

double Font::lineHeight() const {
    // Size 32 without a font gives 37.44, rounded to 37.
    if (!base_) return std::round(size_ * kFallbackLineHeight);
    return TTF_FontLineSkip(base_);
}

// Measured once per code point and then kept, so this const call may write to the cache. Without a
// font, or if the metrics call fails, the fixed advance stands: 20 at size 32.
double Font::advance(char32_t cp) const {
    auto it = advances_.find(cp);
    if (it != advances_.end()) return it->second;
    double adv = std::round(size_ * kFallbackAdvance);
    int minx, maxx, miny, maxy, a;
    if (base_ && TTF_GlyphMetrics32(base_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0)
        adv = a;
    advances_.emplace(cp, adv);
    return adv;
}

double Font::kerning(char32_t prev, char32_t cp) const {
    if (!base_) return 0;
    return TTF_GetFontKerningSizeGlyphs32(base_, static_cast<Uint32>(prev), static_cast<Uint32>(cp));
}

TTF_Font* Font::atSize(int px) {
    if (!base_) return nullptr;
    auto it = sized_.find(px);
    if (it != sized_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), px);
    // A failed open is stored as null as well, so the file is not tried again for that size. The
    // Font keeps ownership of the face.
    sized_[px] = f;
    return f;
}

// --- FontSet ---

Font& FontSet::add(const std::string& name, const std::string& path, int size) {
    // A font of the same name is destroyed here, so pointers, references and atlases tied to it
    // must be gone first. Other fonts stay where they are, since the vector holds them by pointer.
    fonts_.erase(std::remove_if(fonts_.begin(), fonts_.end(), [&](auto& f) { return f->name() == name; }),
                 fonts_.end());
    fonts_.push_back(std::make_unique<Font>(name, path, size));
    return *fonts_.back();
}

Font* FontSet::find(std::string_view name) const {
    for (const auto& f : fonts_)
        if (f->name() == name) return f.get();
    return nullptr;
}

// A bad entry is reported and the rest still load, so false can come with usable fonts in the set.
bool FontSet::load(const std::string& jsonPath, const std::vector<std::string>& dirs,
                   std::vector<std::string>& errors) {
    std::string text, why;
    if (!readTextFile(jsonPath, text, &why)) {
        errors.push_back(jsonPath + ": cannot open the font list (" + why + ")");
        return false;
    }
    std::optional<nlohmann::json> parsed = parseJson(text, why);
    if (!parsed || !parsed->is_object()) {
        errors.push_back(jsonPath + ": " + (parsed ? "not a JSON object of fonts" : why));
        return false;
    }
    const nlohmann::json& doc = *parsed;
    bool ok = true;
    for (auto& [name, entry] : doc.items()) {
        // The order matters: indexing a const JSON object with a missing key is not allowed, so
        // contains() comes first.
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            errors.push_back(jsonPath + ": " + name + ": needs \"file\" (a font file name)");
            ok = false;
            continue;
        }
        std::string file = entry["file"].get<std::string>();
        const nlohmann::json& sizeValue = entry.contains("size") ? entry["size"] : nlohmann::json(32);
        // The type is tested before the range, so a string never reaches the comparisons. 32.0 is
        // refused as not an integer; a missing size means 32.
        if (!sizeValue.is_number_integer() || sizeValue < 4 || sizeValue > 512) {
            errors.push_back(jsonPath + ": " + name + ": \"size\" must be a whole number from 4 to 512");
            ok = false;
            continue;
        }
        int size = sizeValue.get<int>();
        std::string found;
        for (const std::string& dir : dirs) {
            std::filesystem::path p = std::filesystem::path(dir) / file;
            std::error_code ec;
            // The error_code form does not throw, so an unreadable folder just counts as not
            // having the file.
            if (std::filesystem::is_regular_file(p, ec)) {
                found = p.string();
                break;
            }
        }
        // Added even when nothing was found: the empty path leaves the font on its fixed metric,
        // and find() still returns it.
        Font& f = add(name, found, size);
        if (!f.ok()) {
            std::string where =
                found.empty() ? "not found" : "will not open (" + std::string(TTF_GetError()) + ")";
            errors.push_back(jsonPath + ": " + name + ": font file " + file + " " + where +
                             "; install the package fonts-dejavu-core");
            ok = false;
        }
    }
    return ok;
}

// --- layout ---

namespace {

// Advances plus the kerning between neighbours, the same sum the placing loop in layoutText makes,
// so wrapping and final widths agree.
double measure(const Font& font, const std::u32string& s) {
    double w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0) w += font.kerning(s[i - 1], s[i]);
        w += font.advance(s[i]);
    }
    return w;
}

}  // namespace

TextLayout layoutText(const Font& font, std::string_view str, double sep, double wrapW) {
    TextLayout out;
    // A sep of 0 is taken as given and puts the lines on top of each other; only negative values
    // ask for the font's height.
    out.pitch = sep >= 0 ? sep : font.lineHeight();
    std::u32string text = decodeUtf8(str);
    std::vector<std::u32string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        std::u32string para =
            text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        // Drops the carriage return of a CRLF ending, which would otherwise take up width as a
        // glyph.
        para.erase(std::remove(para.begin(), para.end(), U'\r'), para.end());
        if (wrapW < 0) {
            lines.push_back(para);
        } else {
            std::u32string line;
            double lineW = 0;
            // A flag rather than a test for an empty line: a paragraph starting with a space has
            // an empty first word, and the flag keeps that space.
            bool first = true;
            size_t ws = 0;
            while (true) {
                // Two spaces in a row give an empty word between them, so inner runs of spaces
                // survive unless the line breaks there.
                size_t sp = para.find(U' ', ws);
                std::u32string word =
                    para.substr(ws, sp == std::u32string::npos ? std::u32string::npos : sp - ws);
                double wordW = measure(font, word);
                if (first) {
                    line = word;
                    lineW = wordW;
                    first = false;
                } else {
                    // The width of line + ' ' + word, pair by pair as measure() would sum it.
                    double longerW = lineW + font.advance(U' ') + wordW;
                    if (!line.empty()) longerW += font.kerning(line.back(), U' ');
                    if (!word.empty()) longerW += font.kerning(U' ', word.front());
                    // The space at the break belongs to neither line. With 20 px advances, no
                    // kerning and wrapW 100, "ab cd" measures 100 and stays, while "abc de"
                    // measures 120 and breaks.
                    if (longerW > wrapW) {
                        lines.push_back(line);
                        line = word;
                        lineW = wordW;
                    } else {
                        line += U' ';
                        line += word;
                        lineW = longerW;
                    }
                }
                if (sp == std::u32string::npos) break;
                ws = sp + 1;
            }
            lines.push_back(line);
        }
        // Checked after the line is stored, so an empty text gives one empty line and a trailing
        // newline adds another.
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::u32string& line = lines[li];
        double x = 0, y = static_cast<double>(li) * out.pitch;
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) x += font.kerning(line[i - 1], line[i]);
            // Spaces get an entry too, so the glyph list follows the line one to one.
            out.glyphs.push_back({line[i], x, y});
            x += font.advance(line[i]);
        }
        out.lineWidths.push_back(x);
        out.width = std::max(out.width, x);
    }
    out.height = static_cast<double>(lines.size()) * out.pitch;
    return out;
}

// --- atlas ---

bool GlyphAtlas::place(RenderBackend& backend, int w, int h, Page*& page, int& x, int& y) {
    for (Page& p : pages_) {
        // On a 512 px page, a glyph 300 by 50 lies at (0,0) and leaves x = 301. One 250 wide would
        // end at 551, so it starts the next shelf at y = 51.
        if (p.x + w > p.w) {  // next shelf
            p.x = 0;
            p.y += p.shelfH;
            p.shelfH = 0;
        }
        if (p.x + w <= p.w && p.y + h <= p.h) {
            page = &p;
            x = p.x;
            y = p.y;
            // The extra pixel here and in the shelf height keeps neighbours apart.
            p.x += w + 1;
            p.shelfH = std::max(p.shelfH, h + 1);
            return true;
        }
    }
    int side = px_ <= 40 ? 512 : px_ <= 100 ? 1024 : 2048;
    // A glyph larger than the usual side gets a page of its own size, so the first placement on a
    // new page fits.
    Page np{backend.createTexture(std::max(side, w), std::max(side, h), nullptr), std::max(side, w),
            std::max(side, h)};
    if (np.texture == kNoTexture) return false;
    pages_.push_back(np);
    Page& p = pages_.back();
    page = &p;
    x = y = 0;
    p.x = w + 1;
    p.shelfH = h + 1;
    return true;
}

const AtlasGlyph& GlyphAtlas::glyph(RenderBackend& backend, char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    // The entry is made before rendering, so a glyph that is blank or fails stays cached as empty
    // and is not tried again until release(). The reference stays valid as the map grows.
    AtlasGlyph& g = glyphs_[cp];
    TTF_Font* f = font_.atSize(px_);
    if (!f || !backend.drawsPixels() || cp == U' ' || cp == U'\t') return g;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    // RGBA32 fixes the byte order as R, G, B, A on any machine, so the alpha read below is byte 3
    // of each pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return g;
    // Crop to the inked pixels so the pages hold more glyphs.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (px[y * s->pitch + x * 4 + 3] > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    // Without an inked pixel x1 is still -1 and the glyph stays empty.
    if (x1 >= x0) {
        // One clear pixel of margin keeps linear filtering from bleeding in the neighbours.
        x0 = std::max(0, x0 - 1);
        y0 = std::max(0, y0 - 1);
        x1 = std::min(s->w - 1, x1 + 1);
        y1 = std::min(s->h - 1, y1 + 1);
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int y = 0; y < h; ++y)
            std::copy_n(px + (y0 + y) * s->pitch + x0 * 4, w * 4, rgba.begin() + y * w * 4);
        Page* page = nullptr;
        int ax = 0, ay = 0;
        if (place(backend, w, h, page, ax, ay)) {
            backend.updateTexture(page->texture, ax, ay, w, h, rgba.data());
            int minx, maxx, miny, maxy, adv;
            if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0)
                minx = 0;
            // The rendered surface starts at the pen, or left of it for a glyph reaching back.
            g.texture = page->texture;
            // Adds back what cropping removed on the left: minx = -2 and x0 = 3 give an offset of
            // 1 from the pen.
            g.offX = std::min(0, minx) + x0;
            g.offY = y0;
            g.w = w;
            g.h = h;
            g.u0 = static_cast<float>(ax) / static_cast<float>(page->w);
            g.v0 = static_cast<float>(ay) / static_cast<float>(page->h);
            g.u1 = static_cast<float>(ax + w) / static_cast<float>(page->w);
            g.v1 = static_cast<float>(ay + h) / static_cast<float>(page->h);
        }
    }
    SDL_FreeSurface(s);
    return g;
}

// Must get the backend that made the textures. References returned by glyph() end here; the atlas
// can be used again and renders afresh.
void GlyphAtlas::release(RenderBackend& backend) {
    for (Page& p : pages_) backend.destroyTexture(p.texture);
    pages_.clear();
    glyphs_.clear();
}

}  // namespace rt

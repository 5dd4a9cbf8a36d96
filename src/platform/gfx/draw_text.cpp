// Draw: text, laid out from the font's own metrics and drawn from glyph atlases.
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/gfx/draw.hpp"
#include "platform/gfx/draw_impl.hpp"
#include "platform/util/geom.hpp"

namespace rt {

namespace {

// Blends channel by channel. The bytes widen to int before y - x, so a falling channel works: 200
// to 100 at t = 0.25 gives 175. t must lie within 0..1 or the result can leave the byte range.
Colour mix(Colour a, Colour b, double t) {
    auto ch = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

// The four corners (top left, top right, bottom right, bottom left) mixed at (u, v) of the block.
Colour bilinear(const std::array<Colour, 4>& c, double u, double v) {
    // A glyph quad can overhang the measured block, which would put u or v outside 0..1.
    u = std::clamp(u, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    // The corners run clockwise, so the bottom edge is mixed from c[3] to c[2], not from c[2] to
    // c[3].
    return mix(mix(c[0], c[1], u), mix(c[3], c[2], u), v);
}

}  // namespace

Font& Draw::Impl::font(std::string_view name) {
    if (Font* f = fonts.find(name)) return *f;
    report("no font '" + std::string(name) + "' in assets/fonts.json; its text keeps a fixed metric");
    return fallbackFont;
}

double Draw::fontSize(std::string_view font) {
    Font* f = impl_->fonts.find(font);
    return f ? f->size() : impl_->fallbackFont.size();
}

Vec2 Draw::textSize(std::string_view font, std::string_view str, const TextStyle& style) {
    // Negative scales mirror the text, so the size takes their absolute values. The angle plays no
    // part: this is the size of the unturned block.
    TextLayout lay = layoutText(impl_->font(font), str, style.sep, style.wrapW);
    return {lay.width * std::fabs(style.xs), lay.height * std::fabs(style.ys)};
}

void Draw::text(std::string_view font, std::string_view str, double x, double y, const TextStyle& style) {
    Impl& m = *impl_;
    if (m.logging()) {
        DrawRecord r = m.record(DrawKind::Text, {x, y});
        r.name = std::string(str);
        r.font = std::string(font);
        r.scale = {style.xs, style.ys};
        r.angleCcw = style.angleCcw;
        r.colours = style.corners;
        r.alpha = style.alpha;
        // Laid out once here and handed to drawText, which would otherwise repeat the work. The
        // recorded size is before scaling; the scale is recorded beside it.
        TextLayout lay = layoutText(m.font(font), str, style.sep, style.wrapW);
        r.size = {lay.width, lay.height};
        m.log.add(std::move(r));
        drawText(font, str, x, y, style, &lay);
        return;
    }
    drawText(font, str, x, y, style);
}

// A null laidOut makes this lay the string out itself; otherwise the layout must come from the
// same font, string, sep and wrapW.
void Draw::drawText(std::string_view fontName, std::string_view str, double x, double y,
                    const TextStyle& style, const TextLayout* laidOut) {
    Impl& m = *impl_;
    Font& font = m.font(fontName);
    // The font is looked up before this return, so a missing one is reported even on a backend
    // without pixels.
    if (!backend_.drawsPixels() || !font.ok() || str.empty()) return;
    TextLayout own;
    if (!laidOut) own = layoutText(font, str, style.sep, style.wrapW);
    const TextLayout& lay = laidOut ? *laidOut : own;
    // The glyphs come from the bucket nearest the size they show at on the screen.
    double zoom = std::max(std::fabs(style.xs), std::fabs(style.ys));
    if (m.roomSpace()) zoom *= std::max(std::fabs(m.viewScale.x), std::fabs(m.viewScale.y));
    int px = sizeBucket(font.size() * zoom);
    auto key = std::make_pair(static_cast<const Font*>(&font), px);
    auto it = m.atlases.find(key);
    if (it == m.atlases.end()) it = m.atlases.emplace(key, std::make_unique<GlyphAtlas>(font, px)).first;
    GlyphAtlas& atlas = *it->second;
    if (m.flushPending) m.keepAtlases.insert(&atlas);
    // Turns atlas pixels into layout units: a font of size 24 drawn from a 48 pixel atlas has k =
    // 0.5, so a bitmap 20 pixels wide covers 10 units.
    double k = static_cast<double>(font.size()) / px;
    double a = degToRad(style.angleCcw), ca = std::cos(a), sa = std::sin(a);
    // Scales first, then turns about (x, y) with y pointing down. At 90 degrees the layout point
    // (10, 0) lands 10 above the anchor.
    auto place = [&](double lx, double ly) {
        double sx = lx * style.xs, sy = ly * style.ys;
        return Vec2{x + sx * ca + sy * sa, y - sx * sa + sy * ca};
    };
    // Keeps the divisions in vert from dividing by zero when the block has no width or height.
    double bw = std::max(lay.width, 1e-9), bh = std::max(lay.height, 1e-9);
    // Vertices are gathered by atlas page, giving one emit per page. Pages go out in texture id
    // order, not in the order of the string.
    std::map<TextureId, std::vector<Vertex>> byPage;
    for (const GlyphPlace& g : lay.glyphs) {
        const AtlasGlyph& ag = atlas.glyph(backend_, g.cp);
        if (ag.texture == kNoTexture) continue;
        double x0 = g.x + ag.offX * k, y0 = g.y + ag.offY * k, x1 = x0 + ag.w * k, y1 = y0 + ag.h * k;
        auto vert = [&](double lx, double ly, float u, float v) {
            return Vertex{place(lx, ly), bilinear(style.corners, lx / bw, ly / bh), style.alpha, {u, v}};
        };
        Vertex tl = vert(x0, y0, ag.u0, ag.v0), tr = vert(x1, y0, ag.u1, ag.v0),
               br = vert(x1, y1, ag.u1, ag.v1), bl = vert(x0, y1, ag.u0, ag.v1);
        byPage[ag.texture].insert(byPage[ag.texture].end(), {tl, tr, br, tl, br, bl});
    }
    for (auto& [tex, verts] : byPage) m.emit(tex, verts, Blend::Normal);
}

}  // namespace rt

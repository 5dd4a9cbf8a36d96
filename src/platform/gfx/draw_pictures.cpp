// Draw: sprites, backgrounds and the painting of pictures into their textures.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/gfx/draw.hpp"
#include "platform/gfx/draw_impl.hpp"
#include "platform/util/geom.hpp"

namespace rt {

namespace {

// Frames wrap round in both directions: with 4 frames, 5.7 gives 1 and -1 gives 3. The remainder
// of a negative number is negative in C++, hence the added frame count. NaN and infinity give
// frame 0, as they cannot be turned into an integer.
int frameIndex(double frame, int frames) {
    if (frames <= 1 || !std::isfinite(frame)) return 0;
    long long f = static_cast<long long>(std::floor(frame)) % frames;
    return static_cast<int>(f < 0 ? f + frames : f);
}

// y grows downwards, so the signs differ from the textbook rotation: (1, 0) turned by 90 degrees
// becomes (0, -1), which is up on the screen.
Vec2 turn(Vec2 v, double angleCcw) {
    double a = degToRad(angleCcw), c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

}  // namespace

// Paints a list of layers into a new target texture through Draw's raster mode.
TextureId Draw::paintPicture(int w, int h, const std::vector<ShapeLayer>& layers, Vec2 origin,
                             const FramePose& pose) {
    Impl& m = *impl_;
    TextureId tex = m.backend.createTarget(w, h);
    // A backend without pixels still gives its texture id, but nothing is painted and the painting
    // is not counted.
    if (tex == kNoTexture || !m.backend.drawsPixels()) return tex;
    m.backend.setTarget(tex);
    // The clear pixels take the colour of the outermost paint, so a picture drawn scaled with linear
    // filtering fades at its edges instead of growing a dark rim.
    Colour edge = Colour::White;
    if (!layers.empty()) {
        const Paint& p = layers.front().paint;
        edge = p.hasStroke ? p.stroke : p.hasFill ? p.fill : p.hasGradient ? p.gTo : Colour::White;
    }
    m.backend.clear(edge, 0);
    // While the depth is above 0, drawing through this object skips the view and the log, so the
    // layers land in the picture's own pixels.
    ++m.rasterDepth;
    paintLayers(*this, layers, origin, pose);
    --m.rasterDepth;
    // Drawing goes back to the frame's target, since a picture is often painted in the middle of a
    // frame, at its first use.
    m.backend.setTarget(m.target);
    ++m.rasterisations;
    return tex;
}

// Paints a frame when it is first wanted and returns the stored texture afterwards. f must lie
// from 0 to def.frames - 1, as frameIndex gives it. A slot still at kNoTexture, whether new, freed
// by a flush or failed, is painted at the next call.
TextureId Draw::frameTexture(const SpriteDef& def, int f, std::vector<TextureId>& texs) {
    if (texs.size() != static_cast<size_t>(def.frames))
        texs.resize(static_cast<size_t>(def.frames), kNoTexture);
    TextureId& t = texs[static_cast<size_t>(f)];
    if (t == kNoTexture) t = paintPicture(def.w, def.h, def.layersOf(f), def.origin, def.pose(f));
    // Stored textures are noted too, not just new ones; otherwise a pending flush would free a
    // picture this frame has drawn.
    return impl_->use(t);
}

void Draw::Impl::releaseTextures() {
    for (auto& frames : spriteTextures)
        for (TextureId t : frames) backend.destroyTexture(t);
    spriteTextures.clear();
    for (auto& [name, a] : adhoc)
        for (TextureId t : a.textures) backend.destroyTexture(t);
    // The definitions of the missing names stay; only their textures go, so a later draw can paint
    // them again.
    for (auto& [name, a] : adhoc) a.textures.clear();
    for (auto& [n, t] : backgroundTextures) backend.destroyTexture(t);
    backgroundTextures.clear();
    for (auto& [key, atlas] : atlases) atlas->release(backend);
    atlases.clear();
}

// Ends a flush: frees the textures and glyph atlases that were not noted since it was asked for.
// Freed sprite slots return to kNoTexture, which makes frameTexture paint them anew.
void Draw::Impl::releaseUnused() {
    flushPending = false;
    auto drop = [&](TextureId& t) {
        if (t != kNoTexture && !keep.count(t)) {
            backend.destroyTexture(t);
            t = kNoTexture;
        }
    };
    for (auto& frames : spriteTextures)
        for (TextureId& t : frames) drop(t);
    for (auto& [name, a] : adhoc)
        for (TextureId& t : a.textures) drop(t);
    for (auto it = backgroundTextures.begin(); it != backgroundTextures.end();) {
        drop(it->second);
        // background() takes an entry in this map as already painted, so a freed one has to be
        // erased, not just set to kNoTexture.
        it = it->second == kNoTexture ? backgroundTextures.erase(it) : std::next(it);
    }
    for (auto it = atlases.begin(); it != atlases.end();) {
        if (keepAtlases.count(it->second.get())) {
            ++it;
            continue;
        }
        it->second->release(backend);
        it = atlases.erase(it);
    }
    keep.clear();
    keepAtlases.clear();
}

void Draw::sprite(SpriteId id, double frame, double x, double y, double xs, double ys, double angleCcw,
                  Colour blend, double alpha, Blend mode) {
    Impl& m = *impl_;
    const SpriteDef& def = sprites_.get(id);
    int f = frameIndex(frame, def.frames);
    if (m.logging()) {
        DrawRecord r = m.record(DrawKind::Sprite, {x, y});
        r.name = def.name;
        r.sprite = id >= 0 && id < sprites_.size() ? id : kNoSprite;
        r.frame = f;
        r.fallback = def.fallback;
        r.scale = {xs, ys};
        r.angleCcw = angleCcw;
        r.colours = {blend, blend, blend, blend};
        r.alpha = alpha;
        m.log.add(std::move(r));
    }
    TextureId tex = kNoTexture;
    // An id outside the set has no slot in spriteTextures, so the definition that get() returned
    // is cached by its name in adhoc instead.
    if (id >= 0 && id < sprites_.size()) {
        if (m.spriteTextures.size() < static_cast<size_t>(sprites_.size()))
            m.spriteTextures.resize(static_cast<size_t>(sprites_.size()));
        tex = frameTexture(def, f, m.spriteTextures[static_cast<size_t>(id)]);
    } else {
        auto it = m.adhoc.find(def.name);
        if (it == m.adhoc.end()) it = m.adhoc.emplace(def.name, Impl::Adhoc{def, {}}).first;
        tex = frameTexture(def, f, it->second.textures);
    }
    drawPictureQuad(tex, def, x, y, xs, ys, angleCcw, blend, alpha, mode);
}

// A known name goes on to the overload by id. An unknown one gets a fallback definition, made once
// and kept under that name, so later draws reuse its texture.
void Draw::sprite(std::string_view name, double frame, double x, double y, double xs, double ys,
                  double angleCcw, Colour blend, double alpha, Blend mode) {
    SpriteId id = sprites_.find(name);
    if (id != kNoSprite) {
        sprite(id, frame, x, y, xs, ys, angleCcw, blend, alpha, mode);
        return;
    }
    Impl& m = *impl_;
    auto it = m.adhoc.find(name);
    if (it == m.adhoc.end())
        it = m.adhoc.emplace(std::string(name), Impl::Adhoc{SpriteSet::makeFallback(name), {}}).first;
    const SpriteDef& def = it->second.def;
    if (m.logging()) {
        DrawRecord r = m.record(DrawKind::Sprite, {x, y});
        r.name = def.name;
        r.fallback = true;
        r.scale = {xs, ys};
        r.angleCcw = angleCcw;
        r.colours = {blend, blend, blend, blend};
        r.alpha = alpha;
        m.log.add(std::move(r));
    }
    TextureId tex = frameTexture(def, 0, it->second.textures);
    drawPictureQuad(tex, def, x, y, xs, ys, angleCcw, blend, alpha, mode);
}

void Draw::drawPictureQuad(TextureId tex, const SpriteDef& def, double x, double y, double xs, double ys,
                           double angleCcw, Colour blend, double alpha, Blend mode) {
    Impl& m = *impl_;
    // Scaling comes before turning, and both work around the origin, which lands on (x, y). A 32 x
    // 32 picture with origin (16, 16), drawn at (100, 100) with xs = 2, has its top left corner at
    // (68, 84).
    auto place = [&](Vec2 local) { return Vec2{x, y} + turn({local.x * xs, local.y * ys}, angleCcw); };
    Vec2 o = def.origin;
    const Vec2 corners[4] = {
        {-o.x, -o.y}, {def.w - o.x, -o.y}, {def.w - o.x, def.h - o.y}, {-o.x, def.h - o.y}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = {place(corners[i]), blend, alpha, uvs[i]};
    m.emit(tex, {q[0], q[1], q[2], q[0], q[2], q[3]}, mode);
    if (!def.fallback) return;
    // The missing picture's name in 8 px text across the box, turned and scaled with it.
    TextStyle st;
    double k = 8.0 / fontSize("font0");
    // The wrap width is in unscaled text pixels. For a font of size 32, k is 0.25, so 120 here
    // makes lines of at most 30 picture pixels.
    st.wrapW = 30 / k;
    Vec2 size = textSize("font0", def.name, st);
    st.xs = k * xs;
    st.ys = k * ys;
    st.angleCcw = angleCcw;
    st.corners = {Colour{20, 20, 20}, Colour{20, 20, 20}, Colour{20, 20, 20}, Colour{20, 20, 20}};
    st.alpha = alpha;
    Vec2 boxCentre{16 - o.x, 16 - o.y};
    // Going back half the text block from the box's middle centres the name. This is done before
    // place, so the text follows the picture's scale and turn.
    Vec2 topLeft = place({boxCentre.x - size.x * k / 2, boxCentre.y - size.y * k / 2});
    drawText("font0", def.name, topLeft.x, topLeft.y, st);
}

void Draw::background(Colour fillColour, bool fill, int pictureNumber, double scale) {
    Impl& m = *impl_;
    const BackgroundDef* def = pictureNumber >= 0 ? m.backgrounds.find(pictureNumber) : nullptr;
    if (m.logging()) {
        DrawRecord r = m.record(DrawKind::Background, {0, 0});
        r.name = def ? def->name : "";
        r.frame = pictureNumber;
        r.colours = {fillColour, fillColour, fillColour, fillColour};
        r.outline = fill;
        r.scale = {scale, scale};
        if (def) r.size = {static_cast<double>(def->w), static_cast<double>(def->h)};
        m.log.add(std::move(r));
    }
    if (fill) {
        // A quad over the logical screen rather than a clear, which would also paint a window's bars.
        float w = static_cast<float>(backend_.width()), h = static_cast<float>(backend_.height());
        // These vertices skip emit and its view transform, so the quad covers the screen wherever
        // the room's view stands.
        RenderVertex a = toRenderVertex({0, 0}, fillColour, 1, {}), b = a, c = a, d = a;
        b.x = c.x = w;
        c.y = d.y = h;
        const RenderVertex quad[6] = {a, b, c, a, c, d};
        backend_.drawTriangles(kNoTexture, quad, 6, Blend::Normal);
    }
    // A negative number means that no picture is wanted, so it is not reported as unknown.
    if (pictureNumber < 0) return;
    if (!def) {
        m.report(m.backgroundsFile + ": no background number " + std::to_string(pictureNumber));
        return;
    }
    auto it = m.backgroundTextures.find(pictureNumber);
    if (it == m.backgroundTextures.end())
        it = m.backgroundTextures
                 .emplace(pictureNumber, paintPicture(def->w, def->h, def->layers, {0, 0}, FramePose{}))
                 .first;
    m.use(it->second);
    // Written this way round, the test also catches NaN. With a scale of 0 or less the tile steps
    // below would not move forward and the loops would not end.
    if (!(scale > 0)) scale = 1;
    // Tiled from the room's origin over whatever part of the room the view shows.
    double tw = def->w * scale, th = def->h * scale;
    Vec2 lo = m.roomSpace() ? m.view.pos : Vec2{0, 0};
    Vec2 hi =
        m.roomSpace() ? m.view.pos + m.view.size : Vec2{double(backend_.width()), double(backend_.height())};
    std::vector<Vertex> tris;
    // Tiles start at the last tile edge at or before the view. With tiles 512 wide and a view from
    // 700 to 1724, floor(700 / 512) is 1, so they start at 512, 1024 and 1536. floor also keeps
    // this right left of the origin: -100 starts at -512.
    for (double ty = std::floor(lo.y / th) * th; ty < hi.y; ty += th)
        for (double tx = std::floor(lo.x / tw) * tw; tx < hi.x; tx += tw) {
            Vertex a{{tx, ty}, Colour::White, 1, {0, 0}}, b{{tx + tw, ty}, Colour::White, 1, {1, 0}},
                c{{tx + tw, ty + th}, Colour::White, 1, {1, 1}}, d{{tx, ty + th}, Colour::White, 1, {0, 1}};
            tris.insert(tris.end(), {a, b, c, a, c, d});
        }
    m.emit(it->second, tris, Blend::Normal);
}

bool Draw::loadBackgrounds(const std::string& path, std::vector<std::string>& errors) {
    // Kept so that background() can name the file when a number is missing from it.
    impl_->backgroundsFile = path;
    return impl_->backgrounds.load(path, errors);
}

bool Draw::loadFonts(const std::string& fontsJson, const std::vector<std::string>& fontDirs,
                     std::vector<std::string>& errors) {
    return impl_->fonts.load(fontsJson, fontDirs, errors);
}

bool Draw::loadAssets(const std::string& dataDir, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::string assets = (fs::path(dataDir) / "assets").string();
    std::vector<std::string> dirs = {assets, "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    // Both loads run before their results are joined, so a problem with the fonts does not keep
    // the backgrounds from loading.
    bool a = loadFonts((fs::path(assets) / "fonts.json").string(), dirs, errors);
    bool b = loadBackgrounds((fs::path(assets) / "backgrounds.json").string(), errors);
    return a && b;
}

}  // namespace rt

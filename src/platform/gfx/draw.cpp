/*
 * Carries a frame from beginFrame to present and turns shapes into triangles. A shape call first
 * adds a record to the log, unless a picture is being painted into its texture, then builds
 * vertices in the caller's space and gives them to emit, which maps them to the screen for the
 * backend. beginFrame sets the view and scale that this mapping uses, so it has to come before the
 * frame's drawing. flushTextures only marks the start of a collection; present ends it by freeing
 * what was not drawn in between.
 */
#include "platform/gfx/draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gfx/draw_impl.hpp"
#include "platform/gfx/tessellate.hpp"

namespace rt {

// Alpha is limited to 0..1 and rounded to a byte, so 0.5 becomes 128 and 1.7 becomes 255.
RenderVertex toRenderVertex(Vec2 p, Colour c, double alpha, Vec2 uv) {
    RenderVertex v;
    v.x = static_cast<float>(p.x);
    v.y = static_cast<float>(p.y);
    v.r = c.r;
    v.g = c.g;
    v.b = c.b;
    v.a = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    v.u = static_cast<float>(uv.x);
    v.v = static_cast<float>(uv.y);
    return v;
}

// Screen space and picture painting leave the point as it is. Otherwise, with the view at (100,
// 50) and a scale of 0.5 on a port at (0, 0), the room point (300, 250) lands on (100, 100).
Vec2 Draw::Impl::xf(Vec2 p) const {
    if (!roomSpace()) return p;
    return {(p.x - view.pos.x) * viewScale.x + view.port.l, (p.y - view.pos.y) * viewScale.y + view.port.t};
}

// The scratch vector is kept between calls so that its memory is reused; its contents count only
// until the next emit.
void Draw::Impl::emit(TextureId t, const std::vector<Vertex>& verts, Blend blend) {
    scratch.clear();
    scratch.reserve(verts.size());
    for (const Vertex& v : verts) scratch.push_back(toRenderVertex(xf(v.pos), v.colour, v.alpha, v.uv));
    backend.drawTriangles(t, scratch.data(), static_cast<int>(scratch.size()), blend);
}

// The set remembers messages already given, so a problem met again in every frame is stored and
// printed once.
void Draw::Impl::report(const std::string& msg) {
    if (!reported.insert(msg).second) return;
    errors.push_back(msg);
    std::fprintf(stderr, "pushpull: %s\n", msg.c_str());
}

DrawRecord Draw::Impl::record(DrawKind what, Vec2 pos) const {
    DrawRecord r;
    r.what = what;
    r.pos = pos;
    r.screen = xf(pos);
    r.screenSpace = screen;
    return r;
}

Draw::Draw(RenderBackend& backend, const SpriteSet& sprites)
    : impl_(std::make_unique<Impl>(backend)), backend_(backend), sprites_(sprites) {}

// The textures are held through the backend, which Draw only refers to: it must outlive this
// object.
Draw::~Draw() {
    impl_->releaseTextures();
}

DrawLog& Draw::log() {
    return impl_->log;
}
const View& Draw::view() const {
    return impl_->view;
}
bool Draw::screenSpace() const {
    return impl_->screen;
}
int Draw::rasterisations() const {
    return impl_->rasterisations;
}
const std::vector<std::string>& Draw::errors() const {
    return impl_->errors;
}

// Unlike xf, this applies the view even while screen space is on, so callers get the same answer
// in both phases.
Vec2 Draw::toScreen(Vec2 room) const {
    const View& v = impl_->view;
    return {(room.x - v.pos.x) * impl_->viewScale.x + v.port.l,
            (room.y - v.pos.y) * impl_->viewScale.y + v.port.t};
}

Vec2 Draw::toRoom(Vec2 screen) const {
    const View& v = impl_->view;
    return {(screen.x - v.port.l) / impl_->viewScale.x + v.pos.x,
            (screen.y - v.port.t) / impl_->viewScale.y + v.pos.y};
}

void Draw::beginFrame(const View& view) {
    Impl& m = *impl_;
    m.log.clear();
    m.view = view;
    double pw = view.port.r - view.port.l, ph = view.port.b - view.port.t;
    // A view without width or height gets a scale of 1 on that axis instead of a division by zero.
    m.viewScale = {view.size.x != 0 ? pw / view.size.x : 1, view.size.y != 0 ? ph / view.size.y : 1};
    // Each frame starts in room space, even if the last one ended in screen space.
    m.screen = false;
    m.target = kNoTexture;
    backend_.setTarget(kNoTexture);
    backend_.clear(Colour::Black);
}

void Draw::setScreenSpace(bool screen) {
    impl_->screen = screen;
}

void Draw::present() {
    backend_.present();
    // This comes after the backend has shown the frame, when the keep sets hold what the frame
    // used.
    if (impl_->flushPending) impl_->releaseUnused();
}

// Asked for as a room starts: painting everything again in the room's first frame would make that
// frame late, so the pictures it draws stay and only the others go, once it has been shown.
void Draw::flushTextures() {
    Impl& m = *impl_;
    m.flushPending = true;
    m.keep.clear();
    m.keepAtlases.clear();
    ++flushes_;
}

void Draw::triangles(TextureId texture, const std::vector<Vertex>& verts, Blend blend) {
    Impl& m = *impl_;
    if (m.logging() && !verts.empty()) {
        DrawRecord r = m.record(DrawKind::Triangles, verts.front().pos);
        r.colours[0] = verts.front().colour;
        r.alpha = verts.front().alpha;
        // For triangles the record's frame field holds how many there are: 12 vertices give 4.
        r.frame = static_cast<int>(verts.size() / 3);
        m.log.add(std::move(r));
    }
    m.emit(texture, verts, blend);
}

void Draw::rect(double x1, double y1, double x2, double y2, const std::array<Colour, 4>& c, double alpha,
                bool outline) {
    Impl& m = *impl_;
    if (m.logging()) {
        DrawRecord r = m.record(DrawKind::Rect, {x1, y1});
        r.pos2 = {x2, y2};
        r.colours = c;
        r.alpha = alpha;
        r.outline = outline;
        m.log.add(std::move(r));
    }
    auto v = [&](double x, double y, int corner) {
        Vertex out;
        out.pos = {x, y};
        out.colour = c[static_cast<size_t>(corner)];
        out.alpha = alpha;
        return out;
    };
    std::vector<Vertex> tris;
    auto quad = [&](Vertex a, Vertex b, Vertex cc, Vertex d) {
        // The four corners go round the box, and the cut from the first to the third makes two
        // triangles of them.
        tris.insert(tris.end(), {a, b, cc, a, cc, d});
    };
    if (!outline) {
        quad(v(x1, y1, 0), v(x2, y1, 1), v(x2, y2, 2), v(x1, y2, 3));
    } else {
        // One-pixel edges just inside the box, each shaded between its two corners.
        double sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
        // sx and sy point inwards whichever way round the corners come. From x1 = 10 to x2 = 50
        // the right edge covers 49 to 50; from 50 to 10, the edge at x2 covers 11 to 10.
        quad(v(x1, y1, 0), v(x2, y1, 1), v(x2, y1 + sy, 1), v(x1, y1 + sy, 0));
        quad(v(x2 - sx, y1, 1), v(x2, y1, 1), v(x2, y2, 2), v(x2 - sx, y2, 2));
        quad(v(x1, y2 - sy, 3), v(x2, y2 - sy, 2), v(x2, y2, 2), v(x1, y2, 3));
        quad(v(x1, y1, 0), v(x1 + sx, y1, 0), v(x1 + sx, y2, 3), v(x1, y2, 3));
    }
    m.emit(kNoTexture, tris, Blend::Normal);
}

void Draw::ellipse(double x1, double y1, double x2, double y2, Colour centre, Colour rim, double alpha,
                   bool outline) {
    Impl& m = *impl_;
    if (m.logging()) {
        DrawRecord r = m.record(DrawKind::Ellipse, {x1, y1});
        r.pos2 = {x2, y2};
        r.colours = {centre, rim, rim, rim};
        r.alpha = alpha;
        r.outline = outline;
        m.log.add(std::move(r));
    }
    Vec2 c{(x1 + x2) / 2, (y1 + y2) / 2};
    double rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
    std::vector<Vec2> rimPts = ellipseContour(c, rx, ry, ellipseSegments(rx, ry));
    std::vector<Vertex> tris;
    if (outline) {
        strokePath(tris, rimPts, 1, true, solidPaint(rim, alpha));
    } else {
        fillFan(tris, rimPts, c, [&](Vec2 p, Colour& col, double& a) {
            // The fan is built around c itself, so an exact comparison picks out the middle
            // vertex; the others take the rim colour.
            col = (p == c) ? centre : rim;
            a = alpha;
        });
    }
    m.emit(kNoTexture, tris, Blend::Normal);
}

// The log shows a circle as an Ellipse whose pos is the corner of its box, not its centre.
void Draw::circle(double x, double y, double r, Colour centre, Colour rim, double alpha, bool outline) {
    ellipse(x - r, y - r, x + r, y + r, centre, rim, alpha, outline);
}

void Draw::line(double x1, double y1, double x2, double y2, double width, Colour c, double alpha) {
    Impl& m = *impl_;
    if (m.logging()) {
        DrawRecord r = m.record(DrawKind::Line, {x1, y1});
        r.pos2 = {x2, y2};
        r.colours = {c, c, c, c};
        r.alpha = alpha;
        r.scale = {width, width};
        m.log.add(std::move(r));
    }
    std::vector<Vertex> tris;
    // Thin lines are drawn at least one pixel wide, while the log keeps the width asked for: 0.25
    // is logged as 0.25 and drawn as 1.
    strokePath(tris, {{x1, y1}, {x2, y2}}, std::max(width, 1.0), false, solidPaint(c, alpha));
    m.emit(kNoTexture, tris, Blend::Normal);
}

}  // namespace rt

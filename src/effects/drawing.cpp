#include "effects/drawing.hpp"

#include <algorithm>
#include <cmath>

#include "common/services.hpp"
#include "platform/gfx/sprites.hpp"
#include "platform/runtime/game.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace effects {

void drawLightning(rt::Draw& d, rt::Rng& rng, double x1, double y1, double x2, double y2, double stepMin,
                   double stepMax, double offsetMin, double offsetMax) {
    // Skip bolts wholly outside the view (with a 10 pixel margin).
    const rt::View& v = d.view();
    double left = v.pos.x, top = v.pos.y, right = v.pos.x + v.size.x, bottom = v.pos.y + v.size.y;
    if (std::max(x1, x2) < left - 10 || std::max(y1, y2) < top - 10 || std::min(x1, x2) > right + 10 ||
        std::min(y1, y2) > bottom + 10)
        return;
    double len = rt::pointDistance(x1, y1, x2, y2);
    if (!(len > 0)) return;
    double dir = rt::pointDirection(x1, y1, x2, y2);
    rt::Vec2 fwd{rt::lengthdirX(1, dir), rt::lengthdirY(1, dir)};
    rt::Vec2 side{rt::lengthdirX(1, dir + 90), rt::lengthdirY(1, dir + 90)};
    rt::Colour c = d.colour();
    double a = d.alpha();

    rt::Vec2 prev{x1, y1};
    double t = rng.randomRange(stepMin, stepMax);
    for (int i = 0; i < kMaxBoltSegments; ++i) {
        double s = rng.irandom(0, 1) == 0 ? -1 : 1;
        double u = rng.unit();
        // The sine vanishes at both ends, so corners near the ends lie about offsetMin off the line;
        // it is subtracted, so halfway a corner may lie anywhere from on the line to offsetMin off it
        // on either side (and beyond when offsetMax is more than twice offsetMin).
        double r = s * (offsetMin - (offsetMax - offsetMin) * u * std::sin(rt::degToRad(180 * t / len)));
        rt::Vec2 cur = t < len ? rt::Vec2{x1, y1} + fwd * t + side * r : rt::Vec2{x2, y2};
        // A faint wide stroke under a brighter narrow one.
        d.line(prev.x, prev.y, cur.x, cur.y, 3.7, c, a * 0.3);
        d.line(prev.x, prev.y, cur.x, cur.y, 1.3, c, a * 0.7);
        if (t >= len) break;
        prev = cur;
        t += rng.randomRange(stepMin, stepMax);
    }
    d.setAlpha(a);
}

namespace {

// Lays the pieces: only those that end strictly before the end point.
template <class Piece>
void layRope(double x1, double y1, double x2, double y2, double pieceWidth, Piece&& piece) {
    if (!(pieceWidth > 0)) return;
    double len = rt::pointDistance(x1, y1, x2, y2);
    double dir = rt::pointDirection(x1, y1, x2, y2);
    for (int k = 0; k * pieceWidth < len - pieceWidth; ++k) {
        double r = k * pieceWidth;
        piece(x1 + rt::lengthdirX(r, dir), y1 + rt::lengthdirY(r, dir), dir);
    }
}

}  // namespace

void drawRope(rt::Draw& d, double x1, double y1, double x2, double y2, rt::SpriteId spr, double pieceWidth) {
    layRope(x1, y1, x2, y2, pieceWidth,
            [&](double x, double y, double dir) { d.sprite(spr, 0, x, y, 1, 1, dir, rt::Colour::White, 1); });
}

}  // namespace effects

void drawLightning(double x1, double y1, double x2, double y2, double stepMin, double stepMax,
                   double offsetMin, double offsetMax) {
    effects::drawLightning(rt::draw(), rt::rng(rt::RngStream::effects), x1, y1, x2, y2, stepMin, stepMax,
                           offsetMin, offsetMax);
}

void drawRope(double x1, double y1, double x2, double y2, rt::SpriteId spr) {
    rt::Draw& d = rt::draw();
    effects::drawRope(d, x1, y1, x2, y2, spr, d.sprites().get(spr).w);
}

void drawRope(double x1, double y1, double x2, double y2, std::string_view spr) {
    rt::Draw& d = rt::draw();
    rt::SpriteId id = d.sprites().find(spr);
    if (id != rt::kNoSprite) {
        drawRope(x1, y1, x2, y2, id);
        return;
    }
    // A missing picture: the labelled box, at its own width, so the rope still shows where it runs.
    double w = rt::SpriteSet::makeFallback(spr).w;
    effects::layRope(x1, y1, x2, y2, w, [&](double x, double y, double dir) {
        d.sprite(spr, 0, x, y, 1, 1, dir, rt::Colour::White, 1);
    });
}

}  // namespace game

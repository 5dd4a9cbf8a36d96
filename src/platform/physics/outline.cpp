#include "platform/physics/outline.hpp"

#include <algorithm>
#include <cmath>

#include "platform/util/geom.hpp"

namespace rt {
namespace {

// Points closer than this merge; Box2D itself merges at half of it, so nothing it sees merges again.
constexpr double kWeld = b2_linearSlop;

double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double signedArea(const std::vector<Vec2>& poly) {
    double a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

std::vector<Vec2> weld(const std::vector<Vec2>& pts) {
    std::vector<Vec2> out;
    for (Vec2 p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        bool near = std::any_of(out.begin(), out.end(), [&](Vec2 q) { return (p - q).length() <= kWeld; });
        if (!near) out.push_back(p);
    }
    return out;
}

// Convex hull, counterclockwise in Box2D's sense (positive area in the raw coordinates), without
// collinear points. Y grows downward on screen and a negative scale mirrors, so the given order means
// nothing; the hull gives Box2D the winding it needs either way.
std::vector<Vec2> hull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vec2> h(2 * pts.size());
    size_t k = 0;
    for (Vec2 p : pts) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p) <= 0) --k;
        h[k++] = p;
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    return h;
}

OutlinePiece polygonPiece(const std::vector<Vec2>& convex, bool exact) {
    b2Vec2 vs[b2_maxPolygonVertices];
    int n = 0;
    for (Vec2 p : convex) vs[n++] = b2Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
    b2PolygonShape poly;
    poly.Set(vs, n);
    if (exact) poly.m_radius = 0;
    return {poly};
}

// A piece with no area: the longest segment through its points, or a point.
OutlinePiece flatPiece(const std::vector<Vec2>& pts, bool exact) {
    Vec2 a = pts.empty() ? Vec2{} : pts.front(), b = a;
    double best = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        for (size_t j = i + 1; j < pts.size(); ++j) {
            double d = (pts[i] - pts[j]).length();
            if (d > best) {
                best = d;
                a = pts[i];
                b = pts[j];
            }
        }
    }
    if (best <= kWeld) {
        b2CircleShape c;
        c.m_p.Set(static_cast<float>(a.x), static_cast<float>(a.y));
        c.m_radius = 0;
        return {c};
    }
    b2EdgeShape e;
    e.SetTwoSided(b2Vec2(static_cast<float>(a.x), static_cast<float>(a.y)),
                  b2Vec2(static_cast<float>(b.x), static_cast<float>(b.y)));
    if (exact) e.m_radius = 0;
    return {e};
}

// Too thin for Box2D's float arithmetic to see a positive area: treat as flat. The bound scales with
// the size, since the rounding error of the area does.
bool hasArea(const std::vector<Vec2>& convex) {
    if (convex.size() < 3) return false;
    double minX = convex[0].x, maxX = minX, minY = convex[0].y, maxY = minY;
    for (Vec2 p : convex) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    double size2 = (maxX - minX) * (maxX - minX) + (maxY - minY) * (maxY - minY);
    return signedArea(convex) > std::max(1e-4 * size2, kWeld * kWeld);
}

// Convex pieces from any points (their hull): at most 8 vertices per Box2D polygon, so a larger hull
// is cut into a fan of pieces sharing its first vertex.
void addPiece(std::vector<OutlinePiece>& out, const std::vector<Vec2>& raw, bool exact) {
    std::vector<Vec2> pts = weld(raw);
    std::vector<Vec2> h = hull(pts);
    if (!hasArea(h)) {
        out.push_back(flatPiece(pts, exact));
        return;
    }
    if (static_cast<int>(h.size()) <= b2_maxPolygonVertices) {
        out.push_back(polygonPiece(h, exact));
        return;
    }
    for (size_t i = 1; i + 1 < h.size();) {
        size_t end = std::min(i + b2_maxPolygonVertices - 2, h.size() - 1);
        std::vector<Vec2> fan{h[0]};
        fan.insert(fan.end(), h.begin() + static_cast<std::ptrdiff_t>(i),
                   h.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        if (hasArea(fan)) out.push_back(polygonPiece(fan, exact));
        i = end;
    }
}

}  // namespace

std::vector<OutlinePiece> outlinePieces(const MaskShape& mask, double xscale, double yscale,
                                        double unitsPerPixel, bool exact) {
    std::vector<OutlinePiece> out;
    const double sx = xscale * unitsPerPixel, sy = yscale * unitsPerPixel;
    auto scaled = [&](Vec2 p) { return Vec2{p.x * sx, p.y * sy}; };
    switch (mask.type) {
        case MaskShape::Type::None:
            break;
        case MaskShape::Type::Box: {
            const Box& b = mask.box;
            addPiece(out, {scaled({b.l, b.t}), scaled({b.r, b.t}), scaled({b.r, b.b}), scaled({b.l, b.b})},
                     exact);
            break;
        }
        case MaskShape::Type::Circle: {
            const Vec2 c = scaled(mask.centre);
            const double rx = std::fabs(mask.radius * sx), ry = std::fabs(mask.radius * sy);
            if (std::fabs(rx - ry) <= 1e-9 * std::max(rx, ry)) {
                b2CircleShape circle;
                circle.m_p.Set(static_cast<float>(c.x), static_cast<float>(c.y));
                circle.m_radius = static_cast<float>(std::isfinite(rx) ? rx : 0.0);
                out.push_back({circle});
                break;
            }
            std::vector<Vec2> ellipse;
            for (int k = 0; k < 8; ++k) {
                double a = k * kPi / 4;
                ellipse.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
            }
            addPiece(out, ellipse, exact);
            break;
        }
        case MaskShape::Type::Polygon:
            for (const auto& piece : mask.polygons) {
                if (piece.empty()) continue;
                std::vector<Vec2> pts;
                for (Vec2 p : piece) pts.push_back(scaled(p));
                addPiece(out, pts, exact);
            }
            break;
    }
    return out;
}

}  // namespace rt

/*
 * Turns shapes into points and points into triangles. The contour functions return point lists;
 * the fill and stroke functions append three vertices per triangle to the caller's list, without
 * clearing it. Vertices are made through vert(), so the paint function sets colour and alpha point
 * by point. Screen y grows downwards, so a loop of positive signed area runs clockwise on screen,
 * and fillPolygon and clipConvex bring their input to that winding before testing sides. Nothing
 * is kept between calls.
 */
#include "platform/gfx/tessellate.hpp"

#include <algorithm>
#include <cmath>

#include "platform/util/geom.hpp"

namespace rt {

namespace {

Vertex vert(Vec2 p, const PaintFn& paint) {
    Vertex v;
    v.pos = p;
    paint(p, v.colour, v.alpha);
    return v;
}

double cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, closed from the last point to the first. The square (0,0), (1,0), (1,1), (0,1)
// gives +1, the reverse order -1.
double signedArea(const std::vector<Vec2>& pts) {
    double a = 0;
    for (size_t i = 0; i < pts.size(); ++i) a += cross(pts[i], pts[(i + 1) % pts.size()]);
    return a / 2;
}

// Checks that p lies on the same side of the three edges, so either winding works. A zero counts
// for neither sign, so a point on an edge or corner is inside.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    double d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

}  // namespace

PaintFn solidPaint(Colour c, double alpha) {
    return [c, alpha](Vec2, Colour& oc, double& oa) {
        oc = c;
        oa = alpha;
    };
}

// The larger radius decides: 20 by 3 gets 48 segments, 7 by 3 gets 16, and exactly 8 gets 48.
int ellipseSegments(double rx, double ry) {
    return std::max(std::fabs(rx), std::fabs(ry)) < 8 ? 16 : 48;
}

std::vector<Vec2> ellipseContour(Vec2 centre, double rx, double ry, int segments) {
    std::vector<Vec2> pts;
    pts.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // i stops before segments, so the first point is not repeated at the end; the fills close
        // the loop by wrapping the index.
        double t = 2 * kPi * i / segments;
        pts.push_back({centre.x + rx * std::cos(t), centre.y - ry * std::sin(t)});
    }
    return pts;
}

std::vector<Vec2> roundRectContour(Vec2 c, double w, double h, double r) {
    // Half the shorter side is the largest radius at which opposite corners do not overlap. w and
    // h must not be negative, or the clamp's bounds would cross.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    double l = c.x - w / 2, t = c.y - h / 2, rr = c.x + w / 2, b = c.y + h / 2;
    if (r <= 0) return {{l, t}, {rr, t}, {rr, b}, {l, b}};
    std::vector<Vec2> pts;
    const Vec2 corners[4] = {{rr - r, t + r}, {l + r, t + r}, {l + r, b - r}, {rr - r, b - r}};
    const int steps = 6;
    for (int k = 0; k < 4; ++k)  // top right, top left, bottom left, bottom right; counterclockwise
        for (int i = 0; i <= steps; ++i) {
            // Corner k sweeps its own quarter turn with both ends included, seven points each and
            // 28 in all; the straight sides are the gaps between corners.
            double a = degToRad(90.0 * k + 90.0 * i / steps);
            pts.push_back({corners[k].x + r * std::cos(a), corners[k].y - r * std::sin(a)});
        }
    return pts;
}

std::vector<Vec2> starContour(Vec2 c, int points, double r1, double r2) {
    points = std::max(2, points);
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips at r1 and notches at r2 alternate, half a tip's spacing apart: 5 points give 10
        // vertices at 90, 126, 162 degrees and so on.
        double a = degToRad(90.0 + 180.0 * i / points);  // first point straight up
        double r = i % 2 == 0 ? r1 : r2;
        pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    return pts;
}

std::vector<Vec2> arcPoints(Vec2 c, double r, double fromDeg, double toDeg) {
    // Steps of at most 7.5 degrees, both ends included: 90 degrees gives 12 steps and 13 points.
    // If toDeg is below fromDeg, the arc runs clockwise.
    int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(toDeg - fromDeg) / 7.5)));
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        double a = degToRad(fromDeg + (toDeg - fromDeg) * i / steps);
        pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    return pts;
}

void fillFan(std::vector<Vertex>& out, const std::vector<Vec2>& contour, Vec2 centre, const PaintFn& paint) {
    if (contour.size() < 2) return;
    Vertex vc = vert(centre, paint);
    for (size_t i = 0; i < contour.size(); ++i) {
        out.push_back(vc);
        out.push_back(vert(contour[i], paint));
        out.push_back(vert(contour[(i + 1) % contour.size()], paint));
    }
}

void fillPolygon(std::vector<Vertex>& out, const std::vector<Vec2>& contour, const PaintFn& paint) {
    std::vector<Vec2> pts = contour;
    if (pts.size() < 3) return;
    // The ear test below takes a positive cross product as a convex corner, which holds only for
    // positive area.
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<size_t> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = idx.size() * idx.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            // idx holds the corners still uncut, as indices into pts; the previous, current and
            // next of them form the candidate ear.
            size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
            Vec2 a = pts[ip], b = pts[ic], c = pts[in];
            if (cross(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            // A remaining corner inside or on the edge of the candidate blocks it, as cutting
            // there could cover ground outside the outline.
            for (size_t k : idx)
                if (k != ip && k != ic && k != in && inTriangle(pts[k], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back(vert(a, paint));
            out.push_back(vert(b, paint));
            out.push_back(vert(c, paint));
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // a self-crossing outline: leave the rest unfilled
    }
    // Three corners left are the last triangle, or the whole input if it was one. More than three
    // means no ear was found.
    if (idx.size() == 3) {
        out.push_back(vert(pts[idx[0]], paint));
        out.push_back(vert(pts[idx[1]], paint));
        out.push_back(vert(pts[idx[2]], paint));
    }
}

void fillBand(std::vector<Vertex>& out, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner,
              const PaintFn& paint) {
    // Points pair up by index, so both loops must start at the same place and run the same way;
    // surplus points of the longer one are ignored.
    size_t n = std::min(outer.size(), inner.size());
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Vertex a = vert(outer[i], paint), b = vert(outer[j], paint), c = vert(inner[j], paint),
               d = vert(inner[i], paint);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

void strokePath(std::vector<Vertex>& out, const std::vector<Vec2>& input, double width, bool closed,
                const PaintFn& paint) {
    std::vector<Vec2> pts;
    // Repeated points are dropped because normal() divides by the distance between neighbours. A
    // closed path also loses a last point that repeats the first.
    for (Vec2 p : input)
        if (pts.empty() || (p - pts.back()).length() > 1e-9) pts.push_back(p);
    if (closed && pts.size() > 2 && (pts.front() - pts.back()).length() <= 1e-9) pts.pop_back();
    size_t n = pts.size();
    if (n < 2 || width <= 0) return;
    double hw = width / 2;
    auto normal = [&](size_t a, size_t b) {
        Vec2 d = pts[b] - pts[a];
        double len = d.length();
        return Vec2{-d.y / len, d.x / len};
    };
    // Each point's offset to the left edge: the mitre of its two segments, capped so spikes stay short.
    std::vector<Vec2> off(n);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Vec2 nPrev = hasPrev ? normal((i + n - 1) % n, i) : Vec2{};
        Vec2 nNext = hasNext ? normal(i, (i + 1) % n) : Vec2{};
        // An open end has one segment, whose normal stands in for the missing one and gives a
        // square cut.
        if (!hasPrev) nPrev = nNext;
        if (!hasNext) nNext = nPrev;
        Vec2 m = nPrev + nNext;
        double ml = m.length();
        // The path doubles back on itself, so the normals cancel and there is no mitre direction;
        // the plain normal is used.
        if (ml < 1e-9) {
            off[i] = nNext * hw;
            continue;
        }
        m = m / ml;
        double cosHalf = m.x * nNext.x + m.y * nNext.y;
        // The offset grows with the turn so the edges stay parallel to the segments. At a right
        // angle with width 4, 2 / 0.707 gives 2.83; the cap stops it at 6.
        double scale = hw / std::max(cosHalf, 1.0 / 3.0);
        off[i] = m * scale;
    }
    size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        Vertex a = vert(pts[i] + off[i], paint), b = vert(pts[j] + off[j], paint),
               c = vert(pts[j] - off[j], paint), d = vert(pts[i] - off[i], paint);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

// Cuts the subject by one clip edge after another, each pass feeding the next. A clip of fewer
// than three points, or no overlap, gives an empty result.
std::vector<Vec2> clipConvex(const std::vector<Vec2>& subject, const std::vector<Vec2>& clipIn) {
    std::vector<Vec2> clip = clipIn;
    if (clip.size() < 3) return {};
    if (signedArea(clip) < 0) std::reverse(clip.begin(), clip.end());
    std::vector<Vec2> res = subject;
    for (size_t i = 0; i < clip.size() && !res.empty(); ++i) {
        Vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
        auto inside = [&](Vec2 p) { return cross(b - a, p - a) >= 0; };
        std::vector<Vec2> in = std::move(res);
        res.clear();
        for (size_t k = 0; k < in.size(); ++k) {
            Vec2 p = in[k], q = in[(k + 1) % in.size()];
            bool pi = inside(p), qi = inside(q);
            if (pi) res.push_back(p);
            if (pi != qi) {
                double dp = cross(b - a, p - a), dq = cross(b - a, q - a);
                // Here p and q lie on different sides, so dp - dq is not zero. With dp = 3 and dq
                // = -1, t is 0.75 of the way to q.
                double t = dp / (dp - dq);
                res.push_back(p + (q - p) * t);
            }
        }
    }
    return res;
}

}  // namespace rt

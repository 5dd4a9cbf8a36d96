/*
 * Reads pictures described as JSON layers and paints them as coloured triangles. parseLayers
 * checks the layers and fills in defaults, and paintLayers later turns the accepted ones into
 * outlines, moves them by the layer's turn and the frame's pose, and collects the triangles in one
 * list. Text cannot join that list, so it is drawn through Draw between batches. Paint order is
 * the order of the list. Parsing problems are gathered as messages, and a layer that fails its
 * reader's checks is left out while the others are kept.
 */
#include "platform/gfx/picture.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/gfx/render_backend.hpp"
#include "platform/gfx/tessellate.hpp"
#include "platform/util/geom.hpp"

namespace rt {

namespace {

using nlohmann::json;

struct ShapeName {
    const char* name;
    ShapeKind kind;
};
// Names are matched exactly, including case. A new shape needs an entry here and a case in
// paintLayers.
constexpr ShapeName kShapes[] = {
    {"rect", ShapeKind::Rect},       {"roundrect", ShapeKind::RoundRect}, {"circle", ShapeKind::Circle},
    {"ellipse", ShapeKind::Ellipse}, {"ring", ShapeKind::Ring},           {"polygon", ShapeKind::Polygon},
    {"star", ShapeKind::Star},       {"line", ShapeKind::Line},           {"arc", ShapeKind::Arc},
    {"text", ShapeKind::Text},       {"face", ShapeKind::Face},           {"stripes", ShapeKind::Stripes},
    {"grid", ShapeKind::Grid},
};

// A key outside this set makes parseLayers reject the layer, so a newly read key must be added
// here too. "note" is accepted but not read, which leaves room for remarks in the data.
const std::set<std::string> kLayerKeys = {"shape",  "x",    "y",      "w",       "h",        "r",    "inner",
                                          "points", "r1",   "r2",     "from",    "to",       "text", "font",
                                          "size",   "mood", "count",  "ratio",   "dir",      "cell", "rot",
                                          "alpha",  "fill", "stroke", "strokeW", "gradient", "note"};

// Reads one layer object; every problem is appended as "<where>: layer <n>: <what>".
class LayerReader {
public:
    // Keeps references to the JSON and the error list, so both must outlive the reader.
    LayerReader(const json& j, std::string where, std::vector<std::string>& errors)
        : j_(j), where_(std::move(where)), errors_(errors) {}

    // Marks the layer as failed but does not stop the reading, so one pass can report several
    // problems.
    void error(const std::string& what) {
        errors_.push_back(where_ + ": " + what);
        ok_ = false;
    }
    bool ok() const { return ok_; }
    bool has(const char* k) const { return j_.contains(k); }

    // A missing key quietly gives the default; a key of the wrong type gives the default and an
    // error.
    double num(const char* k, double def) {
        if (!j_.contains(k)) return def;
        if (!j_[k].is_number()) {
            error(std::string("\"") + k + "\" must be a number");
            return def;
        }
        return j_[k].get<double>();
    }
    std::string str(const char* k, const std::string& def) {
        if (!j_.contains(k)) return def;
        if (!j_[k].is_string()) {
            error(std::string("\"") + k + "\" must be a text");
            return def;
        }
        return j_[k].get<std::string>();
    }
    std::vector<Vec2> points(const char* k) {
        std::vector<Vec2> out;
        if (!j_.contains(k)) return out;
        const json& a = j_[k];
        if (!a.is_array()) {
            error(std::string("\"") + k + "\" must be a list of [x, y] points");
            return out;
        }
        for (const json& p : a) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                error(std::string("\"") + k + "\" must be a list of [x, y] points");
                // One bad point discards the whole list, so no partial outline is returned.
                return {};
            }
            out.push_back({p[0].get<double>(), p[1].get<double>()});
        }
        return out;
    }
    // False means either a missing key, with no error, or a bad value, with one. A missing key
    // leaves c and a as they were, so the caller's defaults survive.
    bool colour(const char* k, Colour& c, double& a) {
        if (!j_.contains(k)) return false;
        if (!parseColour(j_[k], c, a)) {
            error(std::string("\"") + k + "\" must be a colour \"#RRGGBB\" or \"#AARRGGBB\"");
            return false;
        }
        return true;
    }
    // The key must exist, because operator[] on a const json object does not insert a missing one;
    // check with has() first.
    const json& raw(const char* k) const { return j_[k]; }

private:
    const json& j_;
    std::string where_;
    std::vector<std::string>& errors_;
    bool ok_ = true;
};

// Counter-clockwise as seen on a screen with y down: (1, 0) turned by 90 degrees becomes (0, -1),
// which points up.
Vec2 rotateCcw(Vec2 v, double deg) {
    double a = degToRad(deg), c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// The transform of one layer in one frame: the layer's own turn, then the frame's pose.
struct LayerXf {
    Vec2 at, origin;
    double layerRot, poseRot, scale, bobY;
    // The order matters: the layer turns about its own `at`, then the result is scaled and turned
    // about the picture's origin. The bob is added last, so it stays vertical and keeps its size
    // whatever the pose.
    Vec2 operator()(Vec2 p) const {
        Vec2 q = at + rotateCcw(p - at, layerRot);
        return origin + rotateCcw((q - origin) * scale, poseRot) + Vec2{0, bobY};
    }
};

// Takes the shape and centre after the layer transform, because the returned function is given
// transformed points. A linear gradient's direction therefore stays fixed while the shape turns.
// The lambdas capture by value, since they outlive this call's locals.
PaintFn gradientPaint(const Paint& pt, const std::vector<Vec2>& shape, Vec2 centre, double alphaMul,
                      double hue) {
    Colour from = shiftHue(pt.gFrom, hue), to = shiftHue(pt.gTo, hue);
    double fa = pt.gFromA * alphaMul, ta = pt.gToA * alphaMul;
    if (pt.gRadial) {
        // Starts just above zero so that a shape shrunk to a point does not divide by zero.
        double maxR = 1e-9;
        for (Vec2 p : shape) maxR = std::max(maxR, (p - centre).length());
        return [=](Vec2 p, Colour& c, double& a) {
            double t = std::clamp((p - centre).length() / maxR, 0.0, 1.0);
            c = {static_cast<uint8_t>(std::lround(from.r + (to.r - from.r) * t)),
                 static_cast<uint8_t>(std::lround(from.g + (to.g - from.g) * t)),
                 static_cast<uint8_t>(std::lround(from.b + (to.b - from.b) * t))};
            a = fa + (ta - fa) * t;
        };
    }
    // The sine is negated because y points down: 270 degrees gives (0, 1), from top to bottom,
    // which is what "v" selects in parseLayers.
    Vec2 d{std::cos(degToRad(pt.gDirDeg)), -std::sin(degToRad(pt.gDirDeg))};
    double lo = 1e18, hi = -1e18;
    for (Vec2 p : shape) {
        // Projecting the points on the direction finds where the gradient starts and ends, so it
        // spans the shape exactly.
        double s = p.x * d.x + p.y * d.y;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    double span = std::max(hi - lo, 1e-9);
    return [=](Vec2 p, Colour& c, double& a) {
        // With a shape from y = 10 to y = 50 and a downward gradient, a point at y = 20 gets t =
        // 0.25. The clamp covers points outside the measured outline.
        double t = std::clamp((p.x * d.x + p.y * d.y - lo) / span, 0.0, 1.0);
        c = {static_cast<uint8_t>(std::lround(from.r + (to.r - from.r) * t)),
             static_cast<uint8_t>(std::lround(from.g + (to.g - from.g) * t)),
             static_cast<uint8_t>(std::lround(from.b + (to.b - from.b) * t))};
        a = fa + (ta - fa) * t;
    };
}

std::vector<Vec2> mapped(const std::vector<Vec2>& pts, const LayerXf& xf) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) out.push_back(xf(p));
    return out;
}

// One closed or open outline in picture pixels, filled and stroked as the paint says.
void paintOutline(std::vector<Vertex>& out, const std::vector<Vec2>& pts, bool closed, bool convexFan,
                  Vec2 centre, const Paint& pt, const LayerXf& xf, double alphaMul, double hue) {
    // Points are transformed before filling and stroking, so from here on lengths such as the
    // stroke width must be scaled by hand.
    std::vector<Vec2> m = mapped(pts, xf);
    Vec2 c = xf(centre);
    // Fill goes first so that the stroke lies on top. A gradient wins over a plain fill when both
    // are set.
    if (closed && (pt.hasFill || pt.hasGradient)) {
        PaintFn fill = pt.hasGradient ? gradientPaint(pt, m, c, alphaMul, hue)
                                      : solidPaint(shiftHue(pt.fill, hue), pt.fillA * alphaMul);
        // The fan joins the outline to the centre, so it suits shapes whose whole outline is
        // visible from there; other polygons take the general path.
        if (convexFan)
            fillFan(out, m, c, fill);
        else
            fillPolygon(out, m, fill);
    }
    // An open path has no inside to fill, so without a stroke colour it is drawn in the fill
    // colour. A closed shape without a stroke gets no outline.
    Colour sc = pt.hasStroke ? pt.stroke : pt.fill;
    double sa = pt.hasStroke ? pt.strokeA : pt.fillA;
    if (pt.hasStroke || !closed)
        strokePath(out, m, pt.strokeW * xf.scale, closed, solidPaint(shiftHue(sc, hue), sa * alphaMul));
}

// Places the features as fractions of L.r around L.at in layer space, and maps them through xf at
// the end. Only the stroke colour is used, with a near-black ink when there is none.
void paintFace(std::vector<Vertex>& out, const ShapeLayer& L, const LayerXf& xf, double alphaMul, double hue,
               bool eyesClosed) {
    double r = L.r;
    Colour ink = L.paint.hasStroke ? L.paint.stroke : Colour{26, 26, 26};
    double inkA = (L.paint.hasStroke ? L.paint.strokeA : 1) * alphaMul;
    PaintFn paint = solidPaint(shiftHue(ink, hue), inkA);
    // A tenth of the radius, but at least 1.5 before scaling, so small faces keep visible lines: r
    // = 20 gives 2, and r = 10 gives 1.5.
    double lw = std::max(1.5, r * 0.1) * xf.scale;
    Vec2 c = L.at;
    // A blink from the pose and the sleepy mood share the same closed eyes, drawn as short flat
    // strokes.
    bool closedEyes = eyesClosed || L.mood == "sleepy";
    for (double side : {-1.0, 1.0}) {
        Vec2 eye{c.x + side * 0.35 * r, c.y - 0.2 * r};
        if (closedEyes) {
            strokePath(out, mapped({{eye.x - 0.14 * r, eye.y}, {eye.x + 0.14 * r, eye.y}}, xf), lw, false,
                       paint);
        } else {
            std::vector<Vec2> e = ellipseContour(eye, 0.12 * r, 0.17 * r, 16);
            fillFan(out, mapped(e, xf), xf(eye), paint);
        }
        if (L.mood == "angry") {
            Vec2 a{eye.x - side * 0.18 * r, eye.y - 0.38 * r}, b{eye.x + side * 0.18 * r, eye.y - 0.24 * r};
            strokePath(out, mapped({a, b}, xf), lw, false, paint);
        }
    }
    // The mood is not checked when it is parsed; an unknown one ends in the last branch, with a
    // straight mouth.
    if (L.mood == "happy") {
        strokePath(out, mapped(arcPoints({c.x, c.y - 0.05 * r}, 0.5 * r, 205, 335), xf), lw, false, paint);
    } else if (L.mood == "sad") {
        strokePath(out, mapped(arcPoints({c.x, c.y + 0.8 * r}, 0.45 * r, 30, 150), xf), lw, false, paint);
    } else if (L.mood == "surprised") {
        strokePath(out, mapped(ellipseContour({c.x, c.y + 0.42 * r}, 0.14 * r, 0.18 * r, 16), xf), lw, true,
                   paint);
    } else {  // neutral, angry, sleepy
        strokePath(out, mapped({{c.x - 0.25 * r, c.y + 0.42 * r}, {c.x + 0.25 * r, c.y + 0.42 * r}}, xf), lw,
                   false, paint);
    }
}

// Cuts long parallel bands to the clip shape. The work is done in layer space and mapped at the
// end, so the stripes turn with the layer.
void paintStripes(std::vector<Vertex>& out, const ShapeLayer& L, const LayerXf& xf, double alphaMul,
                  double hue) {
    std::vector<Vec2> clip;
    // The clip is the point list if given, else a circle if r is positive, else the w by h
    // rectangle. That is why parseLayers defaults r to 0 for stripes.
    if (!L.pts.empty()) {
        for (Vec2 p : L.pts) clip.push_back(L.at + p);
    } else if (L.r > 0) {
        clip = ellipseContour(L.at, L.r, L.r, 48);
    } else {
        clip = roundRectContour(L.at, L.w, L.h, 0);
    }
    double lo = 1e18, hi = -1e18;
    // This is the direction across the stripes, not along them: "v" steps along x and so gives
    // upright stripes. An unknown dir gives level ones.
    Vec2 d = L.dir == "v"   ? Vec2{1, 0}
             : L.dir == "d" ? Vec2{0.7071, -0.7071}
             : L.dir == "a" ? Vec2{0.7071, 0.7071}
                            : Vec2{0, 1};
    for (Vec2 p : clip) {
        double s = p.x * d.x + p.y * d.y;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    // At least one stripe, which also keeps the period's division away from zero.
    int n = std::max(1, L.count);
    // For a clip spanning 0 to 40 with count 4 and ratio 0.5 the period is 10, and the first
    // stripe runs from 2.5 to 7.5.
    double period = (hi - lo) / n;
    Vec2 along{-d.y, d.x};
    // Makes the bands much longer than the clip is deep, since only the clipping should decide
    // where they end.
    double reach = 4 * (hi - lo) + 4;
    PaintFn paint = solidPaint(shiftHue(L.paint.fill, hue), L.paint.fillA * alphaMul);
    for (int i = 0; i < n; ++i) {
        // Each stripe is centred in its period, so the pattern sits evenly inside the clip.
        double s0 = lo + period * (i + 0.5 - L.ratio / 2), s1 = s0 + period * L.ratio;
        // Removes the part of L.at that lies along d. Adding d * s then lands on projection s, the
        // same scale as lo and hi, while the band stays level with the layer's centre.
        Vec2 mid = L.at - d * (L.at.x * d.x + L.at.y * d.y);
        std::vector<Vec2> band = {mid + d * s0 - along * reach, mid + d * s0 + along * reach,
                                  mid + d * s1 + along * reach, mid + d * s1 - along * reach};
        std::vector<Vec2> piece = clipConvex(band, clip);
        // A band that misses the clip, or only touches it, leaves fewer than three points and has
        // no area to fill.
        if (piece.size() >= 3) fillPolygon(out, mapped(piece, xf), paint);
    }
}

void paintGrid(std::vector<Vertex>& out, const ShapeLayer& L, const LayerXf& xf, double alphaMul,
               double hue) {
    // The lines take the stroke colour, or the fill colour when no stroke is given.
    Colour c = L.paint.hasStroke ? L.paint.stroke : L.paint.fill;
    double a = (L.paint.hasStroke ? L.paint.strokeA : L.paint.fillA) * alphaMul;
    PaintFn paint = solidPaint(shiftHue(c, hue), a);
    // A cell of at least 1 keeps the loops below finite when the data says zero or less.
    double l = L.at.x - L.w / 2, t = L.at.y - L.h / 2, cell = std::max(1.0, L.cell);
    double lw = L.paint.strokeW * xf.scale;
    // The small margin keeps the closing line despite rounding in the repeated addition: width 32
    // with cell 8 draws 5 lines.
    for (double x = l; x <= l + L.w + 1e-6; x += cell)
        strokePath(out, mapped({{x, t}, {x, t + L.h}}, xf), lw, false, paint);
    for (double y = t; y <= t + L.h + 1e-6; y += cell)
        strokePath(out, mapped({{l, y}, {l + L.w, y}}, xf), lw, false, paint);
}

}  // namespace

bool parseColour(const nlohmann::json& v, Colour& c, double& alpha) {
    if (!v.is_string()) return false;
    // Starts opaque, for a string that carries no alpha of its own.
    uint8_t a = 255;
    if (!Colour::fromHex(v.get<std::string>(), c, &a)) return false;
    // Written only on success; a failed parse leaves the caller's alpha alone.
    alpha = a / 255.0;
    return true;
}

// Goes through hue, saturation and value, changing only the hue. Red turned by 120 degrees becomes
// pure green: the hue lands on 120, sector 2, with cc = 1 and x = 0.
Colour shiftHue(Colour c, double degrees) {
    if (std::fabs(degrees) < 1e-9) return c;
    double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    // Greys have no hue to turn, and black would divide by zero further down.
    if (d < 1e-9) return c;
    // The hue in sixths of a turn, measured from the strongest channel. It is negative for reds
    // that lean towards blue.
    double h = mx == r ? std::fmod((g - b) / d, 6.0) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h = std::fmod(h * 60 + degrees, 360.0);
    // fmod keeps the sign of its input, so a negative hue or shift is brought back into one turn
    // here.
    if (h < 0) h += 360;
    double s = d / mx, v = mx;
    // cc is the strongest channel and x the middle one, both before m is added; m is the share
    // common to all three.
    double cc = v * s, x = cc * (1 - std::fabs(std::fmod(h / 60, 2.0) - 1)), m = v - cc;
    double rr = 0, gg = 0, bb = 0;
    // Adding 360 to a tiny negative hue can round to exactly 360, which would be sector 6; the
    // remainder makes it 0.
    int sector = static_cast<int>(h / 60) % 6;
    switch (sector) {
        case 0:
            rr = cc, gg = x;
            break;
        case 1:
            rr = x, gg = cc;
            break;
        case 2:
            gg = cc, bb = x;
            break;
        case 3:
            gg = x, bb = cc;
            break;
        case 4:
            rr = x, bb = cc;
            break;
        default:
            rr = cc, bb = x;
            break;
    }
    auto to8 = [](double u) { return static_cast<uint8_t>(std::lround(std::clamp(u, 0.0, 1.0) * 255)); };
    return {to8(rr + m), to8(gg + m), to8(bb + m)};
}

// Appends to errors without clearing it, so one list can serve several pictures. The result can
// hold fewer layers than arr, and its indices then no longer match the layer numbers in the
// messages.
std::vector<ShapeLayer> parseLayers(const json& arr, int w, int h, const std::string& where,
                                    std::vector<std::string>& errors) {
    std::vector<ShapeLayer> out;
    if (!arr.is_array()) {
        errors.push_back(where + ": \"layers\" must be a list");
        return out;
    }
    for (size_t i = 0; i < arr.size(); ++i) {
        const json& j = arr[i];
        // Layers are numbered from 1 in messages.
        std::string lw = where + ": layer " + std::to_string(i + 1);
        if (!j.is_object()) {
            errors.push_back(lw + ": must be an object");
            continue;
        }
        LayerReader rd(j, lw, errors);
        for (auto& [k, v] : j.items())
            if (!kLayerKeys.count(k)) rd.error("unknown key \"" + k + "\"");
        ShapeLayer L;
        std::string shape = rd.str("shape", "");
        auto it = std::find_if(std::begin(kShapes), std::end(kShapes),
                               [&](const ShapeName& s) { return shape == s.name; });
        if (it == std::end(kShapes)) {
            rd.error(shape.empty() ? "needs a \"shape\"" : "unknown shape \"" + shape + "\"");
            // Stops here because the defaults and checks below depend on the shape.
            continue;
        }
        L.shape = it->kind;
        L.at = {rd.num("x", w / 2.0), rd.num("y", h / 2.0)};
        L.w = rd.num("w", w);
        L.h = rd.num("h", h);
        // The default radius depends on the shape: in a 64 x 48 picture a circle gets 24, a face
        // 19.2 and a round rectangle 4.
        double defR = L.shape == ShapeKind::RoundRect ? 4
                      : L.shape == ShapeKind::Face    ? std::min(w, h) * 0.4
                                                      : std::min(w, h) / 2.0;
        if (L.shape == ShapeKind::Stripes) defR = 0;
        L.r = rd.num("r", defR);
        // Defaults to a share of the radius just read, so r must come first; r2 depends on r1 in
        // the same way.
        L.inner = rd.num("inner", L.r * 0.6);
        // The key "points" has two meanings: a number of tips for a star, a list of [x, y] pairs
        // for other shapes.
        if (L.shape == ShapeKind::Star) {
            L.points = static_cast<int>(rd.num("points", 5));
        } else {
            L.pts = rd.points("points");
        }
        L.r1 = rd.num("r1", std::min(w, h) / 2.0);
        L.r2 = rd.num("r2", L.r1 * 0.5);
        L.from = rd.num("from", 0);
        L.to = rd.num("to", 360);
        L.text = rd.str("text", "");
        L.font = rd.str("font", "font0");
        L.size = rd.num("size", 16);
        L.mood = rd.str("mood", "happy");
        L.count = static_cast<int>(rd.num("count", 4));
        // Kept within 0..1 so that a stripe is never wider than its period.
        L.ratio = std::clamp(rd.num("ratio", 0.5), 0.0, 1.0);
        L.dir = rd.str("dir", "h");
        L.cell = rd.num("cell", 8);
        L.rot = rd.num("rot", 0);
        L.alpha = rd.num("alpha", 1);
        Paint& p = L.paint;
        p.hasFill = rd.colour("fill", p.fill, p.fillA);
        p.hasStroke = rd.colour("stroke", p.stroke, p.strokeA);
        p.strokeW = rd.num("strokeW", L.shape == ShapeKind::Line ? 2 : 1);
        if (rd.has("gradient")) {
            const json& g = rd.raw("gradient");
            // This second reader gives gradient messages their own prefix, but its failure flag is
            // separate. A bad colour must also be reported through rd for the layer to be
            // rejected.
            LayerReader gr(g, lw + ": gradient", errors);
            if (!g.is_object() || !gr.colour("from", p.gFrom, p.gFromA) || !gr.colour("to", p.gTo, p.gToA)) {
                rd.error(
                    "\"gradient\" needs {\"from\": colour, \"to\": colour, \"dir\": \"v\", \"h\", \"radial\" "
                    "or degrees}");
            } else {
                p.hasGradient = true;
                // A number is tried first, because str would report it as a wrong type.
                if (g.contains("dir") && g["dir"].is_number()) {
                    p.gDirDeg = g["dir"].get<double>();
                } else {
                    std::string d = gr.str("dir", "v");
                    if (d == "v")
                        p.gDirDeg = 270;
                    else if (d == "h")
                        p.gDirDeg = 0;
                    else if (d == "radial")
                        p.gRadial = true;
                    else
                        rd.error("gradient \"dir\" must be \"v\", \"h\", \"radial\" or degrees");
                }
            }
        }
        // Without any paint a text turns white and a face is accepted, since paintFace brings its
        // own ink. Other shapes would have no colour to draw with.
        if (!p.hasFill && !p.hasStroke && !p.hasGradient) {
            if (L.shape == ShapeKind::Text) {
                p.hasFill = true;
                p.fill = Colour::White;
            } else if (L.shape != ShapeKind::Face) {
                rd.error("needs \"fill\", \"stroke\" or \"gradient\"");
            }
        }
        if (L.shape == ShapeKind::Polygon && L.pts.size() < 3)
            rd.error("a polygon needs 3 or more \"points\"");
        if (L.shape == ShapeKind::Line && L.pts.size() < 2) rd.error("a line needs 2 or more \"points\"");
        if (L.shape == ShapeKind::Text && L.text.empty()) rd.error("a text layer needs \"text\"");
        if (L.shape == ShapeKind::Stripes && !p.hasFill) rd.error("stripes need a \"fill\"");
        // A layer whose reader saw an error is dropped whole, even where a default was filled in.
        if (rd.ok()) out.push_back(std::move(L));
    }
    return out;
}

// Layers add to one shared list, so neighbouring shapes go out in a single triangles call.
void paintLayers(Draw& draw, const std::vector<ShapeLayer>& layers, Vec2 origin, const FramePose& pose) {
    std::vector<Vertex> tris;
    auto flush = [&] {
        if (!tris.empty()) draw.triangles(kNoTexture, tris);
        tris.clear();
    };
    for (const ShapeLayer& L : layers) {
        LayerXf xf{L.at, origin, L.rot, pose.rotate, pose.scale, pose.bobY};
        // The layer's and the pose's alpha multiply: 0.5 and 0.5 give 0.25, before the alpha of
        // the colour itself.
        double am = L.alpha * pose.alpha, hue = pose.hue;
        const Paint& pt = L.paint;
        switch (L.shape) {
            case ShapeKind::Rect:
                paintOutline(tris, roundRectContour(L.at, L.w, L.h, 0), true, true, L.at, pt, xf, am, hue);
                break;
            case ShapeKind::RoundRect:
                paintOutline(tris, roundRectContour(L.at, L.w, L.h, L.r), true, true, L.at, pt, xf, am, hue);
                break;
            case ShapeKind::Circle:
                paintOutline(tris, ellipseContour(L.at, L.r, L.r, ellipseSegments(L.r, L.r)), true, true,
                             L.at, pt, xf, am, hue);
                break;
            case ShapeKind::Ellipse:
                paintOutline(tris, ellipseContour(L.at, L.w / 2, L.h / 2, ellipseSegments(L.w / 2, L.h / 2)),
                             true, true, L.at, pt, xf, am, hue);
                break;
            case ShapeKind::Ring: {
                // Both circles use the same number of segments, so their points correspond one to
                // one for the band between them.
                std::vector<Vec2> o = ellipseContour(L.at, L.r, L.r, 48),
                                  in = ellipseContour(L.at, L.inner, L.inner, 48);
                std::vector<Vec2> mo = mapped(o, xf), mi = mapped(in, xf);
                if (pt.hasFill || pt.hasGradient) {
                    PaintFn fill = pt.hasGradient ? gradientPaint(pt, mo, xf(L.at), am, hue)
                                                  : solidPaint(shiftHue(pt.fill, hue), pt.fillA * am);
                    fillBand(tris, mo, mi, fill);
                }
                if (pt.hasStroke) {
                    PaintFn s = solidPaint(shiftHue(pt.stroke, hue), pt.strokeA * am);
                    strokePath(tris, mo, pt.strokeW * pose.scale, true, s);
                    strokePath(tris, mi, pt.strokeW * pose.scale, true, s);
                }
                break;
            }
            case ShapeKind::Polygon: {
                std::vector<Vec2> pts;
                // Listed points are offsets from `at`, so moving the layer moves the whole
                // polygon.
                for (Vec2 p : L.pts) pts.push_back(L.at + p);
                paintOutline(tris, pts, true, false, L.at, pt, xf, am, hue);
                break;
            }
            case ShapeKind::Star:
                // A star is not convex, but its outline is visible from its centre, so the fan
                // still fills it.
                paintOutline(tris, starContour(L.at, L.points, L.r1, L.r2), true, true, L.at, pt, xf, am,
                             hue);
                break;
            case ShapeKind::Line: {
                std::vector<Vec2> pts;
                for (Vec2 p : L.pts) pts.push_back(L.at + p);
                paintOutline(tris, pts, false, false, L.at, pt, xf, am, hue);
                break;
            }
            case ShapeKind::Arc: {
                std::vector<Vec2> arc = arcPoints(L.at, L.r, L.from, L.to);
                if (pt.hasFill || pt.hasGradient) {  // a pie slice
                    std::vector<Vec2> pie = arc;
                    // Putting the centre in front of the arc closes it into a slice.
                    pie.insert(pie.begin(), L.at);
                    Paint fillOnly = pt;
                    // The slice is filled without its stroke; otherwise the two straight sides
                    // would be outlined too. The arc alone is stroked below as an open path.
                    fillOnly.hasStroke = false;
                    paintOutline(tris, pie, true, false, L.at, fillOnly, xf, am, hue);
                }
                if (pt.hasStroke) {
                    Paint strokeOnly = pt;
                    strokeOnly.hasFill = strokeOnly.hasGradient = false;
                    paintOutline(tris, arc, false, false, L.at, strokeOnly, xf, am, hue);
                }
                break;
            }
            case ShapeKind::Face:
                paintFace(tris, L, xf, am, hue, pose.eyesClosed);
                break;
            case ShapeKind::Stripes:
                paintStripes(tris, L, xf, am, hue);
                break;
            case ShapeKind::Grid:
                paintGrid(tris, L, xf, am, hue);
                break;
            case ShapeKind::Text: {
                // Sends the shapes gathered so far before the text is drawn, so that earlier
                // layers stay beneath it.
                flush();
                TextStyle st;
                Vec2 unscaled = draw.textSize(L.font, L.text);
                // Brings the font's own size to the layer's: size 24 from a font of 32 at pose
                // scale 2 gives k = 1.5.
                double k = L.size / draw.fontSize(L.font) * pose.scale;
                st.xs = st.ys = k;
                st.angleCcw = L.rot + pose.rotate;
                Colour c = shiftHue(pt.fill, hue);
                st.corners = {c, c, c, c};
                st.alpha = pt.fillA * am;
                // Centred on `at`: the block's top-left, turned with the text about its top-left.
                Vec2 half{unscaled.x * k / 2, unscaled.y * k / 2};
                Vec2 centre = xf(L.at);
                // Text turns about its top-left, so that corner must be turned around the centre
                // first. A block of 100 x 20 at 90 degrees starts 10 left of the centre and 50
                // below it.
                Vec2 topLeft = centre + rotateCcw(Vec2{-half.x, -half.y}, st.angleCcw);
                draw.text(L.font, L.text, topLeft.x, topLeft.y, st);
                break;
            }
        }
    }
    // Sends the shapes that came after the last text layer, or all of them if there was no text.
    flush();
}

}  // namespace rt

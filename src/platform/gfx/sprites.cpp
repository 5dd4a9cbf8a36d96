/*
 * Turns a JSON object of pictures into SpriteDefs found by id, and works out what a given frame
 * looks like. loadText hands each entry to readSprite, which checks it, passes its layers to
 * parseLayers and adds the problems to the caller's list; an entry with a problem is left out
 * while the others still load. Names map to indexes in defs_, so loading a name again replaces the
 * picture under the same id. For one frame, layersOf gives the shapes and pose the animation
 * values.
 */
#include "platform/gfx/sprites.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/util/files.hpp"
#include "platform/util/geom.hpp"
#include "platform/util/json_text.hpp"

namespace rt {

namespace {

using nlohmann::json;

// A key outside these sets is an error, so a misspelt one is reported. "note" is accepted but not
// read.
const std::set<std::string> kSpriteKeys = {"size",        "origin", "frames", "layers",
                                           "frameLayers", "anim",   "mask",   "note"};
const std::set<std::string> kAnimKeys = {"rotate", "scale", "alpha", "hue", "bob", "blink"};

// A lone number fills both values: "size": 32 means 32 x 32, and "scale": 2 in "anim" keeps the
// scale at 2 on every frame.
bool readPair(const json& v, double& a, double& b) {
    if (v.is_number()) {
        a = b = v.get<double>();
        return true;
    }
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    a = v[0].get<double>();
    b = v[1].get<double>();
    return true;
}

// Points are appended as they are read, so after a false return out may hold those before the bad
// one.
bool readPoints(const json& a, std::vector<Vec2>& out) {
    if (!a.is_array()) return false;
    for (const json& p : a) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        out.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return true;
}

// Compares the turn at each corner by the sign of a cross product. For the square (0,0), (10,0),
// (10,10), (0,10) each product is 100, so it passes; a dent turns the other way and fails. Points
// along a straight edge give about 0 and are skipped, and if all points lie on one line, sign
// stays 0 and the answer is false.
bool convex(const std::vector<Vec2>& pts) {
    int sign = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
        double cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cr) < 1e-9) continue;
        int s = cr > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

// The mask in picture pixels from the file, stored relative to the origin.
void readMask(const json& m, SpriteDef& d, const std::string& where, std::vector<std::string>& errors) {
    Vec2 o = d.origin;
    d.mask = MaskShape{};
    // Set before the shape is read, so every later path has a box of the whole picture: 32 x 32
    // with origin [16, 16] gives -16 to 16 both ways.
    d.mask.box = {-o.x, -o.y, d.w - o.x, d.h - o.y};
    if (!m.is_object() || !m.contains("shape") || !m["shape"].is_string()) {
        errors.push_back(where + ": mask: needs {\"shape\": \"box\", \"circle\", \"polygon\" or \"none\"}");
        return;
    }
    std::string shape = m["shape"].get<std::string>();
    // A missing key gives the default silently; a wrong type is reported and also gives the
    // default, so the rest of the mask is still checked.
    auto number = [&](const char* k, double def) {
        if (!m.contains(k)) return def;
        if (!m[k].is_number()) {
            errors.push_back(where + ": mask: \"" + k + "\" must be a number");
            return def;
        }
        return m[k].get<double>();
    };
    if (shape == "none") {
        d.mask.type = MaskShape::Type::None;
    } else if (shape == "box") {
        double inset = number("inset", 0);
        d.mask.type = MaskShape::Type::Box;
        // The inset moves all four sides inward: 2 turns -16 to 16 into -14 to 14, while 16 leaves
        // nothing and is an error.
        d.mask.box = {-o.x + inset, -o.y + inset, d.w - o.x - inset, d.h - o.y - inset};
        if (d.mask.box.l >= d.mask.box.r || d.mask.box.t >= d.mask.box.b)
            errors.push_back(where + ": mask: the inset leaves no box");
    } else if (shape == "circle") {
        d.mask.type = MaskShape::Type::Circle;
        d.mask.radius = number("r", std::min(d.w, d.h) / 2.0);
        Vec2 c{d.w / 2.0, d.h / 2.0};
        if (m.contains("centre")) {
            std::vector<Vec2> cp;
            // The single point is wrapped in a list so that readPoints can check it.
            if (!readPoints(json::array({m["centre"]}), cp) || cp.size() != 1)
                errors.push_back(where + ": mask: \"centre\" must be [x, y]");
            else
                c = cp[0];
        }
        d.mask.centre = c - o;
        if (d.mask.radius <= 0) errors.push_back(where + ": mask: the circle needs r > 0");
    } else if (shape == "polygon") {
        d.mask.type = MaskShape::Type::Polygon;
        std::vector<std::vector<Vec2>> polys;
        if (m.contains("points")) {
            std::vector<Vec2> pts;
            if (readPoints(m["points"], pts))
                polys.push_back(pts);
            else
                errors.push_back(where + ": mask: \"points\" must be a list of [x, y]");
        } else if (m.contains("polygons") && m["polygons"].is_array()) {
            for (const json& p : m["polygons"]) {
                std::vector<Vec2> pts;
                if (readPoints(p, pts))
                    polys.push_back(pts);
                else
                    errors.push_back(where + ": mask: \"polygons\" must be lists of [x, y]");
            }
        } else {
            errors.push_back(where + ": mask: a polygon needs \"points\" or \"polygons\"");
        }
        for (size_t i = 0; i < polys.size(); ++i) {
            if (polys[i].size() < 3 || polys[i].size() > 8 || !convex(polys[i])) {
                errors.push_back(where + ": mask: polygon " + std::to_string(i + 1) +
                                 " must be convex with 3 to 8 points");
                continue;
            }
            std::vector<Vec2> rel;
            for (Vec2 p : polys[i]) rel.push_back(p - o);
            d.mask.polygons.push_back(rel);
        }
        // An empty "polygons" list reports nothing and ends here too, with the whole-picture box
        // as the mask.
        if (d.mask.polygons.empty()) {
            d.mask.type = MaskShape::Type::Box;
        }
    } else {
        errors.push_back(where + ": mask: unknown shape \"" + shape + "\"");
    }
}

// The error list is shared by all entries, so success means that it did not grow during this call.
// Most problems let the reading go on, so one load can report several; a non-object or a bad size
// stops it, because the default origin, the layers and the mask need the size. The origin must be
// read before the mask, which is stored relative to it.
bool readSprite(const std::string& name, const json& e, SpriteDef& d, const std::string& file,
                std::vector<std::string>& errors) {
    std::string where = file + ": " + name;
    size_t before = errors.size();
    if (!e.is_object()) {
        errors.push_back(where + ": must be an object");
        return false;
    }
    for (auto& [k, v] : e.items())
        if (!kSpriteKeys.count(k)) errors.push_back(where + ": unknown key \"" + k + "\"");
    d.name = name;
    d.fallback = false;
    double a = 0, b = 0;
    if (!e.contains("size") || !readPair(e["size"], a, b) || a < 1 || b < 1 || a > 4096 || b > 4096) {
        errors.push_back(where + ": needs \"size\": [w, h] (1 to 4096)");
        return false;
    }
    d.w = static_cast<int>(a);
    d.h = static_cast<int>(b);
    d.origin = {d.w / 2.0, d.h / 2.0};
    if (e.contains("origin")) {
        // readPair would also take a lone number, so the array test is what insists on [x, y].
        if (readPair(e["origin"], a, b) && e["origin"].is_array())
            d.origin = {a, b};
        else
            errors.push_back(where + ": \"origin\" must be [x, y]");
    }
    d.layers.clear();
    if (e.contains("frameLayers")) {
        if (!e["frameLayers"].is_array() || e["frameLayers"].empty()) {
            errors.push_back(where + ": \"frameLayers\" must be a list of layer lists");
        } else {
            for (size_t f = 0; f < e["frameLayers"].size(); ++f)
                d.layers.push_back(parseLayers(e["frameLayers"][f], d.w, d.h,
                                               where + ": frame " + std::to_string(f + 1), errors));
        }
        if (e.contains("layers")) errors.push_back(where + ": give \"layers\" or \"frameLayers\", not both");
    } else if (e.contains("layers")) {
        d.layers.push_back(parseLayers(e["layers"], d.w, d.h, where, errors));
    } else {
        errors.push_back(where + ": needs \"layers\" or \"frameLayers\"");
    }
    // Several frame lists fix the number of frames, and "frames" may only repeat it. With a single
    // list "frames" is free: 8 gives eight frames of the same shapes that differ only by their
    // pose.
    d.frames = d.layers.size() > 1 ? static_cast<int>(d.layers.size()) : 1;
    if (e.contains("frames")) {
        if (!e["frames"].is_number_integer() || e["frames"].get<int>() < 1) {
            errors.push_back(where + ": \"frames\" must be a whole number of at least 1");
        } else {
            int n = e["frames"].get<int>();
            if (d.layers.size() > 1 && n != static_cast<int>(d.layers.size()))
                errors.push_back(where + ": \"frames\" is " + std::to_string(n) +
                                 " but \"frameLayers\" has " + std::to_string(d.layers.size()));
            else
                d.frames = n;
        }
    }
    d.anim = SpriteAnim{};
    if (e.contains("anim")) {
        const json& an = e["anim"];
        if (!an.is_object()) {
            errors.push_back(where + ": \"anim\" must be an object");
        } else {
            for (auto& [k, v] : an.items())
                if (!kAnimKeys.count(k)) errors.push_back(where + ": anim: unknown key \"" + k + "\"");
            // A missing key leaves the default of the fresh SpriteAnim in place.
            auto pair = [&](const char* k, double* out) {
                if (an.contains(k) && !readPair(an[k], out[0], out[1]))
                    errors.push_back(where + ": anim: \"" + k + "\" must be [from, to]");
            };
            pair("rotate", d.anim.rotate);
            pair("scale", d.anim.scale);
            pair("alpha", d.anim.alpha);
            pair("hue", d.anim.hue);
            if (an.contains("bob")) {
                if (an["bob"].is_number())
                    d.anim.bob = an["bob"].get<double>();
                else
                    errors.push_back(where + ": anim: \"bob\" must be a number");
            }
            if (an.contains("blink")) {
                if (an["blink"].is_number_integer())
                    d.anim.blink = an["blink"].get<int>();
                else
                    errors.push_back(where + ": anim: \"blink\" must be a whole number of frames");
            }
        }
    }
    d.mask = MaskShape{};
    d.mask.box = {-d.origin.x, -d.origin.y, d.w - d.origin.x, d.h - d.origin.y};
    if (e.contains("mask")) readMask(e["mask"], d, where, errors);
    return errors.size() == before;
}

}  // namespace

// With one list every frame shares it. Otherwise the frame is clamped: of three lists, frame 7
// gives the last and -1 the first. The static empty list gives the returned reference something to
// refer to.
const std::vector<ShapeLayer>& SpriteDef::layersOf(int frame) const {
    static const std::vector<ShapeLayer> none;
    if (layers.empty()) return none;
    if (layers.size() == 1) return layers[0];
    return layers[static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(layers.size()) - 1))];
}

FramePose SpriteDef::pose(int frame) const {
    FramePose p;
    // The last frame lands exactly on the end value: of 5 frames, frame 2 has t = 0.5, so a rotate
    // of [0, 90] gives 45. A single frame keeps the start values, which also avoids dividing by
    // zero.
    double t = frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0;
    auto lerp = [t](const double* v) { return v[0] + (v[1] - v[0]) * t; };
    p.rotate = lerp(anim.rotate);
    p.scale = lerp(anim.scale);
    p.alpha = lerp(anim.alpha);
    p.hue = lerp(anim.hue);
    // Dividing by frames, not frames - 1, leaves the last frame one step short of the start, so a
    // loop does not show the same height twice. A bob of 3 over 4 frames gives 0, -3, 0, 3; y
    // grows downward, so the picture rises first.
    p.bobY = frames > 1 ? -anim.bob * std::sin(2 * kPi * frame / frames) : 0;
    // The closed eyes come at the end: with 10 frames and a blink of 2, frames 8 and 9.
    p.eyesClosed = anim.blink > 0 && frame >= frames - anim.blink;
    return p;
}

bool SpriteSet::load(const std::string& path, std::vector<std::string>& errors) {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        errors.push_back(path + ": cannot open the picture list (" + why + ")");
        return false;
    }
    return loadText(text, path, errors);
}

// False means that something was wrong, not that nothing was loaded: good entries stay in the set.
// Only text that does not parse, or is not an object, adds none.
bool SpriteSet::loadText(std::string_view text, const std::string& file, std::vector<std::string>& errors) {
    std::string why;
    std::optional<json> parsed = parseJson(text, why);
    if (!parsed) {
        errors.push_back(file + ": " + why);
        return false;
    }
    const json& doc = *parsed;
    if (!doc.is_object()) {
        errors.push_back(file + ": must be an object of pictures by name");
        return false;
    }
    bool ok = true;
    for (auto& [name, entry] : doc.items()) {
        SpriteDef d;
        if (!readSprite(name, entry, d, file, errors)) {
            ok = false;  // the entry stays out; its name draws as the labelled box
            continue;
        }
        // Replacing in place keeps ids already handed out valid, and lets a real picture take over
        // from a fallback of the same name.
        SpriteId id = find(name);
        if (id != kNoSprite) {
            defs_[static_cast<size_t>(id)] = std::move(d);
        } else {
            index_[name] = size();
            defs_.push_back(std::move(d));
        }
    }
    return ok;
}

SpriteId SpriteSet::find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? kNoSprite : it->second;
}

// An id out of range gives one shared "?" box, so callers get a drawable picture without checking
// the id first.
const SpriteDef& SpriteSet::get(SpriteId id) const {
    static const SpriteDef unknown = makeFallback("?");
    if (id < 0 || id >= size()) return unknown;
    return defs_[static_cast<size_t>(id)];
}

// The grey box is 30 pixels wide in a 32-pixel picture, leaving 1 pixel on each side, while the
// mask covers the full 32. The flag is what fallbackCount looks for.
SpriteDef SpriteSet::makeFallback(std::string_view name) {
    SpriteDef d;
    d.name = std::string(name);
    d.w = d.h = 32;
    d.origin = {16, 16};
    d.frames = 1;
    d.mask = MaskShape{};
    d.mask.type = MaskShape::Type::Box;
    d.mask.box = {-16, -16, 16, 16};
    d.fallback = true;
    ShapeLayer box;
    box.shape = ShapeKind::RoundRect;
    box.at = {16, 16};
    box.w = box.h = 30;
    box.r = 5;
    box.paint.hasFill = box.paint.hasStroke = true;
    box.paint.fill = {150, 150, 150};
    box.paint.stroke = {80, 80, 80};
    box.paint.strokeW = 2;
    d.layers = {{box}};
    return d;
}

// A known name returns its id, whether a real picture or an earlier fallback, so repeated calls
// add nothing.
SpriteId SpriteSet::addFallback(std::string_view name) {
    SpriteId id = find(name);
    if (id != kNoSprite) return id;
    index_[std::string(name)] = size();
    defs_.push_back(makeFallback(name));
    return size() - 1;
}

// Counted from the flags each time, so the number drops when a load replaces a fallback.
int SpriteSet::fallbackCount() const {
    return static_cast<int>(
        std::count_if(defs_.begin(), defs_.end(), [](const SpriteDef& d) { return d.fallback; }));
}

}  // namespace rt

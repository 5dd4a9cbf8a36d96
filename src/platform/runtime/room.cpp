/*
 * Turns the text of a Tiled map into a RoomDef and finds rooms by name. parseRoom hands the parsed
 * JSON to parseInto, which overwrites the defaults of a fresh RoomDef with what the document
 * holds; small helpers check the values and throw through bad, and parseRoom turns the exception
 * into an error that starts with the file. RoomSet builds on that: rooms added in code come first,
 * then files in the data folder, read anew on each request. The data folder has to be set before
 * loadOrder, and checkAll looks only at rooms that loadOrder has listed.
 */
#include "platform/runtime/room.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "platform/util/files.hpp"
#include "platform/util/json_text.hpp"

namespace rt {

using nlohmann::json;

namespace {

// What a room file may hold. Real rooms have a few hundred objects on maps under 2000 px; the
// bounds leave ample room for authoring while keeping every value inside what Box2D, the integer
// casts and the background tiling can take. Rooms built in code (tests, benchmarks) are not held
// to them.
namespace bound {
// A thousand shapes piled on one spot already cost Box2D a tenth of a second a frame; tens of
// thousands crash its solver.
constexpr size_t objects = 1000;
// 2048 tiles of 32 px reach this exactly. Each factor is held to the same bound, so a product is
// at most 2^32, which long long holds.
constexpr long long roomSide = 65536;  // px: width x tilewidth, height x tileheight
constexpr double coordinate = 1e6;     // px: object positions, the view's corner, border and speed
constexpr double rotation = 3600;      // degrees
constexpr double startValue = 1e9;     // a number start value fits any int field
constexpr double viewSide = 8192;      // px
constexpr double bgScaleMin = 0.5, bgScaleMax = 16;  // the background is tiled over the whole view
constexpr double mppMin = 0.001, mppMax = 10;        // metres per pixel
constexpr double gravity = 1000;                     // m/s^2
constexpr long long bgPicture = 9999;
}  // namespace bound

// The checks below fail through here; parseRoom puts the file name in front, so the text needs
// only the place and the rule.
[[noreturn]] void bad(const std::string& what) {
    throw std::runtime_error(what);
}

// The buffer holds either form: a whole number below 1e15 has at most 15 digits and a sign, and
// the shortest form of a double stays under 32 characters.
std::string spell(double v) {
    char buf[32];
    // Bounds read best spelt out: "1000000", not "1e+06".
    auto r = v == std::trunc(v) && std::fabs(v) < 1e15
                 ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                 : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

double number(const json& j, const std::string& what, double lo, double hi) {
    if (!j.is_number()) bad(what + " must be a number");
    double v = j.get<double>();
    // Written as a negated range so that a NaN, which compares false with everything, is refused
    // too.
    if (!(v >= lo && v <= hi)) bad(what + " must be from " + spell(lo) + " to " + spell(hi));
    return v;
}

// A whole number in [lo, hi], checked before any cast.
long long integer(const json& j, const std::string& what, long long lo, long long hi) {
    // The type is tested first because get<double> throws a message of its own on a text. 32.0
    // passes as a whole number, 32.5 does not.
    if (!j.is_number() || j.get<double>() != std::trunc(j.get<double>()))
        bad(what + " must be a whole number");
    double d = j.get<double>();
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)))
        bad(what + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<long long>(d);
}

// The reference points into the JSON value, so it is good only while the document lives and stays
// unchanged.
const std::string& text(const json& j, const std::string& what) {
    if (!j.is_string()) bad(what + " must be a text");
    return j.get_ref<const std::string&>();
}

bool flag(const json& j, const std::string& what) {
    if (!j.is_boolean()) bad(what + " must be true or false");
    return j.get<bool>();
}

// A member that must be a list when present; an absent one is empty.
const json& list(const json& obj, const char* key, const std::string& what) {
    // Static, because the caller gets a reference and may still be iterating over it after this
    // returns.
    static const json none = json::array();
    auto it = obj.find(key);
    if (it == obj.end()) return none;
    if (!it->is_array()) bad(what + " must be a list");
    return *it;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The text "a,b,..." of finite numbers within +-limit, as many as `form` has parts.
std::vector<double> numbers(const json& v, const std::string& what, std::string_view form, double limit) {
    // Splits at commas and converts each part. For the form "a,b" the text "0, 10" gives 0 and 10,
    // while "0", "0,10," and "0,10px" all fail.
    std::string_view s = text(v, what);
    auto fail = [&]() {
        bad(what + " needs \"" + std::string(form) + "\", numbers within +-" + spell(limit));
    };
    std::vector<double> out;
    for (size_t start = 0;;) {
        size_t end = s.find(',', start);
        std::string_view part = trim(s.substr(start, end == std::string_view::npos ? end : end - start));
        double d = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), d);
        // The end pointer must reach the end of the part, or "12px" would pass as 12. from_chars
        // also reads "nan" and "inf", which the negated comparison with the limit refuses.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || !(std::fabs(d) <= limit))
            fail();
        out.push_back(d);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // One more part than the form has commas: "x,y,w,h" has three and asks for four. Callers index
    // the result on the strength of this check.
    if (out.size() != 1 + static_cast<size_t>(std::count(form.begin(), form.end(), ','))) fail();
    return out;
}

// A background by number, written as a number or as its text ("" for none).
int picture(const json& v, const std::string& what) {
    // Anything but a text goes to integer, which refuses what is not a number.
    if (!v.is_string()) return static_cast<int>(integer(v, what, -1, bound::bgPicture));
    std::string_view s = trim(v.get_ref<const std::string&>());
    if (s.empty()) return -1;
    int n = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // A number too large for int sets ec, so n counts only once ec is clear; the end pointer
    // refuses trailing characters as in "12a".
    if (ec != std::errc() || ptr != s.data() + s.size() || n < -1 || n > bound::bgPicture)
        bad(what + " must be a background number from -1 to " + std::to_string(bound::bgPicture));
    return n;
}

// width x tilewidth (or height x tileheight), each and the product checked before they are multiplied.
int side(const json& doc, const char* tiles, const char* tileSize, long long defTiles) {
    // A missing key takes the default unchecked. With nothing given, 32 x 32 and 24 x 32 make 1024
    // x 768, the size a RoomDef starts with.
    auto get = [&](const char* key, long long def) {
        auto it = doc.find(key);
        return it == doc.end() ? def : integer(*it, std::string("'") + key + "'", 1, bound::roomSide);
    };
    long long n = get(tiles, defTiles), size = get(tileSize, 32);
    // The product is tested as a long long, before the cast to int: 2048 x 32 passes, 2049 x 32
    // does not.
    if (n * size > bound::roomSide)
        bad(std::string("'") + tiles + "' x '" + tileSize + "' must be at most " +
            std::to_string(bound::roomSide) + " pixels");
    return static_cast<int>(n * size);
}

// Sets the one field that the property names and leaves the rest at their defaults. An unknown
// name is an error, so a misspelt property can't pass unnoticed; if a name comes twice, the later
// value wins.
void roomProperty(RoomDef& r, const std::string& n, const json& v) {
    const std::string what = "room property '" + n + "'";
    auto pair = [&](Vec2& out, double limit) {
        // The form "a,b" makes numbers return exactly two values or throw, so both indices exist.
        auto p = numbers(v, what, "a,b", limit);
        out = {p[0], p[1]};
    };
    if (n == "room")
        r.name = text(v, what);
    else if (n == "speed")
        r.speed = static_cast<int>(integer(v, what, 1, 240));
    else if (n == "gravity")
        pair(r.gravity, bound::gravity);
    else if (n == "mpp")
        r.mpp = number(v, what, bound::mppMin, bound::mppMax);
    else if (n == "bgColour") {
        if (!Colour::fromHex(text(v, what), r.bgColour)) bad(what + " is not a #RRGGBB colour");
    } else if (n == "bgFill")
        r.bgFill = flag(v, what);
    else if (n == "bgPicture")
        r.bgPicture = picture(v, what);
    else if (n == "bgScale")
        r.bgScale = number(v, what, bound::bgScaleMin, bound::bgScaleMax);
    else if (n == "view") {
        // The coordinate limit covers all four parts here; width and height then get their own,
        // narrower range.
        auto p = numbers(v, what, "x,y,w,h", bound::coordinate);
        if (!(p[2] >= 1 && p[2] <= bound::viewSide && p[3] >= 1 && p[3] <= bound::viewSide))
            bad(what + ": the width and height must be from 1 to " + spell(bound::viewSide));
        // The file gives a corner and a size, the Box holds two corners: "100,50,800,600" becomes
        // 100, 50, 900, 650.
        r.view = {p[0], p[1], p[0] + p[2], p[1] + p[3]};
    } else if (n == "viewFollow")
        r.viewFollow = text(v, what);
    else if (n == "viewBorder")
        pair(r.viewBorder, bound::coordinate);
    else if (n == "viewSpeed")
        pair(r.viewSpeed, bound::coordinate);
    else
        bad("unknown room property '" + n + "'");
}

// A start value: a flag, a text, null, or a finite number small enough for any field.
void checkStartValue(const json& v, const std::string& what) {
    if (v.is_number())
        number(v, what, -bound::startValue, bound::startValue);
    else if (!v.is_boolean() && !v.is_string() && !v.is_null())
        bad(what + " must be a number, a text, a flag or null");
}

// Builds one instance from one object. The index counts from 0 within the layer and serves only
// the message for a value that is no object, where there is no id to name.
PlacedInstance placed(const json& o, size_t index) {
    if (!o.is_object()) bad("object " + std::to_string(index + 1) + " of its layer must be an object");
    PlacedInstance pi;
    // The id is optional and stays 0 without one, so messages about such objects all say "object
    // 0".
    if (auto it = o.find("id"); it != o.end())
        pi.id = static_cast<int>(integer(*it, "an object's 'id'", 0, INT_MAX));
    const std::string what = "object " + std::to_string(pi.id);
    // Tiled 1.9 and later write the kind as "class".
    for (const char* key : {"type", "class"})
        if (auto it = o.find(key); it != o.end() && pi.kind.empty())
            pi.kind = text(*it, what + " '" + key + "'");
    // An empty "type" falls through to "class" in the loop above, so this is reached with no kind
    // only when both are absent or empty.
    if (pi.kind.empty()) bad(what + " has no kind (type)");
    auto get = [&](const char* key, double limit, double def) {
        auto it = o.find(key);
        return it == o.end() ? def : number(*it, what + " '" + key + "'", -limit, limit);
    };
    pi.x = get("x", bound::coordinate, 0);
    pi.y = get("y", bound::coordinate, 0);
    pi.rotation = get("rotation", bound::rotation, 0);
    if (auto it = o.find("visible"); it != o.end()) pi.visible = flag(*it, what + " 'visible'");
    for (const json& p : list(o, "properties", what + " 'properties'")) {
        // Both keys are checked before p["name"] is used, since operator[] on a const json object
        // must not be given a missing key.
        if (!p.is_object() || !p.contains("name") || !p.contains("value"))
            bad(what + ": a start value needs \"name\" and \"value\"");
        const std::string& name = text(p["name"], what + ": a start value's name");
        checkStartValue(p["value"], what + ": start value '" + name + "'");
        // The value is kept as JSON, in file order, and a repeated name stays in the list twice.
        pi.properties.emplace_back(name, p["value"]);
    }
    return pi;
}

void parseInto(RoomDef& r, const json& doc) {
    // The object test has to come first: value() throws on anything that is not an object. A
    // missing "type" reads as null, which differs from "map".
    if (!doc.is_object() || doc.value("type", json()) != "map")
        bad("not a room (expected a Tiled map object)");
    r.width = side(doc, "width", "tilewidth", 32);
    r.height = side(doc, "height", "tileheight", 24);
    for (const json& p : list(doc, "properties", "the room's 'properties'")) {
        if (!p.is_object() || !p.contains("name") || !p.contains("value"))
            bad("a room property needs \"name\" and \"value\"");
        roomProperty(r, text(p["name"], "a room property's name"), p["value"]);
    }
    for (const json& layer : list(doc, "layers", "'layers'")) {
        if (!layer.is_object()) bad("each layer must be an object");
        // Layers of other types are passed over, whatever they hold.
        if (layer.value("type", json()) != "objectgroup") continue;
        const json& objects = list(layer, "objects", "a layer's 'objects'");
        // Counts over all layers together, before this layer's objects are parsed: 600 already
        // placed and 401 more are refused.
        if (r.instances.size() + objects.size() > bound::objects)
            bad("more than " + std::to_string(bound::objects) + " objects; split the room");
        for (size_t i = 0; i < objects.size(); ++i) r.instances.push_back(placed(objects[i], i));
    }
}

}  // namespace

std::optional<RoomDef> parseRoom(const std::string& text, const std::string& file, std::string& error) {
    std::optional<json> doc = parseJson(text, error);
    if (!doc) {
        error = file + ": " + error;
        return std::nullopt;
    }
    RoomDef r;
    r.file = file;
    // A throw can leave r half filled, but r is then dropped, so callers get a whole room or none.
    // The JSON library's own exceptions derive from std::exception and end here too.
    try {
        parseInto(r, *doc);
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return std::nullopt;
    }
    return r;
}

bool RoomSet::loadOrder(std::string& error) {
    std::string path = dataDir_ + "/rooms/order.json", text, why;
    if (!readTextFile(path, text, &why)) {
        error = "cannot read " + path + " (" + why + ")";
        return false;
    }
    std::optional<json> doc = parseJson(text, why);
    // From here the former order is gone, even if the new one is then refused; a file that can't
    // be read leaves it as it was.
    order_.clear();
    if (doc && doc->is_object() && doc->contains("order") && (*doc)["order"].is_array()) {
        for (const json& n : (*doc)["order"]) {
            if (!n.is_string() || n.get_ref<const std::string&>().empty()) {
                error = path + ": every room in \"order\" must be a name";
                return false;
            }
            order_.push_back(n.get<std::string>());
        }
    } else {
        // The reason from parseJson is used only when there is no document; otherwise the JSON was
        // sound and its shape was wrong.
        error = path + ": " + (doc ? "needs {\"order\": [room names]}" : why);
        return false;
    }
    if (order_.empty()) {
        error = path + ": the room order is empty";
        return false;
    }
    return true;
}

// The position in the order, counted from 0, or -1 for a name not in it. A name listed twice gives
// its first place.
int RoomSet::indexOf(const std::string& name) const {
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i] == name) return static_cast<int>(i);
    return -1;
}

// The key is the name the def carries, so it has to be filled in first; parseRoom leaves it empty
// when the file has no "room" property.
void RoomSet::add(RoomDef def) {
    std::string n = def.name;
    added_[n] = std::move(def);
}

// Says nothing about files: a room in the order is known even if its file is missing, and one that
// has a file but is neither listed nor added is not.
bool RoomSet::known(const std::string& name) const {
    return added_.count(name) || indexOf(name) >= 0;
}

std::optional<RoomDef> RoomSet::loadFile(const std::string& path, std::string& error) const {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        error = "cannot read room file " + path + " (" + why + ")";
        return std::nullopt;
    }
    auto r = parseRoom(text, path, error);
    if (r && r->name.empty()) {
        // A room without a name property takes its file name.
        std::string base = path.substr(path.find_last_of('/') + 1);
        // Only the last extension goes: "rooms/a.b.json" gives "a.b". Without a dot rfind returns
        // npos and the whole base stays.
        r->name = base.substr(0, base.rfind('.'));
    }
    return r;
}

std::optional<RoomDef> RoomSet::get(const std::string& name, std::string& error) const {
    // Returns a copy, so changes the caller makes don't reach the stored room.
    if (auto it = added_.find(name); it != added_.end()) return it->second;
    auto r = loadFile(dataDir_ + "/rooms/" + name + ".json", error);
    // The name asked for wins over the file's "room" property, so the result always answers to the
    // name it was found by.
    if (r) r->name = name;
    return r;
}

std::string RoomSet::checkAll(const std::function<bool(const std::string&)>& isKind) const {
    for (const std::string& name : order_) {
        // get would return the added room and never open the file, so the file is not checked.
        if (added_.count(name)) continue;
        std::string path = dataDir_ + "/rooms/" + name + ".json";
        if (!std::filesystem::is_regular_file(path)) continue;  // a room without a file fails on its visit
        std::string error;
        std::optional<RoomDef> def = loadFile(path, error);
        if (!def) return error;
        for (const PlacedInstance& pi : def->instances)
            if (!isKind(pi.kind))
                return def->file + ": object " + std::to_string(pi.id) + " has an unknown kind '" + pi.kind +
                       "'";
    }
    return {};
}

}  // namespace rt

/*
 * Stores the registered kinds, links them into families, works out which kinds touch, and reads
 * their data from JSON. Registration appends definitions with their parents and touch targets
 * still as text; finalize() then turns those names into ids and pointers and derives ancestors,
 * descendants, merged tables and the collision matrix, each step building on the one before.
 * applyKindData() follows the family pointers that finalize() sets, so it has to run afterwards.
 * Errors in names or data are gathered as readable lines and returned, while misuse of
 * registration throws.
 */
#include "platform/runtime/kind.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/runtime/instance.hpp"
#include "platform/util/json_text.hpp"

namespace rt {

// A linear scan where the first match wins. After finalize() the list also holds inherited fields,
// so a family's field is found through its member. Null means neither the kind nor its families
// have that name.
const FieldEntry* KindDef::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

Registry::Registry() = default;
Registry::~Registry() = default;

// The id is the position in defs_, which is why other code can index defs_ and the matrix by id.
// The returned reference survives later registrations because the vector holds pointers, not the
// definitions themselves.
KindDef& Registry::add(std::string name, std::string parent, bool isFamily) {
    if (finalized_) throw std::logic_error("kind '" + name + "' registered after start-up");
    if (byName_.count(name)) throw std::logic_error("kind '" + name + "' registered twice");
    auto d = std::make_unique<KindDef>();
    d->name = name;
    d->id = static_cast<KindId>(defs_.size());
    d->isFamily = isFamily;
    // Ids double as bit positions in the ancestors bitset, which has kMaxKinds bits, so the last
    // id allowed is 1023.
    if (defs_.size() >= kMaxKinds) throw std::logic_error("too many kinds");
    byName_[name] = d->id;
    // Kept in step with defs_: entry i is the parent name of kind i, resolved only in finalize().
    pendingParents_.push_back(std::move(parent));
    defs_.push_back(std::move(d));
    return *defs_.back();
}

KindId Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? kNoKind : it->second;
}

// Problems are collected rather than thrown, so one run reports as many as it can. The order
// matters: family links feed ancestors, ancestors feed descendants, and resolved touch targets
// feed the merged tables and then the matrix.
std::vector<std::string> Registry::finalize() {
    std::vector<std::string> problems;
    // A run that found problems leaves the registry open and can be repeated, so the list starts
    // afresh instead of gaining duplicates.
    dormant_.clear();
    // Families first: a parent may be registered after its member.
    for (size_t i = 0; i < defs_.size(); ++i) {
        const std::string& p = pendingParents_[i];
        if (p.empty()) continue;
        KindId pid = find(p);
        if (pid == kNoKind) {
            problems.push_back("kind '" + defs_[i]->name + "' names an unknown family '" + p + "'");
            continue;
        }
        defs_[i]->family = defs_[static_cast<size_t>(pid)].get();
    }
    for (auto& d : defs_) {
        d->ancestors.reset();
        int guard = 0;
        for (const KindDef* f = d.get(); f; f = f->family) {
            if (++guard > 64) {
                problems.push_back("family chain of '" + d->name + "' loops");
                break;
            }
            // The walk starts at the kind itself, so its own bit is set too and isA(k, k) holds.
            d->ancestors.set(static_cast<size_t>(f->id));
        }
    }
    for (auto& d : defs_) {
        // The ancestor sets turned round: e belongs to d when d is among e's ancestors. Each kind
        // lists itself, and ids come out in ascending order.
        d->selfAndDescendants.clear();
        for (auto& e : defs_)
            if (e->ancestors.test(static_cast<size_t>(d->id))) d->selfAndDescendants.push_back(e->id);
    }
    for (auto& d : defs_)
        for (auto& t : d->touches) {
            t.other = find(t.otherName);
            // A target listed as still to come is no error. Its entry keeps kNoKind and is noted
            // as dormant, and the matrix step below passes over it.
            if (t.other == kNoKind && toCome(t.otherName)) {
                dormant_.push_back(d->name + " -> " + t.otherName);
                continue;
            }
            if (t.other == kNoKind)
                problems.push_back("kind '" + d->name + "' has a touch entry for an unknown kind '" +
                                   t.otherName + "'");
        }
    // Effective touch tables and inherited fields: a member's own entry for a target replaces the family's.
    for (auto& d : defs_) {
        d->effectiveTouches.clear();
        // Built aside because the walk begins with d's own list. A family handled earlier already
        // holds its merged fields, but the test by name drops repeats, so the result does not
        // depend on the order of registration.
        std::vector<FieldEntry> fields;
        for (const KindDef* f = d.get(); f; f = f->family) {
            for (const auto& t : f->touches) {
                // Only an entry from another declarer shadows. If a member declares two entries
                // for one target and its family a third, the member's two both stay and the
                // family's is dropped. Targets are compared by exact id, so an entry for a kind
                // does not hide one for that kind's family.
                bool shadowed = std::any_of(
                    d->effectiveTouches.begin(), d->effectiveTouches.end(),
                    [&](const TouchEntry& e) { return e.other == t.other && e.declaredBy != t.declaredBy; });
                if (!shadowed) d->effectiveTouches.push_back(t);
            }
            for (const auto& fe : f->fields) {
                bool have = std::any_of(fields.begin(), fields.end(),
                                        [&](const FieldEntry& e) { return e.name == fe.name; });
                if (!have) fields.push_back(fe);
            }
        }
        d->fields = std::move(fields);
    }
    size_t n = defs_.size();
    matrix_.assign(n, std::vector<bool>(n, false));
    for (size_t k = 0; k < n; ++k)
        for (const auto& t : defs_[k]->effectiveTouches) {
            if (t.other == kNoKind) continue;
            // A touch on a family covers its members, and both directions are set so that
            // collides() ignores argument order. If kind 4 touches family 2 with members 5 and 6,
            // the pairs (4,2), (4,5) and (4,6) are set along with their mirrors.
            for (KindId l : defs_[static_cast<size_t>(t.other)]->selfAndDescendants) {
                matrix_[k][static_cast<size_t>(l)] = true;
                matrix_[static_cast<size_t>(l)][k] = true;
            }
        }
    bindNames(problems);
    // Any problem, including those from bindNames(), keeps the registry open, so add() goes on
    // accepting kinds.
    finalized_ = problems.empty();
    return problems;
}

// Must run before finalize(), which consults both lists. Only views are stored, so the text behind
// them has to outlive their use here.
void Registry::nameKinds(std::vector<std::string_view> named, std::vector<std::string_view> toCome) {
    // Taken before the move below empties the source. With 3 named kinds and 2 to come, slots 0 to
    // 2 are named and slot 3 is the first to come.
    firstToCome_ = named.size();
    names_ = std::move(named);
    names_.insert(names_.end(), toCome.begin(), toCome.end());
}

bool Registry::toCome(std::string_view name) const {
    return std::find(names_.begin() + static_cast<std::ptrdiff_t>(firstToCome_), names_.end(), name) !=
           names_.end();
}

// Gives bound_ the same indexing as names_, so a slot looks up its id directly. Slots without a
// registered kind hold kNoKind.
void Registry::bindNames(std::vector<std::string>& problems) {
    bound_.assign(names_.size(), kNoKind);
    for (size_t i = 0; i < names_.size(); ++i) {
        KindId k = find(names_[i]);
        std::string n(names_[i]);
        // A kind still to come binds once something registers it (a test's stand-in, say).
        if (i < firstToCome_ && k == kNoKind)
            problems.push_back("kind '" + n +
                               "' is named in code but neither registered nor listed as still to come");
        bound_[i] = k;
    }
}

// Negative ids and ids outside the matrix collide with nothing. Before finalize() the matrix is
// empty, so the answer is false for any pair.
bool Registry::collides(KindId a, KindId b) const {
    if (a < 0 || b < 0 || static_cast<size_t>(a) >= matrix_.size() ||
        static_cast<size_t>(b) >= matrix_.size())
        return false;
    return matrix_[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

namespace {

using nlohmann::json;

// Returns false with err filled in when the shape is refused. Values of the wrong JSON type throw
// instead, and applyKindData() catches that. What the JSON leaves out may keep the value `out`
// came in with, so a mask can inherit its family's box.
bool readShape(const json& j, MaskShape& out, std::string& err) {
    std::string type = j.value("type", j.value("shape", std::string("box")));
    if (type == "none") {
        out.type = MaskShape::Type::None;
    } else if (type == "box") {
        out.type = MaskShape::Type::Box;
        // One side may be left out and counts as 32: a lone w of 40 gives the box -20, -16, 20,
        // 16, centred on the origin.
        if (j.contains("w") || j.contains("h")) {
            double w = j.value("w", 32.0), h = j.value("h", 32.0);
            out.box = {-w / 2, -h / 2, w / 2, h / 2};
        }
        // Read after w and h, so an explicit box wins when both are given.
        if (j.contains("box")) {
            auto b = j["box"];
            // The comma operator sets err and then returns false, in one statement.
            if (!b.is_array() || b.size() != 4) return err = "'box' needs [left, top, right, bottom]", false;
            out.box = {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
        }
    } else if (type == "circle") {
        out.type = MaskShape::Type::Circle;
        out.radius = j.value("r", 16.0);
        if (j.contains("centre")) out.centre = {j["centre"][0].get<double>(), j["centre"][1].get<double>()};
    } else if (type == "polygon") {
        out.type = MaskShape::Type::Polygon;
        out.polygons.clear();
        // A lone `points` list is wrapped as a list of one polygon, so both spellings share the
        // loop. With neither key, that one polygon is empty and fails the point count.
        const json& polys =
            j.contains("polygons") ? j["polygons"] : json::array({j.value("points", json::array())});
        for (const auto& p : polys) {
            std::vector<Vec2> pts;
            for (const auto& q : p) pts.push_back({q[0].get<double>(), q[1].get<double>()});
            if (pts.size() < 3 || pts.size() > 8) return err = "a polygon needs 3 to 8 points", false;
            out.polygons.push_back(std::move(pts));
        }
        if (out.polygons.empty()) return err = "a polygon shape needs points", false;
    } else {
        err = "unknown shape '" + type + "'";
        return false;
    }
    return true;
}

// A whole number that fits an int, checked before the cast.
int wholeInt(const json& v) {
    // A number written as 3.0 is refused as well, since the parser stores it as floating point.
    if (!v.is_number_integer() || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::runtime_error("must be a whole number");
    return v.get<int>();
}

// Overwrites only the keys present, so the rest keep what the family or the code gave. On failure,
// keys already read stay applied.
bool applyBody(const json& j, BodyDef& b, std::string& err) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        if (k == "type") {
            std::string t = v.get<std::string>();
            if (t == "static")
                b.type = BodyDef::Type::Static;
            else if (t == "dynamic")
                b.type = BodyDef::Type::Dynamic;
            else if (t == "kinematic")
                b.type = BodyDef::Type::Kinematic;
            else
                return err = "unknown body type '" + t + "'", false;
        } else if (k == "density")
            b.density = v.get<double>();
        else if (k == "friction")
            b.friction = v.get<double>();
        else if (k == "restitution")
            b.restitution = v.get<double>();
        else if (k == "linearDamping")
            b.linearDamping = v.get<double>();
        else if (k == "angularDamping")
            b.angularDamping = v.get<double>();
        else if (k == "sensor")
            b.sensor = v.get<bool>();
        else if (k == "fixedRotation")
            b.fixedRotation = v.get<bool>();
        else if (k == "bullet")
            b.bullet = v.get<bool>();
        else if (k == "awake")
            b.awake = v.get<bool>();
        else if (k == "group")
            b.group = wholeInt(v);
        else if (k == "shape") {
            // Starts from a fresh shape, so unlike a mask, a body's shape takes nothing over from
            // the family's.
            MaskShape s;
            if (!readShape(v, s, err)) return false;
            b.shape = s;
        } else if (k == "note") {
        } else
            return err = "unknown body key '" + k + "'", false;
    }
    return true;
}

}  // namespace

std::vector<std::string> Registry::applyKindData(const std::string& text, const std::string& file) {
    std::vector<std::string> problems;
    std::string why;
    std::optional<json> parsed = parseJson(text, why);
    if (!parsed) return {file + ": " + why};
    const json& doc = *parsed;
    // Up to here a failure returns with no kind changed; later problems are reported per entry and
    // the other kinds still get their data.
    if (!doc.is_object()) return {file + ": the top level must be an object of kinds"};
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (find(it.key()) == kNoKind)
            problems.push_back(file + ": entry '" + it.key() + "' names an unknown kind");
    // Parents before members, so each entry starts from its family's merged data.
    std::vector<const KindDef*> order;
    std::vector<bool> done(defs_.size(), false);
    std::function<void(const KindDef*)> visit = [&](const KindDef* d) {
        if (done[static_cast<size_t>(d->id)]) return;
        // The family goes into the order first, so its data is already merged when a member copies
        // it.
        if (d->family) visit(d->family);
        done[static_cast<size_t>(d->id)] = true;
        order.push_back(d);
    };
    for (auto& d : defs_) visit(d.get());
    for (const KindDef* cd : order) {
        KindDef& d = *defs_[static_cast<size_t>(cd->id)];
        // Data set in code replaces the family's data as a whole instead of merging with it.
        // Starting from these sources and not from d.data means a second call does not build on
        // the first.
        KindData data = d.codeData ? *d.codeData : d.family ? d.family->data : KindData{};
        auto it = doc.find(d.name);
        if (it != doc.end()) {
            const json& e = *it;
            std::string err, key;
            try {
                for (auto f = e.begin(); f != e.end(); ++f) {
                    // The copy in `key` outlives the loop, so the catch blocks can name the entry
                    // that threw.
                    const std::string& k = key = f.key();
                    if (k == "sprite")
                        data.sprite = f->get<std::string>();
                    else if (k == "depth")
                        data.depth = wholeInt(*f);
                    else if (k == "visible")
                        data.visible = f->get<bool>();
                    else if (k == "persistent")
                        data.persistent = f->get<bool>();
                    else if (k == "body") {
                        // An explicit null removes a body inherited from the family, which leaving
                        // the key out would not do.
                        if (f->is_null()) {
                            data.hasBody = false;
                        } else {
                            data.hasBody = true;
                            if (!applyBody(*f, data.body, err)) break;
                        }
                    } else if (k == "mask") {
                        data.hasMask = true;
                        if (!readShape(*f, data.mask, err)) break;
                    } else if (k == "note" || k == "family") {
                    } else {
                        err = "unknown key '" + k + "'";
                        break;
                    }
                }
                // Only a cross-check: the family is fixed by the registration, and the JSON cannot
                // change it.
                if (e.contains("family")) {
                    std::string fam = e["family"].get<std::string>();
                    std::string have = d.family ? d.family->name : "";
                    if (fam != have)
                        err = "family '" + fam + "' contradicts the code's family '" + have + "'";
                }
            } catch (const nlohmann::json::exception&) {
                err = "'" + key + "' has a value of the wrong type";
            } catch (const std::exception& ex) {
                err = "'" + key + "' " + ex.what();
            }
            if (!err.empty()) problems.push_back(file + ": kind '" + d.name + "': " + err);
        }
        // Stored even after a problem, with the keys read before it applied, so members still have
        // family data to start from.
        d.data = data;
    }
    return problems;
}

}  // namespace rt

/*
 * Builds chains of bodies pinned end to end through Physics and hands out handles to them. init,
 * or the first create without it, opens the facility; create lays the segments out and pins
 * neighbours, join brings an end segment to another body and pins it there, and segments reads
 * back where the bodies stand. Slots are reused under a new generation number, so lookups by
 * handle go through find.
 */
#include "platform/physics/ropes.hpp"

#include <cmath>
#include <string>

#include "platform/util/geom.hpp"

namespace rt {

void physicsWarning(const std::string& what);

namespace {

constexpr int kMostSegments = 200;

// The unit vector of a picture angle (counterclockwise, y down).
Vec2 axisOf(double angleDegCcw) {
    return {lengthdirX(1, angleDegCcw), lengthdirY(1, angleDegCcw)};
}

bool finite(double v) {
    return std::isfinite(v);
}

}  // namespace

void Ropes::init() {
    ready_ = true;
}

void Ropes::clear() {
    for (Rope& r : ropes_) {
        if (!r.used) continue;
        // No body is destroyed here, since they went with the old world; only the slot is freed.
        // The raised generation makes old handles fail in find, and it skips 0 because that means
        // no rope.
        r.used = false;
        r.segments.clear();
        r.gen = r.gen == UINT32_MAX ? 1 : r.gen + 1;
    }
    ready_ = false;
}

RopeH Ropes::create(Vec2 start, double dirDeg, double segW, double segH, int count, const MaskShape* outline,
                    double density, int group) {
    if (!ready_) {
        physicsWarning("a rope was asked for before the rope facility was set up; setting it up now");
        init();
    }
    if (count < 1 || count > kMostSegments || !(finite(segW) && segW > 0) || !(finite(segH) && segH > 0) ||
        !finite(start.x) || !finite(start.y) || !finite(dirDeg)) {
        physicsWarning("a rope needs 1 to " + std::to_string(kMostSegments) +
                       " segments of some size at a real place; no rope made");
        return {};
    }
    BodyDef def;
    def.type = BodyType::Dynamic;
    // Zero density is kept; a negative or non-finite one becomes 1.
    def.density = finite(density) && density >= 0 ? density : 1;
    def.friction = 0.3;
    def.restitution = 0;
    def.linearDamping = 0.1;
    def.angularDamping = 0.1;
    def.group = group;
    MaskShape box;
    // The box is centred on the body's position, so a segment's ends lie segW / 2 from it, which
    // join relies on.
    box.box = {-segW / 2, -segH / 2, segW / 2, segH / 2};
    const MaskShape& shape = outline && outline->type != MaskShape::Type::None ? *outline : box;

    uint32_t index = 0;
    while (index < ropes_.size() && ropes_[index].used) ++index;
    if (index == ropes_.size()) ropes_.emplace_back();
    Rope& r = ropes_[index];
    r.used = true;
    r.w = segW;
    r.h = segH;
    const Vec2 u = axisOf(dirDeg);
    for (int i = 0; i < count; ++i) {
        // With segW 10, the centres lie 5, 15 and 25 px along u and the pins at 10 and 20, the
        // ends that neighbours share.
        BodyH seg = physics_.createLooseBody(def, shape, {start + u * ((i + 0.5) * segW), 1, 1, dirDeg});
        if (!r.segments.empty()) physics_.revolute(r.segments.back(), seg, start + u * (i * segW));
        r.segments.push_back(seg);
    }
    return {index, r.gen};
}

const Ropes::Rope* Ropes::find(RopeH h) const {
    if (!h || h.index >= ropes_.size() || !ropes_[h.index].used || ropes_[h.index].gen != h.gen)
        return nullptr;
    return &ropes_[h.index];
}

bool Ropes::alive(RopeH h) const {
    return find(h) != nullptr;
}

bool Ropes::join(RopeH h, BodyH body, bool atStart) {
    const Rope* r = find(h);
    if (!r || !physics_.alive(body)) return false;
    // A used rope has at least one segment, as create refuses a count below 1, so front and back
    // exist.
    BodyH seg = atStart ? r->segments.front() : r->segments.back();
    if (!physics_.alive(seg)) return false;
    // The segment keeps its turn; it moves so that its outer end meets the body's centre.
    const double rot = physics_.rotation(seg);
    const Vec2 u = axisOf(-rot);
    const Vec2 at = physics_.position(body);
    // For a width of 10, angle 0 and a body at x 100, the first segment's centre goes to 105 and
    // the last one's to 95. The other segments are not moved here.
    physics_.setTransform(seg, atStart ? at + u * (r->w / 2) : at - u * (r->w / 2), rot);
    return static_cast<bool>(physics_.revolute(body, seg, at));
}

bool Ropes::joinStart(RopeH h, BodyH body) {
    return join(h, body, true);
}
bool Ropes::joinEnd(RopeH h, BodyH body) {
    return join(h, body, false);
}

std::vector<RopeSegment> Ropes::segments(RopeH h) const {
    std::vector<RopeSegment> out;
    const Rope* r = find(h);
    if (!r) return out;
    for (BodyH seg : r->segments) {
        // A segment whose body is gone is left out, so the list can be shorter than the rope.
        if (!physics_.alive(seg)) continue;
        out.push_back({physics_.position(seg), -physics_.rotation(seg), r->w, r->h});
    }
    return out;
}

}  // namespace rt

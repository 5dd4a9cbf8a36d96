// The world's queries. Each visits only the kinds it names (the kind and every kind below it), and
// answers as a scan of all instances in creation order would: where the order decides (the first
// found, ties in a ranking), it is the creation order.
#include <algorithm>
#include <cmath>

#include "platform/physics/mask.hpp"
#include "platform/runtime/game.hpp"
#include "platform/runtime/world.hpp"
#include "platform/util/geom.hpp"

namespace rt {

namespace {
// Buckets and ordered_ keep removed instances until sweep(), so a loop that reads them directly
// has to ask this first.
bool live(const Instance* i) {
    return !i->removed && i->active;
}

}  // namespace

// Counts in the buckets without building a list or handing anything out, so asking does not
// unsettle the distance index.
int World::count(KindRef k) const {
    int n = 0;
    for (KindId d : familyOf(k.id)) {
        if (static_cast<size_t>(d) >= byKind_.size()) continue;
        for (const Instance* i : byKind_[static_cast<size_t>(d)])
            if (live(i)) ++n;
    }
    return n;
}

// Each bucket is in creation order, so its first live instance is its oldest, and only those few
// are compared across the family. It hands nothing out, which lets exists() use it without marking
// the kind as changed.
Instance* World::firstLive(KindId k) const {
    Instance* best = nullptr;
    for (KindId d : familyOf(k)) {
        if (static_cast<size_t>(d) >= byKind_.size()) continue;
        for (Instance* i : byKind_[static_cast<size_t>(d)])
            if (live(i)) {
                if (!best || i->order < best->order) best = i;
                break;  // the rest of this kind came later
            }
    }
    return best;
}

Instance* World::first(KindRef k) const {
    Instance* best = firstLive(k.id);
    handOut(best);
    return best;
}

Instance* World::nth(KindRef k, int n) const {
    std::vector<Instance*> m = members(k.id);
    // An n below 1 or above the number of members gives null; unlike near(), nothing is clamped.
    Instance* i = n >= 1 && n <= static_cast<int>(m.size()) ? m[static_cast<size_t>(n - 1)] : nullptr;
    handOut(i);
    return i;
}

std::vector<Instance*> World::all(KindRef k) const {
    std::vector<Instance*> m = members(k.id);
    for (Instance* i : m) handOut(i);
    return m;
}

std::vector<Instance*> World::nearest(double x, double y, KindRef k, int n) const {
    struct Ranked {
        double gap;
        uint64_t order;
        Instance* inst;
        // Equal gaps fall back to creation order, so the ranking does not depend on which bucket
        // was read first.
        bool operator<(const Ranked& o) const { return gap < o.gap || (gap == o.gap && order < o.order); }
    };
    std::vector<Ranked> all;
    for (KindId d : familyOf(k.id)) {
        if (static_cast<size_t>(d) >= byKind_.size()) continue;
        for (Instance* i : byKind_[static_cast<size_t>(d)])
            if (live(i)) all.push_back({gapToPoint(i->bbox(), {x, y}), i->order, i});
    }
    // A negative n counts as 0, and an n of 5 with 3 instances takes 3. Only that many places are
    // sorted; the rest stay in no particular order.
    size_t take = std::min(all.size(), static_cast<size_t>(std::max(n, 0)));
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(take), all.end());
    std::vector<Instance*> out;
    out.reserve(take);
    for (size_t j = 0; j < take; ++j) {
        out.push_back(all[j].inst);
        handOut(all[j].inst);
    }
    return out;
}

Instance* World::near(double x, double y, KindRef k, int n) const {
    int present = count(k);
    if (present == 0) return nullptr;
    // The last of the n nearest is the n-th. With 4 present, n = 9 becomes 4 and gives the
    // farthest, n = 0 becomes 1 and gives the nearest. Since at least one is present, the list is
    // not empty and back() is valid.
    std::vector<Instance*> ranked = nearest(x, y, k, std::clamp(n, 1, present));
    return ranked.back();
}

Instance* World::nearestByPosition(double x, double y, KindRef k) const {
    Instance* best = nullptr;
    double bd = std::numeric_limits<double>::infinity();
    for (KindId d : familyOf(k.id)) {
        if (static_cast<size_t>(d) >= byKind_.size()) continue;
        for (Instance* i : byKind_[static_cast<size_t>(d)])
            if (live(i)) {
                // Measured to the instance's own x and y, not to its bounding box as near() does,
                // so the two can pick different instances.
                double dist = std::hypot(i->x - x, i->y - y);
                // Equally close: the older one, as a scan in creation order keeps the first found.
                if (dist < bd || (best && dist == bd && i->order < best->order)) bd = dist, best = i;
            }
    }
    handOut(best);
    return best;
}

double World::distanceTo(const Instance& self, KindRef k) const {
    bool anyone = false;
    for (KindId d : familyOf(k.id)) {
        if (static_cast<size_t>(d) >= byKind_.size()) continue;
        for (const Instance* i : byKind_[static_cast<size_t>(d)])
            if (i != &self && live(i)) {
                anyone = true;
                break;
            }
        if (anyone) break;
    }
    // Nobody to be near: no box to build.
    if (!anyone) return std::numeric_limits<double>::infinity();
    Box me = self.bbox();
    bool answered = false;
    // The index answers only for a settled family that is large enough and has finite boxes.
    // Otherwise `answered` stays false, the returned 0 means nothing, and the scan below reads
    // each box.
    double indexed = indexedDistance(self, k.id, me, answered);
    if (answered) return std::sqrt(indexed);
    // The least squared gap, rooted once: the root keeps order, so this is exactly the least gap().
    double bestSq = std::numeric_limits<double>::infinity();
    for (KindId d : familyOf(k.id)) {
        if (static_cast<size_t>(d) >= byKind_.size()) continue;
        for (const Instance* i : byKind_[static_cast<size_t>(d)])
            if (i != &self && live(i)) bestSq = std::min(bestSq, gapSquared(me, i->bbox()));
    }
    return std::sqrt(bestSq);
}

// Members come in creation order, so where several masks hold the point the oldest is returned.
Instance* World::instanceAt(KindRef k, double x, double y) const {
    for (Instance* i : members(k.id))
        if (i->maskHolds({x, y})) {
            handOut(i);
            return i;
        }
    return nullptr;
}

Instance* World::placeHit(const Instance& self, double x, double y, KindId k) const {
    Placement p = self.placement();
    // Only this copy of the placement moves; `self` stays where it is, so a place can be tried
    // before moving there.
    p.pos = {x, y};
    for (Instance* i : members(k))
        if (i != &self && self.maskMeets(p, *i)) return i;
    return nullptr;
}

Instance* World::instancePlace(const Instance& self, double x, double y, KindRef k) const {
    Instance* i = placeHit(self, x, y, k.id);
    // placeHit() hands nothing out, so the yes-or-no queries leave the index alone; here the
    // caller receives the instance and may change it.
    handOut(i);
    return i;
}

bool World::overlaps(const Instance& self, KindRef k) const {
    return placeHit(self, self.x, self.y, k.id);
}
bool World::overlapsAt(const Instance& self, double x, double y, KindRef k) const {
    return placeHit(self, x, y, k.id);
}

bool World::placeEmpty(const Instance& self, double x, double y) const {
    Placement p = self.placement();
    p.pos = {x, y};
    // Kind plays no part here: whichever live instance meets the mask, other than `self`, makes
    // the place taken.
    for (Instance* i : ordered_)
        if (i != &self && live(i) && self.maskMeets(p, *i)) return false;
    return true;
}

bool World::collisionRect(KindRef k, Box rect) const {
    MaskShape box;
    // The rectangle becomes a mask starting at 0,0 and placed at its top left corner: 10,20 to
    // 50,80 gives a 40 by 60 box at 10,20, unscaled and unturned.
    box.box = {0, 0, rect.r - rect.l, rect.b - rect.t};
    Placement p{{rect.l, rect.t}, 1, 1, 0};
    for (Instance* i : members(k.id)) {
        const MaskShape* m = i->mask();
        if (m && m->type != MaskShape::Type::None && masksOverlap(box, p, *m, i->placement())) return true;
    }
    return false;
}

void World::each(KindRef k, const std::function<void(Instance&)>& f) {
    // f may destroy or deactivate instances still to come, so each is checked again just before
    // its turn. Instances created by f are not in the snapshot and are not visited.
    for (Instance* i : all(k))
        if (matches(i, k.id)) f(*i);
}

}  // namespace rt

// What may have changed which instances, and the distance index that this lets a family keep while
// none of its instances can have changed: a shape asking every frame how far the walls are then
// looks at the few walls near it, not at all of them.
#include <algorithm>
#include <cmath>

#include "platform/runtime/game.hpp"
#include "platform/runtime/world.hpp"
#include "platform/util/geom.hpp"

namespace rt {

namespace {

bool finite(const Box& b) {
    return std::isfinite(b.l) && std::isfinite(b.t) && std::isfinite(b.r) && std::isfinite(b.b);
}

}  // namespace

// The live instances of one family as they stood when it settled, filed in a grid of square cells
// by their boxes (an instance in every cell its box meets).
struct World::DistanceIndex {
    uint64_t epoch = ~uint64_t{0};  // what the family's changes summed to when built
    uint64_t seen = ~uint64_t{0};   // ... when last asked about
    bool built = false;
    bool searchable = false;  // every box finite: the grid can file them
    struct Entry {
        const Instance* inst;
        Box box;
    };
    std::vector<Entry> entries;
    double left = 0, top = 0, cell = 64;
    int nx = 0, ny = 0;
    std::vector<std::vector<uint32_t>> cells;

    int column(double x) const {
        return std::clamp(static_cast<int>(std::floor((x - left) / cell)), 0, nx - 1);
    }
    int row(double y) const { return std::clamp(static_cast<int>(std::floor((y - top) / cell)), 0, ny - 1); }
    void build(std::vector<Entry> all);
    double search(const Instance& self, const Box& me) const;
};

void World::DistanceIndex::build(std::vector<Entry> all) {
    entries = std::move(all);
    // A few instances are read faster one by one than through a grid.
    searchable = entries.size() >= 16 &&
                 std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return finite(e.box); });
    if (!searchable) return;
    Box b = entries.front().box;
    for (const Entry& e : entries)
        b = {std::min(b.l, e.box.l), std::min(b.t, e.box.t), std::max(b.r, e.box.r), std::max(b.b, e.box.b)};
    // About one instance's spread to a cell, within bounds that keep the grid small.
    double w = std::max(b.r - b.l, 1.0), h = std::max(b.b - b.t, 1.0);
    cell = std::clamp(std::sqrt(w * h / static_cast<double>(entries.size())), 32.0, 4096.0);
    cell = std::max({cell, w / 256, h / 256});
    left = b.l;
    top = b.t;
    nx = static_cast<int>(w / cell) + 1;
    ny = static_cast<int>(h / cell) + 1;
    cells.assign(static_cast<size_t>(nx) * static_cast<size_t>(ny), {});
    for (uint32_t n = 0; n < entries.size(); ++n) {
        const Box& e = entries[n].box;
        for (int y = row(e.t); y <= row(e.b); ++y)
            for (int x = column(e.l); x <= column(e.r); ++x)
                cells[static_cast<size_t>(y * nx + x)].push_back(n);
    }
}

// Rings of cells around the cells of `me`, nearest first. An instance not met by ring r has all its
// cells more than r cells away on one axis, so its gap is above r cells' width (less a hair, for
// rounding at the cell edges): once the best is no farther than that, no later ring holds a closer one.
double World::DistanceIndex::search(const Instance& self, const Box& me) const {
    double bestSq = std::numeric_limits<double>::infinity();
    int x0 = column(me.l), x1 = column(me.r), y0 = row(me.t), y1 = row(me.b);
    auto visit = [&](int x, int y) {
        for (uint32_t n : cells[static_cast<size_t>(y * nx + x)]) {
            const Entry& e = entries[n];
            if (e.inst != &self) bestSq = std::min(bestSq, gapSquared(me, e.box));
        }
    };
    for (int r = 0;; ++r) {
        int l = x0 - r, t = y0 - r, rr = x1 + r, b = y1 + r;
        for (int y = std::max(t, 0); y <= std::min(b, ny - 1); ++y) {
            bool edgeRow = y == t || y == b;
            for (int x = std::max(l, 0); x <= std::min(rr, nx - 1); ++x)
                if (edgeRow || x == l || x == rr) visit(x, y);
        }
        double reach = (r - 0.01) * cell;
        if (l <= 0 && t <= 0 && rr >= nx - 1 && b >= ny - 1) return bestSq;  // every cell seen
        if (r >= 1 && bestSq <= reach * reach) return bestSq;
    }
}

World::World(Game& g) : g_(g) {}
World::~World() {
    clear(true);
}

World::KindState& World::state(KindId k) const {
    if (kindStates_.size() < g_.kinds().size()) kindStates_.resize(g_.kinds().size());
    return kindStates_[static_cast<size_t>(k)];
}

void World::changed(KindId k) const {
    ++state(k).epoch;
}

void World::moved(const Instance& inst) {
    changed(inst.kind->id);
}

void World::handOut(const Instance* i) const {
    if (!i) return;
    KindState& s = state(i->kind->id);
    if (handlerDepth_ == 0) {
        s.pinned = true;
    } else if (!s.held) {
        s.held = true;
        heldKinds_.push_back(i->kind->id);
    }
}

void World::handOutAll() const {
    for (size_t k = 0; k < byKind_.size(); ++k)
        if (!byKind_[k].empty()) handOut(byKind_[k].front());
}

void World::enterHandler(const Instance* self, const Instance* other) {
    ++handlerDepth_;
    handOut(self);
    handOut(other);
}

void World::leaveHandler() {
    if (--handlerDepth_ > 0) return;
    // Whatever the call was handed may have changed in it.
    for (KindId k : heldKinds_) {
        KindState& s = state(k);
        s.held = false;
        ++s.epoch;
    }
    heldKinds_.clear();
}

Instance* World::peek(InstanceId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    if (s.gen != id.gen || !s.inst || s.inst->removed) return nullptr;
    return s.inst.get();
}

bool World::settled(KindId family, uint64_t& epoch) const {
    uint64_t sum = 0;
    for (KindId d : familyOf(family)) {
        const KindState& s = state(d);
        if (s.held || s.pinned) return false;
        sum += s.epoch;
    }
    epoch = sum;
    return true;
}

// The least squared gap from `me` by the index; `answered` false when the family is not settled
// (the caller then reads every instance).
double World::indexedDistance(const Instance& self, KindId k, const Box& me, bool& answered) const {
    answered = false;
    if (indexes_.size() < g_.kinds().size()) indexes_.resize(g_.kinds().size());
    auto& slot = indexes_[static_cast<size_t>(k)];
    if (!slot) slot = std::make_unique<DistanceIndex>();
    DistanceIndex& ix = *slot;
    uint64_t epoch;
    if (!settled(k, epoch)) return 0;
    // Built once the family has stood still between two questions, so a family that changes all
    // the time is not rebuilt for every one.
    bool still = epoch == ix.seen;
    ix.seen = epoch;
    if (!ix.built || ix.epoch != epoch) {
        if (!still) return 0;
        std::vector<DistanceIndex::Entry> all;
        for (Instance* i : members(k)) all.push_back({i, i->bbox()});
        ix.build(std::move(all));
        ix.built = true;
        ix.epoch = epoch;
    }
    // Nothing filed, or boxes no grid can place: the caller reads them all.
    if (!ix.searchable || !finite(me)) return 0;
    answered = true;
    return ix.search(self, me);
}

}  // namespace rt

#include "platform/runtime/world.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/physics/mask.hpp"
#include "platform/runtime/game.hpp"
#include "platform/util/geom.hpp"

namespace rt {

KindRef::KindRef(KindName n) {
    Game* g = Game::current();
    id = g ? g->kinds().named(n.slot) : kNoKind;
}

KindRef KindRef::named(std::string_view name) {
    KindRef k = find(name);
    if (k.id == kNoKind) throw std::logic_error("unknown kind '" + std::string(name) + "'");
    return k;
}

KindRef KindRef::find(std::string_view name) {
    Game* g = Game::current();
    return KindRef(g ? g->kinds().find(name) : kNoKind);
}

World::~World() { clear(true); }

bool World::matches(const Instance* i, KindId k) const {
    return i && !i->removed && i->active && k != kNoKind && i->kind->ancestors.test(static_cast<size_t>(k));
}

Instance* World::get(InstanceId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    if (s.gen != id.gen || !s.inst || s.inst->removed) return nullptr;
    return s.inst.get();
}

void World::initCore(Instance& inst, const KindDef& def, double x, double y) {
    inst.kind = &def;
    inst.x = inst.xstart = inst.xprevious = x;
    inst.y = inst.ystart = inst.yprevious = y;
    inst.depth = def.data.depth;
    inst.visible = def.data.visible;
    inst.persistent = def.data.persistent;
    inst.sprite = g_.spriteFor(def);
}

void World::createBody(Instance& inst) {
    const KindDef& def = *inst.kind;
    if (!def.data.hasBody) return;
    const MaskShape* m = inst.mask();
    MaskShape shape = def.data.body.shape ? *def.data.body.shape : (m ? *m : MaskShape{});
    inst.body = g_.physics().createBody(def.data.body, inst.id.packed(), def.id, shape, inst.placement());
    inst.syncX = inst.x;
    inst.syncY = inst.y;
    inst.syncAngle = inst.angle;
    inst.syncXscale = inst.xscale;
    inst.syncYscale = inst.yscale;
    syncBodyEnabled(inst);
}

void World::syncBodyEnabled(Instance& inst) {
    if (inst.body) g_.physics().setEnabled(inst.body, inst.active && inst.bodyActive && !inst.removed);
}

Instance& World::create(KindRef kind, double x, double y, double angle) {
    if (kind.id == kNoKind) throw std::logic_error("create: unknown kind");
    const KindDef& def = g_.kinds().get(kind.id);
    if (!def.make) throw std::logic_error("create: kind '" + def.name + "' cannot be created");
    std::unique_ptr<Instance> p = def.make();
    Instance& inst = *p;
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.gen = s.gen + 1 == 0 ? 1 : s.gen + 1;
    s.inst = std::move(p);
    inst.id = {index, s.gen};
    inst.order = nextOrder_++;
    initCore(inst, def, x, y);
    inst.angle = angle;
    ordered_.push_back(&inst);
    createBody(inst);
    inst.onCreate();
    return inst;
}

void World::destroy(Instance& inst) {
    if (inst.removed) return;
    inst.removed = true;
    // The body goes at once: nothing may touch it after this handler.
    g_.physics().destroyBody(inst.body);
    inst.body = {};
    inst.path.active = false;
    if (view_.follow.id() == inst.id) view_.follow = {};
}

Instance& World::replace(Instance& old, KindRef kind, KeepRotation keep) {
    double x = old.x, y = old.y;
    double rot = old.body ? g_.physics().rotation(old.body) : -old.angle;
    destroy(old);
    Instance& n = create(kind, x, y);
    if (keep == KeepRotation::Yes) {
        n.angle = -rot;
        if (n.body) {
            g_.physics().setTransform(n.body, {n.x, n.y}, rot);
            n.syncAngle = n.angle;
        }
    }
    return n;
}

Instance& World::changeKindInPlace(Instance& inst, KindRef kind) {
    if (kind.id == kNoKind) throw std::logic_error("changeKindInPlace: unknown kind");
    const KindDef& def = g_.kinds().get(kind.id);
    std::unique_ptr<Instance> p = def.make();
    Slot& s = slots_[inst.id.index];
    // The core moves across; the new kind's own fields start at their defaults and no handler runs.
    static_cast<InstanceCore&>(*p) = static_cast<const InstanceCore&>(inst);
    p->kind = &def;
    p->sprite = g_.spriteFor(def);
    auto it = std::find(ordered_.begin(), ordered_.end(), &inst);
    *it = p.get();
    std::unique_ptr<Instance> old = std::move(s.inst);
    s.inst = std::move(p);
    Instance& n = *s.inst;
    if (n.body) g_.physics().refilter(n.body, def.id);
    retired_.push_back(std::move(old));  // the caller may still be running inside the old object
    return n;
}

int World::count(KindRef k) const {
    int n = 0;
    for (const Instance* i : ordered_)
        if (matches(i, k.id)) ++n;
    return n;
}

Instance* World::first(KindRef k) const {
    for (Instance* i : ordered_)
        if (matches(i, k.id)) return i;
    return nullptr;
}

Instance* World::nth(KindRef k, int n) const {
    int seen = 0;
    for (Instance* i : ordered_)
        if (matches(i, k.id) && ++seen == n) return i;
    return nullptr;
}

std::vector<Instance*> World::all(KindRef k) const {
    std::vector<Instance*> out;
    for (Instance* i : ordered_)
        if (matches(i, k.id)) out.push_back(i);
    return out;
}

Instance* World::near(double x, double y, KindRef k, int n) const {
    using Key = std::pair<double, uint64_t>;  // gap, then creation order
    std::priority_queue<std::pair<Key, Instance*>, std::vector<std::pair<Key, Instance*>>, std::greater<>> q;
    for (Instance* i : ordered_)
        if (matches(i, k.id)) q.push({{gapToPoint(i->bbox(), {x, y}), i->order}, i});
    if (q.empty()) return nullptr;
    int count = static_cast<int>(q.size());
    n = std::clamp(n, 1, count);
    for (int j = 1; j < n; ++j) q.pop();
    return q.top().second;
}

Instance* World::nearestByPosition(double x, double y, KindRef k) const {
    Instance* best = nullptr;
    double bd = std::numeric_limits<double>::infinity();
    for (Instance* i : ordered_)
        if (matches(i, k.id)) {
            double d = std::hypot(i->x - x, i->y - y);
            if (d < bd) bd = d, best = i;
        }
    return best;
}

double World::distanceTo(const Instance& self, KindRef k) const {
    double best = std::numeric_limits<double>::infinity();
    Box me = self.bbox();
    for (Instance* i : ordered_)
        if (i != &self && matches(i, k.id)) best = std::min(best, gap(me, i->bbox()));
    return best;
}

Instance* World::instanceAt(KindRef k, double x, double y) const {
    for (Instance* i : ordered_)
        if (matches(i, k.id)) {
            const MaskShape* m = i->mask();
            if (m && m->type != MaskShape::Type::None && maskContainsPoint(*m, i->placement(), {x, y})) return i;
        }
    return nullptr;
}

static bool overlapAt(const Instance& a, Placement pa, const Instance& b) {
    const MaskShape* ma = a.mask();
    const MaskShape* mb = b.mask();
    if (!ma || !mb || ma->type == MaskShape::Type::None || mb->type == MaskShape::Type::None) return false;
    Box ba = maskBounds(*ma, pa), bb = b.bbox();
    if (ba.r < bb.l || bb.r < ba.l || ba.b < bb.t || bb.b < ba.t) return false;
    return masksOverlap(*ma, pa, *mb, b.placement());
}

Instance* World::instancePlace(const Instance& self, double x, double y, KindRef k) const {
    Placement p = self.placement();
    p.pos = {x, y};
    for (Instance* i : ordered_)
        if (i != &self && matches(i, k.id) && overlapAt(self, p, *i)) return i;
    return nullptr;
}

bool World::overlaps(const Instance& self, KindRef k) const { return instancePlace(self, self.x, self.y, k); }
bool World::overlapsAt(const Instance& self, double x, double y, KindRef k) const {
    return instancePlace(self, x, y, k);
}

bool World::placeEmpty(const Instance& self, double x, double y) const {
    Placement p = self.placement();
    p.pos = {x, y};
    for (Instance* i : ordered_)
        if (i != &self && i && !i->removed && i->active && overlapAt(self, p, *i)) return false;
    return true;
}

bool World::collisionRect(KindRef k, Box rect) const {
    MaskShape box;
    box.box = {0, 0, rect.r - rect.l, rect.b - rect.t};
    Placement p{{rect.l, rect.t}, 1, 1, 0};
    for (Instance* i : ordered_)
        if (matches(i, k.id)) {
            const MaskShape* m = i->mask();
            if (m && m->type != MaskShape::Type::None && masksOverlap(box, p, *m, i->placement())) return true;
        }
    return false;
}

void World::each(KindRef k, const std::function<void(Instance&)>& f) {
    for (Instance* i : all(k))
        if (matches(i, k.id)) f(*i);
}

void World::deactivate(Instance& inst) {
    if (!inst.active) return;
    inst.active = false;
    syncBodyEnabled(inst);
}

void World::activate(Instance& inst) {
    if (inst.active || inst.removed) return;
    inst.active = true;
    syncBodyEnabled(inst);
}

void World::deactivateAll(const Instance* except) {
    for (Instance* i : std::vector<Instance*>(ordered_))
        if (i != except && !i->removed) deactivate(*i);
}

void World::activateAll() {
    for (Instance* i : std::vector<Instance*>(ordered_))
        if (!i->removed) activate(*i);
}

void World::deactivate(KindRef k) {
    for (Instance* i : all(k)) deactivate(*i);
}

void World::activate(KindRef k) {
    if (k.id == kNoKind) return;
    for (Instance* i : std::vector<Instance*>(ordered_))
        if (!i->removed && !i->active && i->kind->ancestors.test(static_cast<size_t>(k.id))) activate(*i);
}

void World::sweep() {
    retired_.clear();
    size_t w = 0;
    for (size_t r = 0; r < ordered_.size(); ++r) {
        Instance* i = ordered_[r];
        if (i->removed) {
            Slot& s = slots_[i->id.index];
            freeSlots_.push_back(i->id.index);
            s.inst.reset();
        } else {
            ordered_[w++] = i;
        }
    }
    ordered_.resize(w);
}

void World::clear(bool everything) {
    for (Instance* i : ordered_)
        if (everything || !i->persistent) {
            i->removed = true;
            i->body = {};  // the physics world goes with the room
        }
    sweep();
    retired_.clear();
    view_ = ViewState{};
}

}  // namespace rt

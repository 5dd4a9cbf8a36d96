/*
 * Creates, replaces, switches on and off and frees the instances of a room. Each one is owned by a
 * numbered slot and also listed by pointer in ordered_ and in its kind's bucket, both in creation
 * order. Removal has two stages: destroy() marks the instance and drops its body, and sweep()
 * later frees it, so pointers stay good in between. Steps that alter which instances of a kind are
 * live call changed(), without which the distance index would go on answering from old boxes.
 */
#include "platform/runtime/world.hpp"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/physics/mask.hpp"
#include "platform/runtime/game.hpp"
#include "platform/util/geom.hpp"

namespace rt {

// With no current game the reference becomes kNoKind, for which queries find nothing and create()
// throws.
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

bool World::matches(const Instance* i, KindId k) const {
    return i && !i->removed && i->active && k != kNoKind && i->kind->ancestors.test(static_cast<size_t>(k));
}

// Handing the instance out makes its kind count as changed, since the caller may alter it. peek()
// alone would leave an outdated distance index in use.
Instance* World::get(InstanceId id) const {
    Instance* i = peek(id);
    handOut(i);
    return i;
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
    // The kind's own body shape wins, then the instance's mask, then a default MaskShape.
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
    // The object is made before a slot is taken, so a make() that throws leaves the slots and
    // lists as they were.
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
    // A slot's first tenant gets generation 1, the next 2; after 4294967295 comes 1 again,
    // skipping 0. peek() compares generations, so an id kept from the previous tenant finds
    // nothing.
    s.gen = s.gen + 1 == 0 ? 1 : s.gen + 1;
    s.inst = std::move(p);
    inst.id = {index, s.gen};
    inst.order = nextOrder_++;
    initCore(inst, def, x, y);
    inst.angle = angle;
    ordered_.push_back(&inst);
    bucket(def.id).push_back(&inst);  // the newest: the bucket stays in creation order
    changed(def.id);
    createBody(inst);
    handOut(&inst);
    {
        // onCreate() runs last, when queries can already find the instance and its body exists. If
        // it destroys the instance, the returned reference still points to an existing object
        // until sweep().
        HandlerCall call(*this, &inst);
        inst.onCreate();
    }
    return inst;
}

void World::destroy(Instance& inst) {
    if (inst.removed) return;
    inst.removed = true;
    bucketsDirty_ = true;
    changed(inst.kind->id);
    // The body goes at once: nothing may touch it after this handler.
    g_.physics().destroyBody(inst.body);
    inst.body = {};
    inst.path.active = false;
    if (view_.follow.id() == inst.id) view_.follow = {};
}

Instance& World::replace(Instance& old, KindRef kind, KeepRotation keep) {
    double x = old.x, y = old.y;
    // Read before destroy(), which clears the body. Physics turns the opposite way to angle: an
    // angle of 90 without a body gives rot -90, and -rot below gives 90 back.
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
    p->keptSprite_ = kNoSprite - 1;  // the new kind may bring another mask
    auto it = std::find(ordered_.begin(), ordered_.end(), &inst);
    *it = p.get();
    std::vector<Instance*>& from = bucket(inst.kind->id);
    from.erase(std::find(from.begin(), from.end(), &inst));
    std::vector<Instance*>& to = bucket(def.id);
    auto byOrder = [](const Instance* a, const Instance* b) { return a->order < b->order; };
    // The instance keeps its creation order, so it cannot simply be appended: order 5 has to land
    // between 3 and 8.
    to.insert(std::upper_bound(to.begin(), to.end(), p.get(), byOrder), p.get());
    changed(inst.kind->id);
    changed(def.id);
    handOut(p.get());
    std::unique_ptr<Instance> old = std::move(s.inst);
    // The slot keeps its index and generation, so ids taken before the change now lead to the new
    // object.
    s.inst = std::move(p);
    Instance& n = *s.inst;
    if (n.body) g_.physics().refilter(n.body, def.id);
    retired_.push_back(std::move(old));  // the caller may still be running inside the old object
    return n;
}

void World::deactivate(Instance& inst) {
    if (!inst.active) return;
    inst.active = false;
    changed(inst.kind->id);
    syncBodyEnabled(inst);
}

void World::activate(Instance& inst) {
    if (inst.active || inst.removed) return;
    inst.active = true;
    changed(inst.kind->id);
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
    // all() would leave out the inactive instances, the very ones wanted here.
    for (Instance* i : members(k.id, true))
        if (!i->active) activate(*i);
}

const std::vector<KindId>& World::familyOf(KindId k) const {
    static const std::vector<KindId> none;
    if (k == kNoKind || static_cast<size_t>(k) >= g_.kinds().size()) return none;
    return g_.kinds().get(k).selfAndDescendants;
}

std::vector<Instance*>& World::bucket(KindId k) {
    if (byKind_.size() < g_.kinds().size()) byKind_.resize(g_.kinds().size());
    return byKind_[static_cast<size_t>(k)];
}

std::vector<Instance*> World::members(KindId k, bool inactive) const {
    std::vector<Instance*> out;
    size_t kinds = 0;
    for (KindId d : familyOf(k)) {
        // Only bucket() grows byKind_, so a kind in the family may still lie beyond its end.
        if (static_cast<size_t>(d) >= byKind_.size() || byKind_[static_cast<size_t>(d)].empty()) continue;
        ++kinds;
        for (Instance* i : byKind_[static_cast<size_t>(d)])
            if (!i->removed && (inactive || i->active)) out.push_back(i);
    }
    // One bucket is already in creation order; joining several can break it: orders 1, 4 followed
    // by 2 must become 1, 2, 4.
    if (kinds > 1)
        std::sort(out.begin(), out.end(),
                  [](const Instance* a, const Instance* b) { return a->order < b->order; });
    return out;
}

void World::sweepBuckets() {
    bucketsDirty_ = false;
    for (auto& b : byKind_) std::erase_if(b, [](const Instance* i) { return i->removed; });
}

void World::sweep() {
    retired_.clear();
    // Buckets are cleaned before the loop below frees the objects, because the test reads
    // `removed` through their pointers.
    if (bucketsDirty_) sweepBuckets();
    size_t w = 0;
    for (size_t r = 0; r < ordered_.size(); ++r) {
        Instance* i = ordered_[r];
        if (i->removed) {
            Slot& s = slots_[i->id.index];
            // The slot keeps its generation, which the next create() in it raises.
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
            bucketsDirty_ = true;
            changed(i->kind->id);
            i->body = {};  // the physics world goes with the room
        }
    sweep();
    retired_.clear();
    view_ = ViewState{};
}

}  // namespace rt

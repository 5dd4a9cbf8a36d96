#pragma once
// The instances of the current room: creation, removal, changes of kind, (de)activation and every
// query. Queries see only active instances that are not removed, family members included.
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/instance.hpp"
#include "platform/runtime/kind.hpp"
#include "platform/runtime/kind_ref.hpp"

namespace rt {

class Game;

enum class KeepRotation { No, Yes };

struct ViewState {
    Vec2 pos{0, 0}, size{1024, 768};
    Box port{0, 0, 1024, 768};
    bool enabled = true, visible = true;
    InstanceRef follow;
    Vec2 border{300, 200}, speed{-1, -1};
};

class World {
public:
    explicit World(Game& g);
    ~World();

    Instance& create(KindRef kind, double x, double y, double angle = 0);
    void destroy(Instance& inst);
    Instance& replace(Instance& old, KindRef kind, KeepRotation keep = KeepRotation::No);
    Instance& changeKindInPlace(Instance& inst, KindRef kind);

    Instance* get(InstanceId id) const;
    bool exists(KindRef k) const { return firstLive(k.id) != nullptr; }
    int count(KindRef k) const;
    Instance* first(KindRef k) const;
    Instance* nth(KindRef k, int n) const;  // n = 1 is the first
    // The n-th nearest by gap from the bounding box to the point; n clamped to 1 .. count.
    Instance* near(double x, double y, KindRef k, int n) const;
    // The n nearest (fewer when fewer exist), nearest first, ranked as near() ranks them: by gap,
    // ties in creation order.
    std::vector<Instance*> nearest(double x, double y, KindRef k, int n) const;
    Instance* nearestByPosition(double x, double y, KindRef k) const;
    double distanceTo(const Instance& self, KindRef k) const;  // +inf if none
    Instance* instanceAt(KindRef k, double x, double y) const;
    bool overlaps(const Instance& self, KindRef k) const;
    bool overlapsAt(const Instance& self, double x, double y, KindRef k) const;
    Instance* instancePlace(const Instance& self, double x, double y, KindRef k) const;
    bool placeEmpty(const Instance& self, double x, double y) const;
    bool collisionRect(KindRef k, Box rect) const;
    // Runs f on every active instance of the kind, over a snapshot taken first.
    void each(KindRef k, const std::function<void(Instance&)>& f);
    std::vector<Instance*> all(KindRef k) const;

    void deactivateAll(const Instance* except);
    void activateAll();
    void deactivate(KindRef k);
    void deactivate(Instance& inst);
    void activate(KindRef k);
    void activate(Instance& inst);

    // Every existing instance (removed ones too, until the frame ends) in creation order.
    const std::vector<Instance*>& ordered() const {
        handOutAll();
        return ordered_;
    }
    // Frees removed instances (frame end).
    void sweep();
    // Frees everything but persistent instances (room end); `all` frees those too.
    void clear(bool all);
    size_t size() const { return ordered_.size(); }
    // The next creation order: particle systems share it with instances, so ties in depth draw in
    // the order things were made.
    uint64_t takeOrder() { return nextOrder_++; }

    ViewState& view0() { return view_; }
    const ViewState& view0() const { return view_; }

    // Keeps the body in step with the instance's flags and place.
    void syncBodyEnabled(Instance& inst);
    void createBody(Instance& inst);

    // What may have changed an instance, so distances can use an index instead of reading every
    // instance each time. Game code can change only an instance it was handed: its own `this` while
    // its handler runs, a query's answer, a touch's other, a reference followed. Whatever was handed
    // out during a handler call counts as changed until that call (the outermost one) returns; what
    // is handed out outside any handler (tests, tools) counts as changed from then on. The runtime
    // brackets every handler call, and work of its own that hands instances out, with these, and
    // says when it moves an instance itself.
    void enterHandler(const Instance* self, const Instance* other = nullptr);
    void leaveHandler();
    void moved(const Instance& inst);
    // Brackets one handler call (or runtime work that hands instances out) for its scope.
    class HandlerCall {
    public:
        HandlerCall(World& w, const Instance* self, const Instance* other = nullptr) : w_(w) {
            w_.enterHandler(self, other);
        }
        ~HandlerCall() { w_.leaveHandler(); }
        HandlerCall(const HandlerCall&) = delete;
        HandlerCall& operator=(const HandlerCall&) = delete;

    private:
        World& w_;
    };

private:
    friend class Game;
    // The runtime's own view, handing nothing out.
    const std::vector<Instance*>& instances() const { return ordered_; }
    Instance* peek(InstanceId id) const;
    Instance* firstLive(KindId k) const;
    Instance* placeHit(const Instance& self, double x, double y, KindId k) const;
    void handOut(const Instance* i) const;
    void handOutAll() const;
    void changed(KindId k) const;
    // Whether nothing of the family can have changed since `epoch` was taken; takes the epoch.
    bool settled(KindId family, uint64_t& epoch) const;
    double indexedDistance(const Instance& self, KindId k, const Box& me, bool& answered) const;
    struct KindState {
        uint64_t epoch = 0;   // counts the changes of the kind's instances
        bool held = false;    // handed out during the running handler call
        bool pinned = false;  // handed out outside any handler: may change at any time
    };
    struct DistanceIndex;
    KindState& state(KindId k) const;
    struct Slot {
        std::unique_ptr<Instance> inst;
        uint32_t gen = 0;
    };
    bool matches(const Instance* i, KindId k) const;
    void initCore(Instance& inst, const KindDef& def, double x, double y);
    // The kinds a query on k visits: k and every kind below it (none for an unknown kind).
    const std::vector<KindId>& familyOf(KindId k) const;
    std::vector<Instance*>& bucket(KindId k);
    // Active members of the kind or family (inactive ones too with `inactive`), in creation order.
    std::vector<Instance*> members(KindId k, bool inactive = false) const;
    void sweepBuckets();
    Game& g_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Instance*> ordered_;
    // Every existing instance by its own kind, in creation order, so a query visits only the kinds
    // it names; removed ones leave at the frame's end, with ordered_.
    std::vector<std::vector<Instance*>> byKind_;
    bool bucketsDirty_ = false;
    mutable std::vector<KindState> kindStates_;
    mutable std::vector<KindId> heldKinds_;
    int handlerDepth_ = 0;
    mutable std::vector<std::unique_ptr<DistanceIndex>> indexes_;  // by family queried
    std::vector<std::unique_ptr<Instance>> retired_;               // replaced by a change of kind this frame
    uint64_t nextOrder_ = 1;
    ViewState view_;
};

}  // namespace rt

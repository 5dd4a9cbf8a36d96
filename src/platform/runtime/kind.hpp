#pragma once
// Object kinds: the registry of every kind and family, its handler mask, touch table, named fields
// and kind data. Families form a single-parent chain; a family's handler acts for a member only
// where the member has none of that kind (C++ virtual overriding gives that for free).
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/physics/physics.hpp"
#include "platform/physics/shape.hpp"
#include "platform/runtime/kind_ref.hpp"
#include "platform/runtime/value.hpp"

namespace rt {

class Instance;
inline constexpr size_t kMaxKinds = 1024;

enum class Handler : uint32_t {
    BeginStep,
    Step,
    EndStep,
    Timer0,
    Timer1,
    Timer2,
    Timer3,
    Draw,
    DrawEnd,
    DrawGui,
    AnimationEnd,
    Press,
    Release,
    Hold,
    DoubleTap,
    GlobalPress,
    GlobalRelease,
    BackPress,
    BackHold,
    BackRelease,
    RoomStart,
    RoomEnd,
    GameStart,
    User,
    Async,
    Count
};
using HandlerMask = std::bitset<static_cast<size_t>(Handler::Count)>;

struct TouchEntry {
    std::string otherName;
    KindId other = kNoKind;
    KindId declaredBy = kNoKind;                              // the kind or family whose table holds it
    std::function<void(Instance& self, Instance& other)> fn;  // empty: collide only
};

struct FieldEntry {
    std::string name;
    std::function<void(Instance&, const Value&)> set;
    std::function<Value(const Instance&)> get;
};

// What assets/kinds.json says of a kind, its family's entry merged in key by key.
struct KindData {
    std::string sprite;  // empty: spr_<kind>
    int depth = 0;
    bool visible = true;
    bool persistent = false;
    bool hasBody = false;
    BodyDef body;
    bool hasMask = false;  // a mask given in kind data overrides the sprite's
    MaskShape mask;
};

struct KindDef {
    std::string name;
    KindId id = kNoKind;
    const KindDef* family = nullptr;
    bool isFamily = false;
    std::function<std::unique_ptr<Instance>()> make;  // empty for families never placed on their own
    HandlerMask handlers;
    std::vector<TouchEntry> touches;           // declared by this kind itself
    std::vector<TouchEntry> effectiveTouches;  // own, then the families' entries for other targets
    std::vector<FieldEntry> fields;            // own and inherited
    std::vector<std::string> collideWith;
    KindData data;
    std::optional<KindData> codeData;  // set in code (fixtures); kinds.json entries go over it
    std::bitset<kMaxKinds> ancestors;  // self and every family above it
    std::vector<KindId> selfAndDescendants;
    bool hasTouches() const { return !effectiveTouches.empty(); }
    const FieldEntry* field(std::string_view n) const;
};

template <class T>
class KindDecl;

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // A kind that rooms can place. Extra arguments go to T's constructor (parameterised kinds).
    template <class T, class... Args>
    KindDecl<T> kind(std::string_view name, std::string_view family = "", Args... args);
    // A family: a kind that others name as their parent, and that a search can name.
    template <class T>
    KindDecl<T> family(std::string_view name, std::string_view parent = "");

    KindId find(std::string_view name) const;
    const KindDef& get(KindId id) const { return *defs_[static_cast<size_t>(id)]; }
    KindDef& getMutable(KindId id) { return *defs_[static_cast<size_t>(id)]; }
    size_t size() const { return defs_.size(); }
    bool isA(KindId k, KindId family) const {
        return k >= 0 && family >= 0 && get(k).ancestors.test(static_cast<size_t>(family));
    }
    // Resolves names in touch tables, builds the effective tables, descendants and the collision
    // matrix. Returns the problems found (unknown kinds named), empty when all is well.
    std::vector<std::string> finalize();
    bool finalized() const { return finalized_; }
    bool collides(KindId a, KindId b) const;
    // Touch entries waiting for kinds still to come ("kind -> other").
    const std::vector<std::string>& dormantTouches() const { return dormant_; }

    // The game's list of named kinds: `named` are the kinds it registers, `toCome` the kinds it names
    // but does not register yet. A `KindName`'s slot counts through both lists in that order.
    // finalize() binds them and reports a named kind that is not registered.
    void nameKinds(std::vector<std::string_view> named, std::vector<std::string_view> toCome);
    KindId named(int slot) const {
        return slot >= 0 && static_cast<size_t>(slot) < bound_.size() ? bound_[static_cast<size_t>(slot)]
                                                                      : kNoKind;
    }
    bool toCome(std::string_view name) const;

    // Kind data from assets/kinds.json; returns the problems (unknown kinds, bad values).
    std::vector<std::string> applyKindData(const std::string& jsonText, const std::string& fileName);

private:
    KindDef& add(std::string name, std::string parent, bool isFamily);
    void bindNames(std::vector<std::string>& problems);
    std::vector<std::unique_ptr<KindDef>> defs_;
    std::unordered_map<std::string, KindId> byName_;
    std::vector<std::string> pendingParents_;
    std::vector<std::vector<bool>> matrix_;
    std::vector<std::string> dormant_;
    std::vector<std::string_view> names_;  // named, then to come
    size_t firstToCome_ = 0;
    std::vector<KindId> bound_;
    bool finalized_ = false;
    template <class T>
    friend class KindDecl;
};

}  // namespace rt

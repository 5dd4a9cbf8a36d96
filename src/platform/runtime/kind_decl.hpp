#pragma once
// Declaring a kind: `r.kind<Block>("block", "dynamic_parent").touch("block_end", &Block::goal)`.
// The virtuals say which handlers a kind answers; the table holds only what a virtual cannot say:
// touch entries keyed by another kind and fields settable by name.
#include <type_traits>

#include "platform/runtime/instance.hpp"

namespace rt {

template <class T>
HandlerMask handlerMaskOf() {
    HandlerMask m;
#define RT_HANDLER(fn, bit)                                                   \
    if constexpr (!std::is_same_v<decltype(&T::fn), decltype(&Instance::fn)>) \
    m.set(static_cast<size_t>(Handler::bit))
    RT_HANDLER(onBeginStep, BeginStep);
    RT_HANDLER(onStep, Step);
    RT_HANDLER(onEndStep, EndStep);
    RT_HANDLER(onTimer0, Timer0);
    RT_HANDLER(onTimer1, Timer1);
    RT_HANDLER(onTimer2, Timer2);
    RT_HANDLER(onTimer3, Timer3);
    RT_HANDLER(onDraw, Draw);
    RT_HANDLER(onDrawEnd, DrawEnd);
    RT_HANDLER(onDrawGui, DrawGui);
    RT_HANDLER(onAnimationEnd, AnimationEnd);
    RT_HANDLER(onPress, Press);
    RT_HANDLER(onRelease, Release);
    RT_HANDLER(onHold, Hold);
    RT_HANDLER(onDoubleTap, DoubleTap);
    RT_HANDLER(onGlobalPress, GlobalPress);
    RT_HANDLER(onGlobalRelease, GlobalRelease);
    RT_HANDLER(onBackPress, BackPress);
    RT_HANDLER(onBackHold, BackHold);
    RT_HANDLER(onBackRelease, BackRelease);
    RT_HANDLER(onRoomStart, RoomStart);
    RT_HANDLER(onRoomEnd, RoomEnd);
    RT_HANDLER(onGameStart, GameStart);
    RT_HANDLER(onUser, User);
    RT_HANDLER(onAsync, Async);
#undef RT_HANDLER
    return m;
}

template <class T>
class KindDecl {
public:
    KindDecl(Registry& r, KindDef& def) : r_(r), def_(def) {}

    // A touch handler for contact with a kind or family, run on every frame of contact. A kind the
    // game lists as still to come leaves the entry dormant until it is registered; any other
    // unknown name stops the start.
    KindDecl& touch(std::string_view other, void (T::*fn)(Instance&)) {
        def_.touches.push_back({std::string(other), kNoKind, def_.id,
                                [fn](Instance& self, Instance& o) { (static_cast<T&>(self).*fn)(o); }});
        return *this;
    }
    template <class F>
    KindDecl& touchFn(std::string_view other, F&& f) {
        def_.touches.push_back(
            {std::string(other), kNoKind, def_.id,
             [f = std::forward<F>(f)](Instance& self, Instance& o) { f(static_cast<T&>(self), o); }});
        return *this;
    }
    // Collide with a kind without any handler (an empty handler, as far as the physics is concerned).
    KindDecl& collideWith(std::string_view other) {
        def_.touches.push_back({std::string(other), kNoKind, def_.id, {}});
        return *this;
    }
    template <class M>
    KindDecl& field(std::string name, M T::*member) {
        FieldEntry e;
        e.name = std::move(name);
        e.set = [member](Instance& i, const Value& v) {
            auto& f = static_cast<T&>(i).*member;
            if constexpr (std::is_same_v<M, std::string>)
                f = v.isText() ? v.text() : std::string();
            else if constexpr (std::is_same_v<M, bool>)
                f = v.number() != 0;
            else
                f = static_cast<M>(v.number());
        };
        e.get = [member](const Instance& i) -> Value {
            const auto& f = static_cast<const T&>(i).*member;
            if constexpr (std::is_same_v<M, std::string>)
                return Value(f);
            else
                return Value(static_cast<double>(f));
        };
        def_.fields.push_back(std::move(e));
        return *this;
    }
    // Kind data given in code, for fixture kinds that have no entry in assets/kinds.json.
    KindDecl& data(KindData d) {
        def_.codeData = std::move(d);
        def_.data = *def_.codeData;
        return *this;
    }
    KindDecl& body(BodyDef b, std::optional<MaskShape> mask = std::nullopt) {
        KindData d = def_.codeData.value_or(KindData{});
        d.hasBody = true;
        d.body = b;
        if (mask) d.hasMask = true, d.mask = *mask;
        return data(d);
    }
    KindDecl& mask(MaskShape m) {
        KindData d = def_.codeData.value_or(KindData{});
        d.hasMask = true;
        d.mask = m;
        return data(d);
    }
    KindDecl& depth(int depth) {
        KindData d = def_.codeData.value_or(KindData{});
        d.depth = depth;
        return data(d);
    }
    KindDef& def() { return def_; }

private:
    Registry& r_;
    KindDef& def_;
};

template <class T, class... Args>
KindDecl<T> Registry::kind(std::string_view name, std::string_view family, Args... args) {
    static_assert(std::is_base_of_v<Instance, T>);
    KindDef& d = add(std::string(name), std::string(family), false);
    d.make = [args...]() -> std::unique_ptr<Instance> { return std::make_unique<T>(args...); };
    d.handlers = handlerMaskOf<T>();
    KindDecl<T> decl(*this, d);
    return decl;
}

template <class T>
KindDecl<T> Registry::family(std::string_view name, std::string_view parent) {
    static_assert(std::is_base_of_v<Instance, T>);
    KindDef& d = add(std::string(name), std::string(parent), true);
    if constexpr (std::is_default_constructible_v<T>)
        d.make = []() -> std::unique_ptr<Instance> { return std::make_unique<T>(); };
    d.handlers = handlerMaskOf<T>();
    KindDecl<T> decl(*this, d);
    return decl;
}

}  // namespace rt

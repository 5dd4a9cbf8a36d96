#pragma once
// Stand-ins for kinds the game names but does not register: the portals, creatures, bombs, dialogs
// and the rest that a test needs in its room. A stand-in is registered only while the registry has no
// kind of that name, so a test meets the real kind wherever the game registers one. It does nothing
// itself: a test places it, moves it or reads it, and the kinds under test react.
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/runtime/game.hpp"

namespace test {

// The plain stand-in. `alive` is there for the readers that test it (the snake's head).
struct StandIn : rt::Instance {
    double alive = 1;
};

// What a stand-in brings besides its name. Whatever is left unset comes from the kind's entry in
// assets/kinds.json, if it has one, or the defaults.
struct StandInShape {
    std::string_view family = {};                      // a family it belongs to, registered before it
    std::optional<rt::MaskShape> mask = std::nullopt;  // rt::MaskShape{}: a 32 x 32 box around the origin
    std::optional<rt::BodyDef> body = std::nullopt;    // outlined by the mask when one is given
    bool persistent = false;
};

// Registers a stand-in of class T under `name` unless a kind of that name exists; the declaration
// comes back for touch entries and fields of the test's own, or nothing when the name was taken.
template <class T = StandIn>
std::optional<rt::KindDecl<T>> standIn(rt::Registry& r, std::string_view name,
                                       const StandInShape& shape = {}) {
    if (r.find(name) != rt::kNoKind) return std::nullopt;
    auto k = r.kind<T>(name, shape.family);
    if (shape.persistent) {
        rt::KindData d;
        d.persistent = true;
        k.data(d);
    }
    if (shape.mask) k.mask(*shape.mask);
    if (shape.body) k.body(*shape.body, shape.mask);
    if constexpr (std::is_base_of_v<StandIn, T>) k.field("alive", static_cast<double T::*>(&StandIn::alive));
    return k;
}

// A family for stand-ins to join, unless the game registers one of that name.
inline void standInFamily(rt::Registry& r, std::string_view name) {
    if (r.find(name) == rt::kNoKind) r.family<rt::Instance>(name);
}

// A fixed body, a sensor unless asked otherwise: what a body reacts to by touch without bouncing off.
inline rt::BodyDef fixedBody(bool sensor = true) {
    rt::BodyDef b;
    b.type = rt::BodyType::Static;
    b.sensor = sensor;
    return b;
}

// A body that moves and is moved: density 0.5, friction 0.3.
inline rt::BodyDef looseBody(bool sensor = false) {
    rt::BodyDef b;
    b.type = rt::BodyType::Dynamic;
    b.density = 0.5;
    b.friction = 0.3;
    b.sensor = sensor;
    return b;
}

}  // namespace test

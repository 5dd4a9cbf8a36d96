#pragma once
// Kinds that a later part of the game builds: code names them freely; until they are registered,
// creating one does nothing and a test for one finds nothing.
#include <string_view>

#include "platform/runtime/game.hpp"

namespace game {

// Whether a kind is registered and can be created.
inline bool built(std::string_view kind) {
    const rt::Registry& r = rt::game().kinds();
    rt::KindId k = r.find(kind);
    return k != rt::kNoKind && static_cast<bool>(r.get(k).make);
}

// Creates the kind when it exists in this build; otherwise nothing happens.
inline rt::Instance* createIfBuilt(std::string_view kind, double x, double y) {
    if (!built(kind)) return nullptr;
    return &rt::create(kind, x, y);
}

}  // namespace game

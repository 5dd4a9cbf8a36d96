#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The structures and mechanisms. Registered after level play, whose families they name.
void registerMechanisms(rt::Registry& r);

}  // namespace game

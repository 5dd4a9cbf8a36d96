#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The hazards: bombs and the explosion broadcast, fire and freezing. Registered after level play
// and the mechanisms, whose families they name.
void registerHazards(rt::Registry& r);

}  // namespace game

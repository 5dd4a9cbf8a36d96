#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The effects' own kinds. The slots and presets themselves are services (common/services.hpp).
void registerEffects(rt::Registry& r);

}  // namespace game

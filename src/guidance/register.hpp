#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// The player guidance: hint banners, the bonus legend, the story and the tutorial chain. Registered
// after level play and the screens, whose kinds it names.
void registerGuidance(rt::Registry& r);

}  // namespace game

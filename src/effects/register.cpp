#include "effects/register.hpp"

namespace game {

void registerEffects(rt::Registry&) {}
void registerEffectsRoomScripts(rt::Game&) {}

}  // namespace game

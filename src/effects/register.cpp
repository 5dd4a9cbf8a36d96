/*
 * Forwards the registry to registerEffectsDevKinds and registers nothing itself.
 */
#include "effects/register.hpp"

#include "effects/dev_kinds.hpp"

namespace game {

void registerEffects(rt::Registry& r) {
    registerEffectsDevKinds(r);
}

}  // namespace game

/*
 * Hands one registry to the bomb registration, then to the fire registration.
 */
#include "hazards/register.hpp"

#include "hazards/bombs.hpp"
#include "hazards/fire.hpp"

namespace game {

void registerHazards(rt::Registry& r) {
    registerBombs(r);
    registerFire(r);
}

}  // namespace game

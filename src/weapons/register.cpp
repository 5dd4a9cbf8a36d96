/*
 * Passes one registry to the cannon, shot and laser registration functions in turn.
 */
#include "weapons/register.hpp"

#include "weapons/cannon.hpp"
#include "weapons/laser.hpp"
#include "weapons/shots.hpp"

namespace game {

void registerWeapons(rt::Registry& r) {
    registerCannon(r);
    registerShots(r);
    registerLaser(r);
}

}  // namespace game

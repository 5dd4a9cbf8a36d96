/*
 * Registers the electric kinds by calling three registrars in turn: battery, magnets, machines.
 */
#include "electric/register.hpp"

#include "electric/battery.hpp"
#include "electric/machines.hpp"
#include "electric/magnets.hpp"

namespace game {

void registerElectric(rt::Registry& r) {
    registerBattery(r);
    registerMagnets(r);
    registerMachines(r);
}

}  // namespace game

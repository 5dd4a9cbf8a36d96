#include "mechanisms/register.hpp"

#include "mechanisms/blower_eye.hpp"
#include "mechanisms/gates.hpp"
#include "mechanisms/switches.hpp"
#include "mechanisms/walls.hpp"

namespace game {

void registerMechanisms(rt::Registry& r) {
    registerWalls(r);
    registerSwitches(r);
    registerGates(r);
    registerBlowerEye(r);
}

void registerMechanismsRoomStartCode(rt::Game&) {}

}  // namespace game

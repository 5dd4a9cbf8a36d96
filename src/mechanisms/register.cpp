#include "mechanisms/register.hpp"

#include "mechanisms/blower_eye.hpp"
#include "mechanisms/crane.hpp"
#include "mechanisms/gates.hpp"
#include "mechanisms/gear_lift.hpp"
#include "mechanisms/switches.hpp"
#include "mechanisms/walls.hpp"

namespace game {

void registerMechanisms(rt::Registry& r) {
    registerWalls(r);
    registerSwitches(r);
    registerGates(r);
    registerBlowerEye(r);
    registerCrane(r);
    registerGearLifts(r);
}

void registerMechanismsRoomStartCode(rt::Game&) {}

}  // namespace game

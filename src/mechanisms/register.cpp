/*
 * Passes one registry through the register functions of the separate mechanisms, so that their
 * kinds, families and touch handlers become known to the runtime.
 */
#include "mechanisms/register.hpp"

#include "mechanisms/blower_eye.hpp"
#include "mechanisms/crane.hpp"
#include "mechanisms/curtains.hpp"
#include "mechanisms/gates.hpp"
#include "mechanisms/gear_lift.hpp"
#include "mechanisms/hinged.hpp"
#include "mechanisms/leeches.hpp"
#include "mechanisms/loose_pieces.hpp"
#include "mechanisms/morphing.hpp"
#include "mechanisms/movable_walls.hpp"
#include "mechanisms/scales.hpp"
#include "mechanisms/switches.hpp"
#include "mechanisms/teleporter.hpp"
#include "mechanisms/walls.hpp"

namespace game {

// A new mechanism needs its header included above and its own call in this list; without the call
// none of its kinds are registered.
void registerMechanisms(rt::Registry& r) {
    registerWalls(r);
    registerMorphing(r);
    registerLoosePieces(r);
    registerTeleporter(r);
    registerMovableWalls(r);
    registerHinged(r);
    registerScales(r);
    registerLeeches(r);
    registerCurtains(r);
    registerSwitches(r);
    registerGates(r);
    registerBlowerEye(r);
    registerCrane(r);
    registerGearLifts(r);
}

}  // namespace game

/*
 * Passes one registry through the register functions of the five bonus-mode modules in a fixed
 * order, so callers need only registerModes.
 */
#include "modes/register.hpp"

#include "modes/bugs_defence.hpp"
#include "modes/cannon_arena.hpp"
#include "modes/gravity_chamber.hpp"
#include "modes/mode_controller.hpp"
#include "modes/random_board.hpp"

namespace game {

void registerModes(rt::Registry& r) {
    registerRandomBoard(r);
    registerModeControllers(r);
    registerGravityChamber(r);
    registerCannonArena(r);
    registerBugsDefence(r);
}

}  // namespace game

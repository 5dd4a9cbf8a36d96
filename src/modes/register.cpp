#include "modes/register.hpp"

#include "modes/gravity_chamber.hpp"
#include "modes/mode_controller.hpp"
#include "modes/random_board.hpp"

namespace game {

void registerModes(rt::Registry& r) {
    registerRandomBoard(r);
    registerModeControllers(r);
    registerGravityChamber(r);
}

}  // namespace game

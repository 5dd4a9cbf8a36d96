/*
 * Passes one registry through the registration functions of the play modules in a fixed order,
 * from the shapes to the infected, so their kinds end up together. The room start function does
 * nothing.
 */
#include "play/register.hpp"

#include "play/bases.hpp"
#include "play/bonuses.hpp"
#include "play/control.hpp"
#include "play/hud.hpp"
#include "play/infected.hpp"
#include "play/mascots.hpp"
#include "play/popups.hpp"
#include "play/power.hpp"
#include "play/score_board.hpp"
#include "play/shake.hpp"
#include "play/shapes.hpp"

namespace game {

void registerPlay(rt::Registry& r) {
    registerShapes(r);
    registerBases(r);
    registerPopUps(r);
    registerPower(r);
    registerControl(r);
    registerShake(r);
    registerScoreBoard(r);
    registerHud(r);
    registerMascots(r);
    registerBonuses(r);
    registerInfected(r);
}

void registerPlayRoomStartCode(rt::Game&) {}

}  // namespace game

/*
 * Hands one registry through the folders in a fixed order, the kind names first and then each
 * folder's own kinds. Room start code is attached by a separate call that takes the game itself,
 * play before screens.
 */
#include "app/register.hpp"

#include "common/fixture_kinds.hpp"
#include "common/kinds.hpp"
#include "creatures/register.hpp"
#include "effects/register.hpp"
#include "electric/register.hpp"
#include "hazards/register.hpp"
#include "mechanisms/register.hpp"
#include "modes/register.hpp"
#include "play/register.hpp"
#include "screens/register.hpp"
#include "shop/register.hpp"
#include "weapons/register.hpp"

namespace game {

void registerKinds(rt::Registry& r) {
    kind::nameAll(r);
    registerFixtureKinds(r);
    registerEffects(r);
    registerPlay(r);
    registerMechanisms(r);
    registerHazards(r);
    registerModes(r);
    registerWeapons(r);
    registerCreatures(r);
    registerElectric(r);
    registerScreens(r);
    registerShop(r);
}

void registerRoomStartCode(rt::Game& g) {
    registerPlayRoomStartCode(g);
    registerScreensRoomStartCode(g);
}

}  // namespace game

/*
 * Wires the folders in two passes: kinds go into the registry, starting with the names, and room
 * scripts go into the game. Menus follow the other screens in both, and the shop comes last.
 */
#include "common/register.hpp"

#include "common/fixture_kinds.hpp"
#include "common/kinds.hpp"
#include "effects/register.hpp"
#include "hazards/register.hpp"
#include "mechanisms/register.hpp"
#include "play/register.hpp"
#include "screens/menus_register.hpp"
#include "screens/register.hpp"
#include "shop/register.hpp"

namespace game {

void registerKinds(rt::Registry& r) {
    kind::nameAll(r);
    registerFixtureKinds(r);
    registerEffects(r);
    registerPlay(r);
    registerMechanisms(r);
    registerHazards(r);
    registerScreens(r);
    registerScreenMenus(r);
    registerShop(r);
}

// Fixtures and hazards take part only in the kinds pass.
void registerRoomScripts(rt::Game& g) {
    registerEffectsRoomScripts(g);
    registerPlayRoomScripts(g);
    registerMechanismsRoomScripts(g);
    registerScreensRoomScripts(g);
    registerScreenMenusRoomScripts(g);
    registerShopRoomScripts(g);
}

}  // namespace game

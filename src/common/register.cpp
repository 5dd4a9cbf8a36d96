#include "common/register.hpp"

#include "common/fixture_kinds.hpp"
#include "common/kinds.hpp"
#include "effects/register.hpp"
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
    registerScreens(r);
    registerScreenMenus(r);
    registerShop(r);
}

void registerRoomStartCode(rt::Game& g) {
    registerEffectsRoomStartCode(g);
    registerPlayRoomStartCode(g);
    registerMechanismsRoomStartCode(g);
    registerScreensRoomStartCode(g);
    registerScreenMenusRoomStartCode(g);
    registerShopRoomStartCode(g);
}

}  // namespace game

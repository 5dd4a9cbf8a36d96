/*
 * Gathers the shop's registration functions behind one call, so that a single registry receives
 * the kinds of its ads, tools, dialogs, items and trophies.
 */
#include "shop/register.hpp"

#include "shop/achievements.hpp"
#include "shop/ads_survey.hpp"
#include "shop/crusher.hpp"
#include "shop/purchase.hpp"
#include "shop/shop_room.hpp"
#include "shop/trophies.hpp"
#include "shop/wallet.hpp"

namespace game {

void registerShop(rt::Registry& r) {
    registerAchievements(r);
    registerAdsAndSurveys(r);
    registerWallet(r);
    registerTools(r);
    registerPurchases(r);
    registerShopRoom(r);
    registerTrophies(r);
}

}  // namespace game

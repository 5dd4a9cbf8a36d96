#include "shop/register.hpp"

#include "shop/achievements.hpp"

namespace game {

void registerShop(rt::Registry& r) {
    registerAchievements(r);
}

}  // namespace game

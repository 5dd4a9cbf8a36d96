/*
 * Passes the registry on to the emitters' registration, which covers the switch too.
 */
#include "liquids/register.hpp"

#include "liquids/liquids.hpp"

namespace game {

void registerLiquids(rt::Registry& r) {
    registerEmitters(r);
}

}  // namespace game

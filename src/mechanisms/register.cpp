#include "mechanisms/register.hpp"

#include "mechanisms/walls.hpp"

namespace game {

void registerMechanisms(rt::Registry& r) {
    registerWalls(r);
}

}  // namespace game

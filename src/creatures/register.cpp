#include "creatures/register.hpp"

#include "creatures/bugs.hpp"
#include "creatures/jellyfish.hpp"
#include "creatures/plants.hpp"
#include "creatures/snakes.hpp"

namespace game {

void registerCreatures(rt::Registry& r) {
    registerBugs(r);  // the creature-part family first: the snakes and the predator join it
    registerSnakes(r);
    registerPlants(r);
    registerJellyfish(r);
}

}  // namespace game

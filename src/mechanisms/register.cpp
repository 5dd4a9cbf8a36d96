#include "mechanisms/register.hpp"

#include "mechanisms/hinged.hpp"
#include "mechanisms/leeches.hpp"
#include "mechanisms/loose_pieces.hpp"
#include "mechanisms/morphing.hpp"
#include "mechanisms/movable_walls.hpp"
#include "mechanisms/scales.hpp"
#include "mechanisms/teleporter.hpp"
#include "mechanisms/walls.hpp"

namespace game {

void registerMechanisms(rt::Registry& r) {
    registerWalls(r);
    registerMorphing(r);
    registerLoosePieces(r);
    registerTeleporter(r);
    registerMovableWalls(r);
    registerHinged(r);
    registerScales(r);
    registerLeeches(r);
}

}  // namespace game

#include "mechanisms/register.hpp"

#include "mechanisms/loose_pieces.hpp"
#include "mechanisms/morphing.hpp"
#include "mechanisms/teleporter.hpp"
#include "mechanisms/walls.hpp"

namespace game {

void registerMechanisms(rt::Registry& r) {
    registerWalls(r);
    registerMorphing(r);
    registerLoosePieces(r);
    registerTeleporter(r);
}

}  // namespace game

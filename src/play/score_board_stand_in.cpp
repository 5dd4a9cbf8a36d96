// STAND-IN for the score board: see score_board_stand_in.hpp.
#include "play/score_board_stand_in.hpp"

namespace game {

void registerScoreBoardStandIn(rt::Registry& r) {
    if (r.find("point_counter") == rt::kNoKind) r.kind<PointCounterStandIn>("point_counter");
    if (r.find("point_counter_effects") == rt::kNoKind)
        r.kind<PointCounterEffectsStandIn>("point_counter_effects");
}

}  // namespace game

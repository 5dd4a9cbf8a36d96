/*
 * Turns both kind lists into name texts, in the slots' order.
 */
#include "common/kinds.hpp"

namespace game::kind {

void nameAll(rt::Registry& r) {
#define GAME_KIND_TEXT(n) #n,
    r.nameKinds({GAME_KINDS(GAME_KIND_TEXT)}, {GAME_KINDS_TO_COME(GAME_KIND_TEXT)});
#undef GAME_KIND_TEXT
}

}  // namespace game::kind

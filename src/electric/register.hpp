#pragma once
#include "platform/runtime/game.hpp"

namespace game {

// Electricity and magnets: the battery, accumulator, electric machines and bulb; the fixed magnet
// and the magnet snake; the electron, magnetron and gravitron. Registered after the mechanisms and
// hazards, whose families and kinds they name.
void registerElectric(rt::Registry& r);

}  // namespace game

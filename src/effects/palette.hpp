#pragma once
// The effects name colours through the game's one list.
#include "common/colours.hpp"

namespace game::effects {
namespace palette = game::colours;
}  // namespace game::effects

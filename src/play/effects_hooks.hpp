#pragma once
// The particle effects that level play asks for, by the names of the effect slots and presets.
// Level play only says when and on which instance; the effects decide what each looks like.
#include "effects/presets.hpp"

namespace game::fx {

using game::part_end;
using game::part_end_2;
using game::part_start;
using game::part_start_2;

using game::part_arch;
using game::part_flying_squares;
using game::part_map_number;
using game::part_tap;

using game::part_bonus_1;
using game::part_bonus_10;
using game::part_bonus_2;
using game::part_bonus_5;
using game::part_bonus_builder;
using game::part_bonus_combo;
using game::part_bonus_galaxy;
using game::part_bonus_stinky;

using game::part_big_square;
using game::part_big_square_end;
using game::part_circle;
using game::part_circle_big;
using game::part_circle_big_end;
using game::part_circle_end;
using game::part_circle_green;
using game::part_circle_mad;
using game::part_circle_mad_end;
using game::part_diamond;
using game::part_diamond_end;
using game::part_square;
using game::part_square_end;
using game::part_triangle;
using game::part_triangle_big;
using game::part_triangle_big_end;
using game::part_triangle_end;

// A preset as a value, for the tables of bases and pop-ups (nullptr: none).
using Preset = void (*)(rt::Instance&);

}  // namespace game::fx

#pragma once
// The particle effects and the bolt drawing that the intro, the menus, the pause panel, the end screen
// and the map decorations ask for, by the names of the effect slots and presets. These screens only
// say when and on which instance; the effects decide what each looks like.
#include "effects/drawing.hpp"
#include "effects/presets.hpp"

namespace game::menus_fx {

// The instance's two effect slots.
using game::part_end;
using game::part_end_2;
using game::part_start;
using game::part_start_2;

// Motes over the whole screen: the pause panel, the studio intro, the end screen.
using game::part_intro;
using game::part_map_end;
using game::part_menu;

// The map decorations while their button is marked.
using game::part_big_fire;
using game::part_blue_fire;
using game::part_electron;
using game::part_eye;
using game::part_gravitron;
using game::part_little_fire;
using game::part_portal_in;

// One jagged bolt in the draw colour in force (the electron decoration throws two at its button).
using game::draw_lightning;

}  // namespace game::menus_fx

#pragma once
// The particle effects and the bolt drawing that the intro, the menus, the pause panel, the end screen
// and the map decorations ask for, by the names of the effect slots and presets. These screens only
// say when and on which instance; the effects part of the game decides what each looks like. Until
// it is wired in here, these do nothing, so the screens run the same with or without it.
#include "platform/runtime/instance.hpp"

namespace game::menus_fx {

// The instance's two effect slots.
inline void part_start(rt::Instance&) {}
inline void part_start_2(rt::Instance&) {}
inline void part_end(rt::Instance&) {}
inline void part_end_2(rt::Instance&) {}

// Motes over the whole screen: the pause panel, the studio intro, the end screen.
inline void part_menu(rt::Instance&) {}
inline void part_intro(rt::Instance&) {}
inline void part_map_end(rt::Instance&) {}

// The map decorations while their button is marked.
inline void part_big_fire(rt::Instance&, double, double) {}
inline void part_little_fire(rt::Instance&, double, double) {}
inline void part_blue_fire(rt::Instance&, double, double) {}
inline void part_portal_in(rt::Instance&) {}
inline void part_eye(rt::Instance&) {}
inline void part_electron(rt::Instance&) {}
inline void part_gravitron(rt::Instance&) {}

// One jagged bolt in the draw colour in force (the electron decoration throws two at its button).
inline void draw_lightning(double, double, double, double, double, double, double, double) {}

}  // namespace game::menus_fx

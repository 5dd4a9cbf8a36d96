#pragma once
// The particle effects that level play asks for, by the names of the effect slots and presets.
// Level play only says when and on which instance; the effects part of the game decides what each
// looks like. Until it is wired in, these do nothing, so play runs the same with or without it.
#include "platform/runtime/instance.hpp"

namespace game::fx {

// The instance's two effect slots.
inline void part_start(rt::Instance&) {}
inline void part_start_2(rt::Instance&) {}
inline void part_end(rt::Instance&) {}
inline void part_end_2(rt::Instance&) {}

// The pointer's tap burst.
inline void part_tap(rt::Instance&) {}

// Score pop-ups.
inline void part_bonus_1(rt::Instance&) {}
inline void part_bonus_2(rt::Instance&) {}
inline void part_bonus_5(rt::Instance&) {}
inline void part_bonus_10(rt::Instance&) {}
inline void part_bonus_combo(rt::Instance&) {}
inline void part_bonus_galaxy(rt::Instance&) {}
inline void part_bonus_stinky(rt::Instance&) {}
inline void part_bonus_builder(rt::Instance&) {}

// Goals and last-shape bonuses at the bases.
inline void part_square(rt::Instance&) {}
inline void part_square_end(rt::Instance&) {}
inline void part_triangle(rt::Instance&) {}
inline void part_triangle_end(rt::Instance&) {}
inline void part_circle(rt::Instance&) {}
inline void part_circle_end(rt::Instance&) {}
inline void part_circle_green(rt::Instance&) {}
inline void part_circle_mad(rt::Instance&) {}
inline void part_circle_mad_end(rt::Instance&) {}
inline void part_diamond(rt::Instance&) {}
inline void part_diamond_end(rt::Instance&) {}
inline void part_big_square(rt::Instance&) {}
inline void part_big_square_end(rt::Instance&) {}
inline void part_triangle_big(rt::Instance&) {}
inline void part_triangle_big_end(rt::Instance&) {}
inline void part_circle_big(rt::Instance&) {}
inline void part_circle_big_end(rt::Instance&) {}

// A preset as a value, for the tables of bases and pop-ups (nullptr: none).
using Preset = void (*)(rt::Instance&);

}  // namespace game::fx

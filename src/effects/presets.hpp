#pragma once
// Effect slots and particle presets, by their game names.
//
// An instance that shows particles opens its slots in its creation handler (part_start, and
// part_start_2 for the closing bursts and mascot farewells), calls presets while it lives, and
// releases its slots when it removes itself or at room end (part_end, part_end_2). Each preset
// reconfigures its slot's particle type and emits at the caller's position at the moment of the
// call, or around the point it is given. A preset on a closed slot, or a release of a closed slot,
// does nothing. To act on another instance's slot, run the call as that instance:
//     rt::with("pocisk", [](rt::Instance& i) { game::part_end(i); });
// The room's end frees every particle system, so slots left open read as closed afterwards.
#include "platform/runtime/instance.hpp"

namespace game {

// --- slots
void part_start(rt::Instance& self);
void part_start_2(rt::Instance& self);
void part_end(rt::Instance& self);
void part_end_2(rt::Instance& self);
// Open: its system, type and emitter all still exist.
bool slot1Open(const rt::Instance& self);
bool slot2Open(const rt::Instance& self);

// --- point bursts (slot 1)
void part_square(rt::Instance& self);
void part_circle(rt::Instance& self);
void part_circle_green(rt::Instance& self);
void part_circle_mad(rt::Instance& self);
void part_circle_big(rt::Instance& self);
void part_big_square(rt::Instance& self);
void part_triangle(rt::Instance& self);
void part_triangle_big(rt::Instance& self);
void part_diamond(rt::Instance& self);
void part_circle_wall(rt::Instance& self);
void part_wall(rt::Instance& self);
void part_bomb(rt::Instance& self);
void part_bomb_big(rt::Instance& self);
void part_wall_crush(rt::Instance& self, double x, double y);
void part_shop_buy(rt::Instance& self);
void part_pencil_buy(rt::Instance& self);

// --- closing bursts (slot 2)
void part_square_end(rt::Instance& self);
void part_big_square_end(rt::Instance& self);
void part_circle_end(rt::Instance& self);
void part_circle_mad_end(rt::Instance& self);
void part_circle_big_end(rt::Instance& self);
void part_triangle_end(rt::Instance& self);
void part_diamond_end(rt::Instance& self);
void part_triangle_big_end(rt::Instance& self);

// --- mascot farewells (slot 2)
void part_mascot_square_end(rt::Instance& self);
void part_mascot_circle_end(rt::Instance& self);
void part_mascot_triangle_end(rt::Instance& self);
void part_mascot_big_square_end(rt::Instance& self);
void part_mascot_mad_circle_end(rt::Instance& self);

// --- pop-up sparkles (slot 1)
void part_bonus_1(rt::Instance& self);
void part_bonus_2(rt::Instance& self);
void part_bonus_5(rt::Instance& self);
void part_bonus_10(rt::Instance& self);
void part_bonus_galaxy(rt::Instance& self);
void part_bonus_stinky(rt::Instance& self);
void part_bonus_gravity_star(rt::Instance& self);
void part_bonus_combo(rt::Instance& self);
void part_bonus_builder(rt::Instance& self);
void part_mystery(rt::Instance& self);

// --- motes over the whole screen (slot 1)
void part_menu(rt::Instance& self);
void part_intro(rt::Instance& self);
void part_tutorial_story(rt::Instance& self);
void part_map_end(rt::Instance& self);
void part_gravity(rt::Instance& self);

// --- motes around the caller (slot 1)
void part_galaxy(rt::Instance& self);
void part_freeze(rt::Instance& self);
void part_stinky(rt::Instance& self);
void part_stars(rt::Instance& self);
void part_arch(rt::Instance& self);
void part_cristal(rt::Instance& self);
void part_eye(rt::Instance& self);
void part_magnetron(rt::Instance& self);
void part_gravitron(rt::Instance& self);
void part_wtyczka(rt::Instance& self);
void part_wtyczka_ext(rt::Instance& self, double x, double y);
void part_electron(rt::Instance& self);

// --- rising fire around a point (slot 1)
void part_little_fire(rt::Instance& self, double x, double y);
void part_flame(rt::Instance& self, double x, double y);
void part_flame_thrower(rt::Instance& self, double x, double y);
void part_big_fire(rt::Instance& self, double x, double y);
void part_blue_fire(rt::Instance& self, double x, double y);

// --- trails that stay where they are born (slot 1)
void part_laser(rt::Instance& self);
void part_canon_ball(rt::Instance& self);

// --- portal swirls (slot 1)
void part_portal_out(rt::Instance& self);
void part_portal_in(rt::Instance& self);
void part_white_hole(rt::Instance& self);

// --- finger flashes (slot 1)
void part_tap(rt::Instance& self);
void part_fire_light(rt::Instance& self);

// --- presets of their own form
void part_flying_squares(rt::Instance& self);  // one particle on each slot
void part_map_number(rt::Instance& self);      // a fresh set of its own at each call (slot 1)
void part_menu_buy(rt::Instance& self);        // a stream of 50 a frame until part_end (slot 1)

}  // namespace game

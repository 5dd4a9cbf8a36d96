#pragma once
// Every kind the game names in code, each once, as a checked constant: `kind::block`. Code names a
// kind only through these, so a misspelt name does not compile; start-up binds them to the
// registered kinds and stops with one line on a name that is neither registered nor listed below as
// still to come, or one listed as to come that is registered. Kinds made in a loop under a numbered
// name (`O_L_0` .. `O_L_150`) are found by their name at run time (`rt::KindRef::named`).
#include "platform/runtime/game.hpp"

// The kinds the game registers, families included.
#define GAME_KINDS(X) \
    X(dev_loose) \
    X(dev_box) \
    X(dev_ball) \
    X(dev_wall) \
    X(dev_finger) \
    X(part_tester) \
    X(dev_effects) \
    X(mobile_parent) \
    X(dynamic_parent) \
    X(frozen_parent) \
    X(stoned_group) \
    X(block) \
    X(circle) \
    X(triangle) \
    X(block_big) \
    X(green_ball) \
    X(big_triangle) \
    X(big_ball) \
    X(speed_ball) \
    X(diamond) \
    X(block_frozen) \
    X(big_frozen) \
    X(circle_frozen) \
    X(triangle_frozen) \
    X(stoned_square) \
    X(stoned_circle) \
    X(stoned_triangle) \
    X(block_end) \
    X(triangle_end) \
    X(circle_end) \
    X(green_ball_end) \
    X(speedball_end) \
    X(diamond_end) \
    X(big_square_end) \
    X(big_triangle_end) \
    X(big_ball_end) \
    X(point_1) \
    X(point_2) \
    X(point_5) \
    X(point_10) \
    X(minus_1) \
    X(combo2x) \
    X(trinity) \
    X(galaxy10) \
    X(stinky20) \
    X(pro) \
    X(master) \
    X(god) \
    X(builder) \
    X(mouse) \
    X(pull_sign) \
    X(push_sign) \
    X(many) \
    X(single) \
    X(pull_circle) \
    X(control) \
    X(screen_shake_keeper) \
    X(point_counter) \
    X(point_counter_effects) \
    X(circle_dance) \
    X(dance_figure_1) \
    X(dance_figure_2) \
    X(dance_figure_3) \
    X(dance_figure_4) \
    X(dance_figure_5) \
    X(dance_figure_6) \
    X(dance_figure_7) \
    X(dance_figure_8) \
    X(dance_figure_9) \
    X(dance_figure_10) \
    X(dance_figure_11) \
    X(dance_figure_12) \
    X(dance_figure_13) \
    X(dance_figure_14) \
    X(dance_figure_15) \
    X(dance_figure_16) \
    X(dance_figure_17) \
    X(good_job) \
    X(reload) \
    X(random_reload) \
    X(map_number) \
    X(map_number_enter) \
    X(fade_out) \
    X(fade) \
    X(menu_maker) \
    X(power_menu) \
    X(fail) \
    X(cheat) \
    X(mascot_parent) \
    X(m_circle) \
    X(m_square) \
    X(m_triangle) \
    X(bomb_mascot) \
    X(m_giantblock) \
    X(block_mascot) \
    X(mad_circle) \
    X(m_leech) \
    X(fireball_mascot) \
    X(cristal_mascot) \
    X(warp_mascot) \
    X(huge_mascot) \
    X(m_giant_circle) \
    X(bonus_maker) \
    X(stinky) \
    X(gravity_star) \
    X(gravity_napis) \
    X(gravity_star_counter) \
    X(cristal) \
    X(suprise) \
    X(black1) \
    X(black2) \
    X(black3) \
    X(black4) \
    X(black_double1) \
    X(black_double2) \
    X(black_triple) \
    X(black_four) \
    X(stoned_base_parent) \
    X(stoned_block_base_off) \
    X(stoned_block_base_on) \
    X(circle_base_stoned_off) \
    X(circle_base_stoned_on) \
    X(triangle_base_stoned_off) \
    X(triangle_base_stoned_on) \
    X(static_parent) \
    X(map) \
    X(map_false) \
    X(map_round) \
    X(map_long) \
    X(map_big) \
    X(map_small_triangle) \
    X(map_skos) \
    X(map_brick) \
    X(map_big_brick) \
    X(map_long_brick) \
    X(map_small_triangle_brick) \
    X(map_round_brick) \
    X(map_skos_brick) \
    X(map_wasted) \
    X(map_round_wasted) \
    X(map_long_wasted) \
    X(map_big_wasted) \
    X(map_small_triangle_wasted) \
    X(map_bumper) \
    X(magic_wall) \
    X(ghostwall1) \
    X(ghostwall2) \
    X(ghost_trigger) \
    X(zbijak_trigger) \
    X(zbijak_1_parent) \
    X(zbijak_1_closed) \
    X(zbijak_1_open) \
    X(zbijak_2_closed) \
    X(zbijak_2_open) \
    X(speed_stoper) \
    X(speed_stoper_solid) \
    X(bloker_kwadrat) \
    X(bloker_kolo) \
    X(bloker_triojkat) \
    X(match_parent) \
    X(match_1) \
    X(match_2) \
    X(match_3) \
    X(match_wall_1) \
    X(match_wall_2) \
    X(match_wall_3) \
    X(przycisk) \
    X(zastawka) \
    X(zastawka_y) \
    X(zastawka_stoper) \
    X(zastawka_stoper_2) \
    X(wiatrak) \
    X(eye) \
    X(dzwig_control) \
    X(wieza_podstawa) \
    X(dzwig_wieza1) \
    X(dzwig_wieza2) \
    X(dzwig_wieza3) \
    X(dzwig_ramie_1) \
    X(dzwig_move_right) \
    X(dzwig_move_left) \
    X(dzwig_move_up) \
    X(dzwig_move_down) \
    X(dzwig_lapacz) \
    X(dzwigar) \
    X(wypadnia) \
    X(zebatka) \
    X(wypadnia_zebatka) \
    X(kwadrat) \
    X(podnosnik) \
    X(wypadnia_podnosnik) \
    X(podnosnik_przeszkoda) \
    X(dzwigar_przeszkoda) \
    X(slider_test) \
    X(bela) \
    X(fx_button) \
    X(menu_music) \
    X(map_get) \
    X(level_parent) \
    X(mouse_view) \
    X(view_control) \
    X(prv) \
    X(prv_menu) \
    X(chapter_1kartka) \
    X(chapter_2_kartka) \
    X(chapter_3_kartka) \
    X(chapter_4_kartka) \
    X(chapter_5_kartka) \
    X(cannon_arena_card) \
    X(random_playground_card) \
    X(bugs_defence_card) \
    X(gravity_chamber_card) \
    X(nxt_2) \
    X(nxt_3) \
    X(nxt_4) \
    X(chapter_fade_out) \
    X(chapter) \
    X(chapter_1) \
    X(chapter_one_2) \
    X(studio_napis) \
    X(intro_controller) \
    X(play_button) \
    X(trophy_room_button) \
    X(options_button) \
    X(shop_napis) \
    X(bonus_button) \
    X(main_menu_controller) \
    X(menu_square) \
    X(menu_tirangle) \
    X(menu_circle) \
    X(game_options) \
    X(podkresl1) \
    X(continue_button) \
    X(reset) \
    X(menu_button) \
    X(exit_button) \
    X(level_choose_button) \
    X(help_button) \
    X(arrow) \
    X(end_game1) \
    X(end_game3) \
    X(prev_room_arrow) \
    X(next_room_arrow) \
    X(high_score) \
    X(all_score) \
    X(level_0) \
    X(level_1_5) \
    X(level_6_10) \
    X(level_8) \
    X(level_11_12) \
    X(level_12) \
    X(level_14_16) \
    X(level_17_18) \
    X(level_17) \
    X(level_19_25) \
    X(level_20_26) \
    X(map_28) \
    X(level_30_32) \
    X(infected) \
    X(level_33) \
    X(level_33_37) \
    X(level_36) \
    X(level_38) \
    X(level_39_43) \
    X(level_44_47) \
    X(level_48_52) \
    X(level_48_napis) \
    X(level_53_54) \
    X(map_54_napis) \
    X(map_54) \
    X(map_56) \
    X(map_56_napis) \
    X(map_57) \
    X(map_59) \
    X(level_60_63) \
    X(level_64) \
    X(level_65) \
    X(level_66_69) \
    X(level_66) \
    X(level_68) \
    X(level_69) \
    X(levell_70_73) \
    X(level_70_napis) \
    X(level_74_77) \
    X(level_74_napis) \
    X(level_77) \
    X(level_78) \
    X(level_82) \
    X(level_83_86) \
    X(level_83_napis) \
    X(level_85) \
    X(level_87) \
    X(level_88_91) \
    X(level_92_95) \
    X(level_92_napis) \
    X(level_95) \
    X(level_96_99) \
    X(level_99) \
    X(level_100_106) \
    X(level_100_napis) \
    X(level_107_112) \
    X(level_107_napis) \
    X(level_113_118) \
    X(level_119_120) \
    X(level_119_napis) \
    X(level_120_123) \
    X(level_124) \
    X(level_125_130) \
    X(level_131_135) \
    X(level_133) \
    X(level_136_140) \
    X(level_141_145) \
    X(level_146_149) \
    X(level_150) \
    X(ach_point_man) \
    X(ach_pointer_man) \
    X(ach_pointest_man) \
    X(ach_galaxy) \
    X(ach_combo) \
    X(ach_tap_tap_tap) \
    X(ach_master_of_time) \
    X(ach_U_stinky) \
    X(ach_builder) \
    X(achievement) \
    X(ini_ads) \

// Kinds that code names but that no folder registers yet. Until one is registered, a query for it
// finds nothing, `createIfBuilt` skips it and a touch entry for it waits. When a kind is built, its
// name moves up into GAME_KINDS.
#define GAME_KINDS_TO_COME(X) \
    X(banner_ads) \
    X(blocks_parent) \
    X(blue_flame) \
    X(bomb) \
    X(bomb_bam) \
    X(bomb_complete) \
    X(bomb_green) \
    X(bomb_parent) \
    X(bomb_red) \
    X(brick) \
    X(buy_bugs_defence) \
    X(buy_cannon_arena) \
    X(buy_chapter2) \
    X(buy_chapter3) \
    X(buy_chapter4) \
    X(buy_chapter5) \
    X(buy_gravity_chamber) \
    X(buy_next) \
    X(buy_random_playground) \
    X(elektro_machine) \
    X(fire) \
    X(fire_flame) \
    X(flame_thrower) \
    X(help_stoper) \
    X(laser_target) \
    X(magnetron) \
    X(maszynki_parent) \
    X(mlotek2) \
    X(mobile_static_parent) \
    X(mouse_target) \
    X(next_level_buy) \
    X(pencil_number_menu) \
    X(pocisk) \
    X(portal1) \
    X(portal2) \
    X(predator) \
    X(push_head) \
    X(red_bug) \
    X(red_bug_frozen) \
    X(snake_collision) \
    X(snake_head) \
    X(solid_square) \
    X(solid_square_solid) \
    X(stone_machine) \
    X(story_unfade) \
    X(survey_control) \
    X(survey_unlock) \
    X(survey_unlock_special) \
    X(tut_builder) \
    X(tut_crystal) \
    X(tut_galaxy) \
    X(tut_grav_star) \
    X(tut_stinky) \
    X(tut_suprise_box) \
    X(wall_crusher_buy) \
    X(wall_crusher_menu) \
    X(wegiel_fire) \
    X(white1) \
    X(whitehole) \
    X(wtyczka1) \
    X(wtyczka2) \

namespace game::kind {

namespace detail {
enum Slot : int {
#define GAME_KIND_SLOT(n) slot_##n,
    GAME_KINDS(GAME_KIND_SLOT) GAME_KINDS_TO_COME(GAME_KIND_SLOT)
#undef GAME_KIND_SLOT
};
}  // namespace detail

#define GAME_KIND_NAME(n) inline constexpr rt::KindName n{#n, detail::slot_##n};
GAME_KINDS(GAME_KIND_NAME)
GAME_KINDS_TO_COME(GAME_KIND_NAME)
#undef GAME_KIND_NAME

// Hands both lists to the registry, which binds them when it is finalised.
void nameAll(rt::Registry& r);

}  // namespace game::kind

namespace game {

// Whether a kind is registered and can be created (a kind still to come is not).
inline bool built(rt::KindRef kind) {
    if (kind.id == rt::kNoKind) return false;
    return static_cast<bool>(rt::game().kinds().get(kind.id).make);
}

// Creates the kind when it is registered; otherwise nothing happens and the caller goes on as if
// the room had none.
inline rt::Instance* createIfBuilt(rt::KindRef kind, double x, double y) {
    if (!built(kind)) return nullptr;
    return &rt::create(kind, x, y);
}

}  // namespace game

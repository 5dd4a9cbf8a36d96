/*
 * Expands one list of names twice, first into the struct's fields and then into the visitor that
 * reports each of them by name. A variable added to the list therefore gets its storage and its
 * report together. G() gives the running game's one instance by reference, so callers both read
 * and write through it.
 */
#pragma once
// The game-wide variables: one typed struct, so a misspelt name does not compile. Numbers start at
// 0 and texts at their own start values; each subsystem adds the names it gives a meaning to.
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

// NUM(name) for numbers (0 at game start), TEXT(name, start) for texts.
#define GAME_GLOBALS(NUM, TEXT)       \
    NUM(punkty)                       \
    NUM(can_move)                     \
    NUM(shaked)                       \
    NUM(wall_crusher_used)            \
    NUM(bang)                         \
    NUM(destroyer)                    \
    NUM(destroyer1)                   \
    NUM(destroyer2)                   \
    NUM(plugged)                      \
    NUM(plugged2)                     \
    NUM(elektro1)                     \
    NUM(elektro2)                     \
    NUM(triangle_score_bonus)         \
    NUM(block_score_bonus)            \
    NUM(circle_score_bonus)           \
    NUM(triangle_score_timer)         \
    NUM(block_score_timer)            \
    NUM(circle_score_timer)           \
    NUM(triangle_timer)               \
    NUM(block_timer)                  \
    NUM(circle_timer)                 \
    NUM(triangles)                    \
    NUM(circles)                      \
    NUM(squares)                      \
    NUM(mad_balls)                    \
    NUM(giant_square)                 \
    NUM(giant_ball)                   \
    NUM(giant_triangle)               \
    NUM(tap)                          \
    NUM(double_tap)                   \
    NUM(bonus)                        \
    NUM(mascot_tap)                   \
    NUM(galaxy)                       \
    NUM(cristal_points)               \
    NUM(mistery_box)                  \
    NUM(builder_count)                \
    NUM(gravity_star_count)           \
    NUM(stinky_count)                 \
    NUM(sekundy)                      \
    NUM(minuty)                       \
    NUM(godziny)                      \
    NUM(circle_pressed)               \
    NUM(square_pressed)               \
    NUM(triangle_pressed)             \
    NUM(giant_square_pressed)         \
    NUM(mad_circle_pressed)           \
    NUM(giant_circle_pressed)         \
    NUM(leech_pressed)                \
    NUM(fx)                           \
    NUM(level)                        \
    NUM(whole_active)                 \
    NUM(reklama)                      \
    NUM(pencils)                      \
    NUM(final_points)                 \
    NUM(playground)                   \
    NUM(cannon)                       \
    NUM(grav)                         \
    NUM(bugs)                         \
    NUM(touch)                        \
    TEXT(lock, "none")                \
    TEXT(portal, "off")               \
    TEXT(ghost_trigger_state, "none") \
    TEXT(zbijak_trigger_state, "none")

struct Globals : rt::GlobalsBase {
// NUM(tap) becomes `double tap = 0;` and TEXT(portal, "off") becomes `std::string portal =
// "off";`. Both helpers are undefined after use because visit defines them again with another
// body.
#define GAME_NUM(n) double n = 0;
#define GAME_TEXT(n, v) std::string n = v;
    GAME_GLOBALS(GAME_NUM, GAME_TEXT)
#undef GAME_NUM
#undef GAME_TEXT

    void reset() override {
        *this = Globals{};
    }
    // Calls f once per variable in list order, numbers before texts.
    void visit(const std::function<void(std::string_view, const rt::Value&)>& f) const override {
// `#n` turns the name into text, so NUM(level) becomes f("level", rt::Value(level)). A text's
// start value v is ignored here; the current value is passed.
#define GAME_NUM(n) f(#n, rt::Value(n));
#define GAME_TEXT(n, v) f(#n, rt::Value(n));
        GAME_GLOBALS(GAME_NUM, GAME_TEXT)
#undef GAME_NUM
#undef GAME_TEXT
    }
    // Declaring the copy constructor stops the language from supplying a default one, so it is
    // asked for by name; reset needs it to make the fresh struct it assigns.
    Globals() = default;
    Globals(const Globals&) = default;
    Globals& operator=(const Globals&) = default;
};

// The game-wide variables of the current game.
inline Globals& G() {
    // The cast is not checked at run time: the current game must have been given a Globals object,
    // or using the reference is undefined behaviour.
    return static_cast<Globals&>(rt::game().globals());
}

}  // namespace game

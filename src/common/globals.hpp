#pragma once
// The game-wide variables: one typed struct, so a misspelt name does not compile. Numbers start at
// 0 and texts at their own start values; each subsystem adds the names it gives a meaning to.
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

// NUM(name) for numbers (0 at game start), TEXT(name, start) for texts.
#define GAME_GLOBALS(NUM, TEXT) \
    NUM(punkty)                 \
    NUM(can_move)               \
    NUM(shaked)                 \
    NUM(fx)                     \
    NUM(level)                  \
    TEXT(lock, "none")          \
    TEXT(portal, "off")

struct Globals : rt::GlobalsBase {
#define GAME_NUM(n) double n = 0;
#define GAME_TEXT(n, v) std::string n = v;
    GAME_GLOBALS(GAME_NUM, GAME_TEXT)
#undef GAME_NUM
#undef GAME_TEXT

    void reset() override { *this = Globals{}; }
    void visit(const std::function<void(std::string_view, const rt::Value&)>& f) const override {
#define GAME_NUM(n) f(#n, rt::Value(n));
#define GAME_TEXT(n, v) f(#n, rt::Value(n));
        GAME_GLOBALS(GAME_NUM, GAME_TEXT)
#undef GAME_NUM
#undef GAME_TEXT
    }
    Globals() = default;
    Globals(const Globals&) = default;
    Globals& operator=(const Globals&) = default;
};

// The game-wide variables of the current game.
inline Globals& G() { return static_cast<Globals&>(rt::game().globals()); }

}  // namespace game

#pragma once
// What the menus, the pause panel and the screens around them share: creating kinds that may be
// absent (then nothing is created), the underline that every menu button draws before it acts, and
// the game's named colours.
#include <string>
#include <string_view>
#include <vector>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "platform/runtime/game.hpp"

namespace game::menus {

// A menu button acts this many frames after the press or release that triggers it.
inline constexpr int kActDelay = 10;
// The underline's own scale; the main menu's trophy-room and shop buttons draw it wider.
inline constexpr double kUnderlineScale = 2.3;

using game::built;
using game::createIfBuilt;
// Removes every active instance of a kind.
void destroyAll(rt::KindRef kind);

// The underline-then-act pattern: a `podkresl1` at the button's place (horizontal scale as given)
// and the button's timer 0 set to act 10 frames later. A second trigger starts the wait again.
void underline(rt::Instance& button, double xscale = kUnderlineScale);

// The pause panel closes: its effect slot is released and the panel goes; its buttons stay until
// their own rules remove them.
void closePanel();

// Whether the current room is one of the four bonus modes.
bool isModeRoom(std::string_view room);

}  // namespace game::menus

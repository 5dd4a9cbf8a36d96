#pragma once
// The game's named colours, from its own colour numbers (blue in the high byte). Every folder
// names colours through this one list.
#include "platform/util/colour.hpp"

namespace game::colours {

inline constexpr rt::Colour red = rt::Colour::fromBgr(255);
inline constexpr rt::Colour darkOrange = rt::Colour::fromBgr(33023);
inline constexpr rt::Colour orange = rt::Colour::fromBgr(4235519);
inline constexpr rt::Colour yellow = rt::Colour::fromBgr(65535);
inline constexpr rt::Colour paleYellow = rt::Colour::fromBgr(8454143);
inline constexpr rt::Colour lime = rt::Colour::fromBgr(65280);
inline constexpr rt::Colour green = rt::Colour::fromBgr(32768);
inline constexpr rt::Colour teal = rt::Colour::fromBgr(8421376);
inline constexpr rt::Colour aqua = rt::Colour::fromBgr(16776960);
inline constexpr rt::Colour azure = rt::Colour::fromBgr(12615680);
inline constexpr rt::Colour blue = rt::Colour::fromBgr(16711680);
inline constexpr rt::Colour navy = rt::Colour::fromBgr(8388608);
inline constexpr rt::Colour violet = rt::Colour::fromBgr(16711808);
inline constexpr rt::Colour purple = rt::Colour::fromBgr(8388736);
inline constexpr rt::Colour fuchsia = rt::Colour::fromBgr(16711935);
inline constexpr rt::Colour white = rt::Colour::fromBgr(16777215);
inline constexpr rt::Colour silver = rt::Colour::fromBgr(12632256);
inline constexpr rt::Colour grey = rt::Colour::fromBgr(8421504);
inline constexpr rt::Colour darkGrey = rt::Colour::fromBgr(4210752);
inline constexpr rt::Colour black = rt::Colour::fromBgr(0);
// The other names for two of them.
inline constexpr rt::Colour cyan = aqua;
inline constexpr rt::Colour magenta = fuchsia;

}  // namespace game::colours

// The same colours as the game's own numbers (blue in the high byte), for code that passes numbers.
namespace game::colour {

inline constexpr int red = 255;
inline constexpr int darkOrange = 33023;
inline constexpr int orange = 4235519;
inline constexpr int yellow = 65535;
inline constexpr int paleYellow = 8454143;
inline constexpr int lime = 65280;
inline constexpr int green = 32768;
inline constexpr int teal = 8421376;
inline constexpr int aqua = 16776960;
inline constexpr int azure = 12615680;
inline constexpr int blue = 16711680;
inline constexpr int navy = 8388608;
inline constexpr int violet = 16711808;
inline constexpr int purple = 8388736;
inline constexpr int fuchsia = 16711935;
inline constexpr int white = 16777215;
inline constexpr int silver = 12632256;
inline constexpr int grey = 8421504;
inline constexpr int darkGrey = 4210752;
inline constexpr int black = 0;

}  // namespace game::colour

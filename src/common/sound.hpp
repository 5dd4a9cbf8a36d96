#pragma once
// Sounds of the game: played once at priority 10 and only while the sound switch `fx` is 1.
#include <string_view>

#include "common/globals.hpp"

namespace game {

inline bool fxOn() {
    return G().fx == 1;
}

inline void sfx(std::string_view sound, int priority = 10) {
    if (fxOn()) rt::audio().play(sound, priority, false);
}
// The one sound that ignores the switch: its own click when it is turned off.
inline void sfxUngated(std::string_view sound, int priority = 10) {
    rt::audio().play(sound, priority, false);
}
// Starts a sound unless a voice of it already plays (paused counts as playing).
inline void sfxOnce(std::string_view sound, int priority = 10) {
    if (fxOn() && !rt::audio().isPlaying(sound)) rt::audio().play(sound, priority, false);
}

}  // namespace game

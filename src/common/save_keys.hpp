#pragma once
// Every section and key of SaveGame.sav, so a misspelt key does not compile. Numbers are stored as
// reals and read with a default of 0, except SOUNDS/FX and SOUNDS/MUSIC (1); the two texts,
// MASKOTKI/OBRAZEK and BACKGROUND/MAPS, default to "BASIC".
#include <string>

namespace game::save {

// Sections.
inline constexpr const char* Levels = "Levels";
inline constexpr const char* Chapters = "Chapters";
inline constexpr const char* POINTS = "POINTS";
inline constexpr const char* Wyniki = "Wyniki";
inline constexpr const char* Aczki = "Aczki";
inline constexpr const char* CZAS = "CZAS";
inline constexpr const char* MASKOTKI = "MASKOTKI";
inline constexpr const char* BACKGROUND = "BACKGROUND";
inline constexpr const char* SOUNDS = "SOUNDS";
inline constexpr const char* Score = "Score";

// Levels: "L2" .. "L150", 1 once level n has been entered. Level 1 has no key.
inline std::string keyL(int n) {
    return "L" + std::to_string(n);
}

// Chapters: "2" .. "5" earned or bought; the four modes open.
inline std::string keyChapter(int n) {
    return std::to_string(n);
}
inline constexpr const char* PLAYGROUND = "PLAYGROUND";
inline constexpr const char* CANNON = "CANNON";
inline constexpr const char* BUGS = "BUGS";
inline constexpr const char* GRAVITY = "GRAVITY";

// POINTS: the pencil balance, the banked points, and the mode totals (PLAYGROUND, CANNON, GRAVITY,
// BUGS as above).
inline constexpr const char* PENCILS = "PENCILS";
inline constexpr const char* FINAL = "FINAL";

// Wyniki: lifetime counters.
inline constexpr const char* w_punkty = "punkty";
inline constexpr const char* w_taps = "taps";
inline constexpr const char* w_galaxy = "galaxy";
inline constexpr const char* w_combo = "combo";
inline constexpr const char* w_stinky = "stinky";
inline constexpr const char* w_builder = "builder";

// Aczki: achievements, 1 = earned.
inline constexpr const char* PointMan = "point_man";
inline constexpr const char* PointerMan = "pointer_man";
inline constexpr const char* PointestMan = "pointest_man";
inline constexpr const char* GalaxyAch = "galaxy";
inline constexpr const char* ComboAch = "combo";
inline constexpr const char* TapTapTap = "tap_tap_tap";
inline constexpr const char* MasterOfTime = "Master of time";
inline constexpr const char* UStinky = "U_stinky";
inline constexpr const char* BuilderAch = "builder";

// CZAS: lifetime play time.
inline constexpr const char* SEKUNDY = "SEKUNDY";
inline constexpr const char* MINUTY = "MINUTY";
inline constexpr const char* GODZINY = "GODZINY";

// MASKOTKI: the chosen skin (text) and the owned ones.
inline constexpr const char* OBRAZEK = "OBRAZEK";
inline constexpr const char* skins[] = {"BARON", "CYBER", "GIRL", "MAGIC", "ASTRO", "WILD", "GLASS"};

// BACKGROUND: the chosen background (text) and the owned ones.
inline constexpr const char* MAPS = "MAPS";
inline constexpr const char* backgrounds[] = {"TABLICA", "PAPIRUS", "KRATKA", "RYSUNEK1", "RYSUNEK2",
                                              "SERCA",   "KWIAT",   "BOISKO", "KRATA"};
inline constexpr const char* BASIC = "BASIC";

// SOUNDS: the sound switch (default 1) and the music setting nothing writes (reads 1).
inline constexpr const char* FX = "FX";
inline constexpr const char* MUSIC = "MUSIC";

// Score: a list nothing writes ("L1" .. "L54" and "Allscore").
inline constexpr const char* Allscore = "Allscore";

}  // namespace game::save

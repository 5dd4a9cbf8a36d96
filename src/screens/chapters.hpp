#pragma once
// The chapters screen: one card per chapter and per bonus mode, each locked, pulsing (for sale) or
// open as the save file says, entered by select-then-confirm; the next-map arrows on the maps that
// offer the same chapter gates; the screen's fade-in, title picture and decoration.
#include <string_view>

#include "platform/runtime/game.hpp"

namespace game {

enum class Gate { Locked, Pulsing, Open };

// Every state comes from the save keys directly, never from another card, so it does not depend on
// which card the room creates first.
Gate chapterGate(int chapter);  // 1 .. 5
Gate modeGate(int mode);        // 0 cannon arena, 1 random playground, 2 bugs defence, 3 gravity chamber
Gate arrowGate(int chapter);    // the arrow to map `chapter`, 2 .. 4

// `survey_available` of the survey controller; false while there is none.
bool surveyAvailable();

struct ChapterCard : rt::Instance {  // `chapter_1kartka`, `chapter_2_kartka` .. `chapter_5_kartka`
    explicit ChapterCard(int n) : chapter(n) {}
    int chapter;
    double unlocked = 0;  // the chapter's "Chapters" key as read at creation
    bool survey = false;
    Gate gate = Gate::Locked;
    void onCreate() override;
    void onRelease() override;
    void onDraw() override;
};

struct ModeCard : rt::Instance {  // `cannon_arena_card` .. `gravity_chamber_card`
    explicit ModeCard(int m) : mode(m) {}
    int mode;
    double unlocked = 0;  // the mode is owned
    bool survey = false;
    Gate gate = Gate::Locked;
    void onCreate() override;
    void onStep() override;  // the pulse follows its chapter's card
    void onRelease() override;
    void onDraw() override;
};

struct NextMapArrow : rt::Instance {  // `nxt_2` .. `nxt_4`
    explicit NextMapArrow(int n) : chapter(n) {}
    int chapter;
    double unlocked = 0;
    Gate gate = Gate::Locked;
    void onCreate() override;
    void onStep() override;  // keeps its place on the screen
    void onRelease() override;
};

struct ChapterFadeOut : rt::Instance {  // `chapter_fade_out`: a black veil that lifts in 20 frames
    int steps = 0;
    double veil = 1;
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

struct ChapterPicture : rt::Instance {  // `chapter`: the title, and the back key to the menu
    void onCreate() override;
    void onBackPress() override;
};

struct ChapterOne2 : rt::Instance {  // `chapter_one_2`
    void onCreate() override;
};

void registerChapters(rt::Registry& r);

}  // namespace game

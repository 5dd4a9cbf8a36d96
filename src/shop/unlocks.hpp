#pragma once
// What a chapter or mode purchase opens, shared by the purchase dialogs and the survey rewards: the
// card that offers it, its "Chapters" key and the room it enters; and the purpose a survey was
// opened for, so that its reward goes there.
#include <array>

#include "platform/runtime/game.hpp"

namespace game {

struct UnlockTarget {
    rt::KindName card, dialog, payButton;
    const char* key;    // under "Chapters"
    const char* room;   // entered once it is open
    const char* title;  // the dialog's
    bool refusalSound;  // the pay button's error sound on too few pencils
};

// Chapters 2 to 5, then the modes: random playground, cannon arena, bugs defence, gravity chamber.
inline constexpr int kModeTargetsFrom = 4;
const std::array<UnlockTarget, 8>& unlockTargets();

// The target whose card stands exactly at (x, y): among the chapters or among the modes; -1 none.
int targetAt(double x, double y, bool modes);

// Writes the target's key as 1 and enters its room.
void unlock(int target);

// What a survey was opened for: user event 2 (pencils), 3 (a chapter) or 4 (a mode) with its target;
// event 0 when the survey named no purpose.
struct SurveyPurpose {
    int event = 0;
    int target = -1;
};
// Records the purpose on the reward controller and asks it for a survey (user event 1).
void requestSurvey(SurveyPurpose p);

}  // namespace game

/*
 * Holds the table linking each chapter or mode to its card, save key and room, and carries out the
 * opening of one. The table index is the common currency: targetAt finds it, a SurveyPurpose can
 * carry it, and unlock acts on it.
 */
#include "shop/unlocks.hpp"

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "shop/ads_survey.hpp"

namespace game {

const std::array<UnlockTarget, 8>& unlockTargets() {
    static const std::array<UnlockTarget, 8> targets{{
        {kind::chapter_2_kartka, kind::buy_chapter2, kind::buy_chapter2_guzik, "2", "room_30", "CHAPTER 2",
         false},
        {kind::chapter_3_kartka, kind::buy_chapter3, kind::buy_chapter3_guzik, "3", "room_60", "CHAPTER 3",
         false},
        {kind::chapter_4_kartka, kind::buy_chapter4, kind::buy_chapter4_guzik, "4", "room_92", "CHAPTER 4",
         false},
        {kind::chapter_5_kartka, kind::buy_chapter5, kind::buy_chapter5_guzik, "5", "room_125", "CHAPTER 5",
         false},
        {kind::random_playground_card, kind::buy_random_playground, kind::buy_playground_guzik,
         save::PLAYGROUND, "random_playground", "RANDOM PLAYGROUND", false},
        {kind::cannon_arena_card, kind::buy_cannon_arena, kind::buy_cannon_guzik, save::CANNON,
         "cannon_arena", "CANNON ARENA", false},
        {kind::bugs_defence_card, kind::buy_bugs_defence, kind::buy_bugs_guzik, save::BUGS, "bugs_defence",
         "BUGS DEFENCE", true},
        {kind::gravity_chamber_card, kind::buy_gravity_chamber, kind::buy_gravity_guzik, save::GRAVITY,
         "gravity_chamber", "GRAVITY CHAMBER", true},
    }};
    return targets;
}

// Coordinates are compared for exact equality, so pass a position copied from the card itself, not
// the point of a tap. Only the first instance of each card kind is looked at.
int targetAt(double x, double y, bool modes) {
    const auto& t = unlockTargets();
    // Chapters are indices 0 to 3 and modes 4 to 7, so reordering the table must keep that split.
    int from = modes ? kModeTargetsFrom : 0, to = modes ? static_cast<int>(t.size()) : kModeTargetsFrom;
    for (int i = from; i < to; ++i) {
        rt::Instance* card = rt::first(t[static_cast<size_t>(i)].card);
        if (card && card->x == x && card->y == y) return i;
    }
    return -1;
}

void unlock(int target) {
    // Lets the -1 of a failed targetAt be passed on: nothing is written and the room stays.
    if (target < 0 || target >= static_cast<int>(unlockTargets().size())) return;
    const UnlockTarget& t = unlockTargets()[static_cast<size_t>(target)];
    {
        auto s = rt::save().open();
        s.writeReal(save::Chapters, t.key, 1);
    }
    rt::game().goTo(t.room);
}

void requestSurvey(SurveyPurpose p) {
    rt::Instance* c = rt::first(kind::survey_control);
    if (!c) return;
    auto& control = c->as<SurveyControl>();
    // Must be stored before the event is sent, or the request would run with the previous purpose
    // still in place.
    control.purpose = p;
    rt::sendUser(control, 1);
}

}  // namespace game

#pragma once
// Score pop-ups: short-lived instances that change the score `punkty` (or the combo count `bonus`)
// once, when they are created, show their picture's animation and go at its end. The creator puts
// one where the points were earned; the pop-up does the paying. The lifetime is the picture's frame
// count divided by the animation speed, so the frame counts in assets/sprites.json are behaviour.
#include <string_view>

#include "common/services.hpp"
#include "platform/runtime/game.hpp"

namespace game {

enum class PopUpEnd {
    AnimationEnd,  // removed at the end of its animation
    Stays,         // the tap ratings: the animation repeats until the room ends
    Timer60,       // `builder`: one second, whatever its animation
};

struct PopUpRow {
    rt::KindName kind;
    double punkty = 0;  // added to the score at creation
    double bonus = 0;   // added to the combo count at creation
    double scale = 1;
    double speed = 0.5;           // picture frames per frame
    bool slot = true;             // opens an effect slot
    Preset everyFrame = nullptr;  // preset run every frame
    Preset once = nullptr;        // preset run once at creation
    const char* sound = nullptr;
    PopUpEnd end = PopUpEnd::AnimationEnd;
    bool trinity = false;  // creates a `point_5` 50 px above itself
};

struct PopUp : rt::Instance {
    explicit PopUp(const PopUpRow* r) : row(r) {}
    const PopUpRow* row;
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;
    void onAnimationEnd() override;
};

// Every pop-up kind, in one table.
const PopUpRow* popUpRows(size_t& count);
void registerPopUps(rt::Registry& r);

}  // namespace game

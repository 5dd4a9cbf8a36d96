#pragma once
// The studio intro `intro_R4`: the studio caption and the intro controller, which leaves for the
// next room in room order (the main menu) on a release on its picture or at its animation's end,
// whichever comes first, once.
#include "platform/runtime/game.hpp"

namespace game {

struct StudioNapis : rt::Instance {  // `studio_napis`
    void onCreate() override;
};

struct IntroController : rt::Instance {  // `intro_controller`
    bool left = false;                   // the room change is asked for at most once
    void onCreate() override;
    void onGameStart() override;  // loads the sound switch, so the voice can play
    void onStep() override;
    void onRelease() override;
    void onAnimationEnd() override;
    void leave();
};

void registerIntro(rt::Registry& r);

}  // namespace game

/*
 * Emits intro particles each step until a release or the end of the animation, which both lead to
 * the same exit.
 */
#include "screens/intro_screens.hpp"

#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "screens/sound_switch.hpp"

namespace game {

void StudioNapis::onCreate() {
    frameSpeed = 0.3;
}

void IntroController::onCreate() {
    partStart(*this);
    xscale = yscale = 1.5;
    frameSpeed = 0.3;
    // From here on, for the whole run, everything is drawn straight to the display.
    rt::draw().setIntermediateSurface(false);
}

void IntroController::onGameStart() {
    loadSoundSwitch();
}

void IntroController::onStep() {
    partIntro(*this);
}

void IntroController::onRelease() {
    leave();
}

void IntroController::onAnimationEnd() {
    leave();
}

// Both events can arrive before the room has changed. The flag is set first, so a second call
// neither plays another voice, nor ends the particles again, nor asks for another room.
void IntroController::leave() {
    if (left) return;
    left = true;
    sfx(rt::rng().choose({"snd_intro_voice_1", "snd_intro_voice_2"}));
    partEnd(*this);
    rt::game().gotoNext();
}

void registerIntro(rt::Registry& r) {
    r.kind<StudioNapis>(kind::studio_napis);
    r.kind<IntroController>(kind::intro_controller);
}

}  // namespace game

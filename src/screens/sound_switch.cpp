#include "screens/sound_switch.hpp"

#include <array>

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "common/sound.hpp"
#include "screens/selection.hpp"

namespace game {

namespace {
constexpr const char* kMusic = "music_menu";
constexpr std::array<std::string_view, 9> kMenuRooms = {"menu",          "level_choose",  "level_choose2",
                                                        "level_choose3", "level_choose4", "level_choose5",
                                                        "chapters",      "shop",          "trophy_room"};

double storedSwitch() {
    auto s = rt::save().open();
    return s.readReal(save::SOUNDS, save::FX, 1);
}
}  // namespace

void loadSoundSwitch() {
    G().fx = storedSwitch() == 0 ? 0 : 1;
}

bool isMenuRoom(std::string_view room) {
    for (std::string_view r : kMenuRooms)
        if (r == room) return true;
    return false;
}

bool FxButton::showsOn() const {
    return shownFrame(*this) != 1;
}

void FxButton::onCreate() {
    xscale = yscale = 1.3;
    frameSpeed = 0;
    frame = storedSwitch() == 0 ? 1 : 0;
}

void FxButton::onPress() {
    // The file is written here and the flag flipped on the release: a press that slides off the
    // switch leaves the file ahead of the flag until the switch leaves and reloads it.
    if (G().fx != 0 && G().fx != 1) return;  // not loaded yet: nothing to flip
    auto s = rt::save().open();
    s.writeReal(save::SOUNDS, save::FX, G().fx == 1 ? 0 : 1);
}

void FxButton::onRelease() {
    bool nowOn = !showsOn();
    frame = nowOn ? 0 : 1;
    G().fx = nowOn ? 1 : 0;
    if (!nowOn) sfxUngated("snd_draw_line");
}

void FxButton::onEndStep() {
    if (rt::exists(kind::continue_button) || rt::exists(kind::play_button)) return;
    destroy();
    loadSoundSwitch();
}

void MenuMusic::onCreate() {
    loadSoundSwitch();
    rt::audio().setMasterGain(0.5);
}

void MenuMusic::onStep() {
    rt::Audio& a = rt::audio();
    const std::string& room = rt::game().roomName();
    auto* sw = rt::first(kind::fx_button);
    bool on = sw && sw->as<FxButton>().showsOn();
    // A paused voice counts as playing, so turning the switch back on resumes it, never a second copy.
    if (on && room == "menu" && !a.isPlaying(kMusic)) a.play(kMusic, 10, true);
    // Outside the menu rooms the music stops whatever the switch says, so a paused copy can never
    // be resumed inside a level (stopping a paused voice is silent).
    if (!isMenuRoom(room)) a.stop(kMusic);
    if (sw && !on) a.pause(kMusic);
    if (on) a.resume(kMusic);
}

void registerSoundSwitch(rt::Registry& r) {
    r.kind<FxButton>(kind::fx_button);
    r.kind<MenuMusic>(kind::menu_music);
}

}  // namespace game

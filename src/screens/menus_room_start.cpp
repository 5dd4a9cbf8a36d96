/*
 * Ties small actions to rooms by name. The lambdas capture nothing and look up the game, the audio
 * and the globals when they run, so each start acts on the state of that moment.
 */
#include "screens/menus_room_start.hpp"

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"
#include "screens/menus_common.hpp"

namespace game {

namespace {
constexpr const char* kTutorialMusic = "music_tutorial";

// The shop and the trophy room draw their background picture at twice its size on both axes.
void doubleBackground() {
    // The picture comes from the current room's definition, so one function serves both rooms.
    rt::game().setBackground(rt::game().room().bgPicture, 2);
}
}  // namespace

void registerMenusRoomStart(rt::Game& g) {
    g.addRoomStartCode("intro_R4", [] { rt::game().randomize(); });
    g.addRoomStartCode("room_story", [] {
        if (fxOn()) rt::audio().play(kTutorialMusic, 10, true);
    });
    g.addRoomStartCode("room_tutorial", [] {
        if (fxOn()) rt::audio().stop(kTutorialMusic);
    });
    // Each mode has its own global, so starting one mode leaves the results of the other three
    // alone.
    g.addRoomStartCode("random_playground", [] { G().playground = 0; });
    g.addRoomStartCode("cannon_arena", [] { G().cannon = 0; });
    g.addRoomStartCode("gravity_chamber", [] { G().grav = 0; });
    g.addRoomStartCode("bugs_defence", [] { G().bugs = 0; });
    g.addRoomStartCode("shop", [] {
        doubleBackground();
        menus::createIfBuilt(kind::mouse_target, 100, 100);
    });
    g.addRoomStartCode("trophy_room", doubleBackground);
}

}  // namespace game

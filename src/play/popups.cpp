#include "play/popups.hpp"
#include "common/kinds.hpp"

#include "common/globals.hpp"
#include "common/sound.hpp"

namespace game {

namespace {

constexpr PopUpSpec kPopUps[] = {
    {.kind = kind::point_1, .punkty = 1, .everyFrame = partBonus1},
    {.kind = kind::point_2, .punkty = 2, .everyFrame = partBonus2},
    {.kind = kind::point_5, .punkty = 5, .everyFrame = partBonus5},
    {.kind = kind::point_10, .punkty = 10, .everyFrame = partBonus10},
    // Nothing in the game creates it; it stands ready for a penalty of one point.
    {.kind = kind::minus_1, .punkty = -1, .slot = false},
    {.kind = kind::combo2x, .bonus = 1, .once = partBonusCombo, .sound = "snd_combo2x"},
    {.kind = kind::trinity, .bonus = 1, .scale = 2, .slot = false, .trinity = true},
    {.kind = kind::galaxy10,
     .punkty = 10,
     .scale = 1.1,
     .everyFrame = partBonusGalaxy,
     .sound = "snd_galaxy_point"},
    {.kind = kind::stinky20,
     .punkty = -20,
     .scale = 1.8,
     .everyFrame = partBonusStinky,
     .sound = "snd_stinky_out"},
    {.kind = kind::pro, .punkty = 30, .slot = false, .end = PopUpEnd::Stays},
    {.kind = kind::master, .punkty = 60, .slot = false, .end = PopUpEnd::Stays},
    {.kind = kind::god, .punkty = 100, .slot = false, .end = PopUpEnd::Stays},
    {.kind = kind::builder,
     .punkty = 30,
     .scale = 1.3,
     .speed = 0.3,
     .everyFrame = partBonusBuilder,
     .end = PopUpEnd::Timer60},
};

}  // namespace

const PopUpSpec* popUpSpecs(size_t& count) {
    count = std::size(kPopUps);
    return kPopUps;
}

void PopUp::onCreate() {
    if (spec->slot) partStart(*this);
    frameSpeed = spec->speed;
    xscale = yscale = spec->scale;
    G().punkty += spec->punkty;
    G().bonus += spec->bonus;
    if (spec->once) spec->once(*this);
    if (spec->sound) sfx(spec->sound);
    if (spec->trinity) rt::create(kind::point_5, x, y - 50);
    if (spec->end == PopUpEnd::Timer60) timer[0] = 60;
}

void PopUp::onStep() {
    if (spec->everyFrame) spec->everyFrame(*this);
}

void PopUp::onTimer0() {
    if (spec->end != PopUpEnd::Timer60) return;
    if (spec->slot) partEnd(*this);
    destroy();
}

void PopUp::onAnimationEnd() {
    if (spec->end != PopUpEnd::AnimationEnd) return;
    if (spec->slot) partEnd(*this);
    destroy();
}

void registerPopUps(rt::Registry& r) {
    for (const PopUpSpec& s : kPopUps) r.kind<PopUp>(s.kind, "", &s);
}

}  // namespace game

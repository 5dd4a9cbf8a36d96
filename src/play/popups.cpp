/*
 * Pays out and shows score pop-ups from one table of rows. registerPopUps hands each kind the
 * address of its row, and the PopUp handlers read from it what to pay, play and run. An effect
 * slot opened at creation is closed by whichever end handler removes the pop-up.
 */
#include "play/popups.hpp"

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"

namespace game {

namespace {

// Fields left out take the defaults of PopUpRow, and those given must follow its member order.
// Rows with a preset keep slot on, because the preset runs on the slot opened in onCreate.
constexpr PopUpRow kPopUps[] = {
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

const PopUpRow* popUpRows(size_t& count) {
    count = std::size(kPopUps);
    return kPopUps;
}

void PopUp::onCreate() {
    if (row->slot) partStart(*this);
    frameSpeed = row->speed;
    xscale = yscale = row->scale;
    G().punkty += row->punkty;
    G().bonus += row->bonus;
    if (row->once) row->once(*this);
    if (row->sound) sfx(row->sound);
    // The trinity row pays 0 points and 1 bonus; the 5 points come from the new instance's own
    // row.
    if (row->trinity) rt::create(kind::point_5, x, y - 50);
    if (row->end == PopUpEnd::Timer60) timer[0] = 60;
}

void PopUp::onStep() {
    if (row->everyFrame) row->everyFrame(*this);
}

void PopUp::onTimer0() {
    if (row->end != PopUpEnd::Timer60) return;
    if (row->slot) partEnd(*this);
    destroy();
}

void PopUp::onAnimationEnd() {
    // At speed 0.3 the builder advances 18 picture frames in its 60 frames, so an animation end
    // before that must not remove it.
    if (row->end != PopUpEnd::AnimationEnd) return;
    if (row->slot) partEnd(*this);
    destroy();
}

void registerPopUps(rt::Registry& r) {
    // The reference matters: instances keep this pointer, and the address of a loop copy would
    // dangle.
    for (const PopUpRow& s : kPopUps) r.kind<PopUp>(s.kind, "", &s);
}

}  // namespace game

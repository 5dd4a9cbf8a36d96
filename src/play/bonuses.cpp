// The marks, the gravity star with its caption and weightless period, and the crystal; the
// registration of every bonus kind.
#include "play/bonuses.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/screen_text.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "play/play_common.hpp"
#include "play/power.hpp"

namespace game {

namespace {

// A row holds all that sets one mark apart: its kind, the sounds for arriving and timing out, the
// particle preset, the pop-up made when the marked shape is gone, and the Globals counter raised
// with it.
const MarkRow kGalaxyMark{kind::bonus_maker, "snd_galaxy",   "snd_galaxy_end",
                          partGalaxy,        kind::galaxy10, &Globals::galaxy};
const MarkRow kStinkyMark{kind::stinky, "snd_stinky_in", "snd_stinky_gone",
                          partStinky,   kind::stinky20,  &Globals::stinky_count};

}  // namespace

// ---- marks ----

void Mark::onCreate() {
    sfx(row->soundIn);
    partStart(*this);
    // A fresh seed, as from the clock; through the game's generator, so a seeded run repeats.
    rt::game().randomize(rt::RngStream::bonuses);
    int n = rt::count(kind::dynamic_parent);
    // The draw gives 0 to n - 1 and the added 1 makes it a position from 1 to n: with n = 3, the
    // first, second or third shape. Without the guard, irandom(0, -1) would swap its bounds and
    // could draw -1.
    if (n > 0)
        random_id =
            rt::world().nth(kind::dynamic_parent, rt::rng(rt::RngStream::bonuses).irandom(0, n - 1) + 1);
    timer[0] = kMarkLife;
}

// Follows the chosen shape until it is gone, then pays once and leaves. x and y are copied only
// while the shape lives, so at the payout they still hold the last place it was seen.
void Mark::onStep() {
    rt::Instance* shape = random_id.get();
    if (!shape) {
        // Delivered, destroyed, fallen out or re-made by a portal: the pop-up pays where it was.
        partEnd(*this);
        // x, y and row are still read after this call, so destroy() must leave the instance
        // readable until the handler returns.
        destroy();
        rt::create(row->popUp, x, y);
        G().*(row->counter) += 1;
        return;
    }
    x = shape->x;
    y = shape->y;
    // Runs after the move, so the preset is given the mark at the shape's present position.
    row->preset(*this);
}

// The shape outlived the mark: no pop-up is made and the counter stays as it was.
void Mark::onTimer0() {
    sfx(row->soundOut);
    partEnd(*this);
    destroy();
}

// ---- gravity star ----

void GravityStar::onCreate() {
    sfx("snd_gravity_star_make");
    // The caption is an instance of its own with its own timer, so it can leave while the star
    // stays.
    rt::create(kind::gravity_napis, x, y);
    timer[0] = kGravityStarLife;
    partStart(*this);
}

void GravityStar::onStep() {
    partStars(*this);
    // Whatever the lock: pushed with 10, pulled with 10.
    powerControl(kind::gravity_star, 20, 10);
}

// Reached by touching triangle_end. The weightless period starts here, through the onCreate of the
// gravity_star_counter made last; a star that runs out of time in onTimer0 makes none and scores
// nothing.
void GravityStar::goal(rt::Instance&) {
    G().gravity_star_count += 1;
    oneShot(rt::OneShotKind::Star, x, y, 3, colour::purple);
    partEnd(*this);
    destroy();
    rt::create(kind::point_5, x, y);
    rt::create(kind::gravity_star_counter, x, y);
}

void GravityStar::onTimer0() {
    oneShot(rt::OneShotKind::Star, x, y, 2, colour::yellow);
    partEnd(*this);
    destroy();
}

void GravityNapis::onCreate() {
    partStart(*this);
    timer[0] = 40;
}

void GravityNapis::onStep() {
    partBonusGravityStar(*this);
}

void GravityNapis::onTimer0() {
    partEnd(*this);
    destroy();
}

// Lives in two stages: timer 0 measures the weightless period, then timer 1 keeps the instance,
// and the particles of its onStep, for a short tail.
void GravityStarCounter::onCreate() {
    partStart(*this);
    rt::physics().setGravity({0, 0});
    timer[0] = kWeightlessFrames;
}

void GravityStarCounter::onStep() {
    partGravity(*this);
}

void GravityStarCounter::onTimer0() {
    // Set before the early return below, so this counter is removed even when another one keeps
    // gravity off.
    timer[1] = 45;
    // A later star's period keeps the level weightless until it ends too.
    bool another = false;
    // Counts only others whose timer 0 still runs; those already in their tail do not hold gravity
    // off. If a second star is delivered midway through the first period, the first counter
    // returns here and the second restores gravity.
    rt::with(kind::gravity_star_counter,
             [&](rt::Instance& c) { another = another || (&c != this && c.timer[0] > 0); });
    if (another) return;
    sfx("snd_gravity_end");
    // Always (0, 10), whatever the room had.
    rt::physics().setGravity({0, 10});
}

void GravityStarCounter::onTimer1() {
    partEnd(*this);
    destroy();
}

// ---- crystal ----

void Cristal::onCreate() {
    sfx("snd_cristal_create");
    partStart(*this);
    frameSpeed = 0.3;
    counter = 0;
    timer[0] = kCristalLife;
}

void Cristal::onStep() {
    partCristal(*this);
    // Whatever the lock: pushed away with 15, pulled with only 1.
    powerControl(kind::cristal, 30, 1);
    // Pays 4 points on every 30th step survived, so 120 steps bring 16. Both totals must rise
    // together; steps short of a full 30 pay nothing.
    counter += 1;
    if (counter >= 30) {
        G().punkty += 4;
        G().cristal_points += 4;
        counter = 0;
    }
}

// The shared ending for a crush and for running out of time. Points already paid are kept.
void Cristal::breakUp() {
    sfx("snd_cristal_end");
    oneShot(rt::OneShotKind::Explosion, x, y, 3, colour::navy);
    partEnd(*this);
    destroy();
}

void Cristal::crush(rt::Instance&) {
    breakUp();
}

void Cristal::onTimer0() {
    breakUp();
}

void Cristal::onDraw() {
    // Picked anew at each draw, so the warning flickers. The effects stream keeps these draws from
    // shifting the random numbers that decide play.
    rt::Colour c = rt::rng(rt::RngStream::effects)
                       .choose({colours::red, colours::blue, colours::green, colours::orange, colours::black,
                                colours::yellow});
    rt::TextStyle st;
    st.corners = {c, c, c, c};
    st.alpha = 0.9;
    constexpr const char* kWarning = "DO NOT LET THE CRYSTAL CRUSH!!";
    // Takes the same font, text and position as the draw call below; change them together.
    fitOnScreen(st, "font0", kWarning, 400, 148);
    rt::draw().text("font0", kWarning, 400, 148, st);
    rt::draw().self(*this);
}

void registerBuilderPieces(rt::Registry& r);

void registerBonuses(rt::Registry& r) {
    // The kind keeps the row's address, not a copy made here, so the rows have to be constants
    // that outlive the registry's use of them.
    for (const MarkRow* s : {&kGalaxyMark, &kStinkyMark}) r.kind<Mark>(s->kind, "", s);
    r.kind<GravityStar>(kind::gravity_star)
        .touch(kind::triangle_end, &GravityStar::goal)
        .collideWith(kind::static_parent);
    r.kind<GravityNapis>(kind::gravity_napis);
    r.kind<GravityStarCounter>(kind::gravity_star_counter);
    // Three separate groups lead to the same crush, so touching a wall, a moving shape or a stoned
    // one ends the crystal alike.
    r.kind<Cristal>(kind::cristal)
        .touch(kind::static_parent, &Cristal::crush)
        .touch(kind::dynamic_parent, &Cristal::crush)
        .touch(kind::stoned_group, &Cristal::crush)
        .field("counter", &Cristal::counter);
    r.kind<Suprise>(kind::suprise)
        .touch(kind::dynamic_parent, &Suprise::open)
        .collideWith(kind::static_parent)
        .field("on", &Suprise::on)
        .field("text", &Suprise::text);
    registerBuilderPieces(r);
}

}  // namespace game

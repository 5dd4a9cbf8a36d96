#include "play/infected.hpp"
#include "common/kinds.hpp"

#include "common/blast.hpp"
#include "common/globals.hpp"
#include "common/sound.hpp"
#include "play/play_common.hpp"

namespace game {

namespace {

constexpr int kWhite = 16777215;
// A shape of its kind within this gap wakes a dormant base and keeps an awake one awake.
constexpr double kWakeReach = 80;

constexpr InfectedSpec kInfected[] = {
    {kind::stoned_block_base_off, kind::stoned_block_base_on, kind::block, kind::stoned_square, kind::block_end, 1, true, false},
    {kind::circle_base_stoned_off, kind::circle_base_stoned_on, kind::circle, kind::stoned_circle, kind::circle_end, 2, false,
     true},
    {kind::triangle_base_stoned_off, kind::triangle_base_stoned_on, kind::triangle, kind::stoned_triangle, kind::triangle_end, 2,
     false, true},
};

// A change of state: this base goes and one of the new kind stands in its place, fresh.
void becomes(rt::Instance& self, rt::KindName kind) {
    rt::world().replace(self, kind, rt::KeepRotation::No);
}

}  // namespace

void InfectedBase::onCreate() {
    frameSpeed = 0.4;
    if (!awake && spec->smokeAtCreation) oneShot(rt::OneShotKind::Smoke, x, y, 2, kWhite);
}

void InfectedBase::onStep() {
    if (awake)
        stepAwake();
    else
        stepDormant();
}

// The first rule that holds replaces the base; the later ones wait for the next frame.
void InfectedBase::stepDormant() {
    if (within(*this, spec->live, kWakeReach)) {
        oneShot(rt::OneShotKind::Explosion, x, y, spec->wakeSize, colour::black);
        becomes(*this, spec->awake);
        sfx("snd_infected_base");
        return;
    }
    if (within(*this, spec->stoned, kWakeReach)) {
        becomes(*this, spec->awake);
        sfx("snd_infected_base");
        return;
    }
    // Frozen shapes of its kind do not hold it back: the normal base waits for them.
    if (!rt::exists(spec->live) && !rt::exists(spec->stoned)) {
        oneShot(rt::OneShotKind::Explosion, x, y, 3, colour::black);
        becomes(*this, spec->base);
    }
}

bool InfectedBase::curedBy(rt::KindName bombKind, double Globals::*flag) {
    if (!blastReaches(*this, flag, bombKind, 10)) return false;
    oneShot(rt::OneShotKind::Firework, x, y, 2, colour::black);
    sfx("snd_glass");
    becomes(*this, spec->base);
    return true;
}

void InfectedBase::stepAwake() {
    // Only the bomb kind whose flag is up counts.
    if (curedBy(kind::bomb_green, &Globals::destroyer1) || curedBy(kind::bomb_red, &Globals::destroyer2) ||
        curedBy(kind::bomb, &Globals::destroyer))
        return;
    if (blastReaches(*this, &Globals::bang, kind::bomb_complete, 60)) {
        oneShot(rt::OneShotKind::Firework, x, y, 2, colour::blue);
        sfx("snd_glass");
        destroy();
        return;
    }
    rt::World& w = rt::world();
    if (w.distanceTo(*this, spec->live) > kWakeReach && w.distanceTo(*this, spec->stoned) > kWakeReach) {
        if (spec->smokeOnSleep) oneShot(rt::OneShotKind::Smoke, x, y, 3, kWhite);
        becomes(*this, spec->dormant);
        sfx("snd_infected_base_out");
    }
}

void registerInfected(rt::Registry& r) {
    r.family<StonedBaseParent>(kind::stoned_base_parent);
    for (const InfectedSpec& s : kInfected) {
        r.kind<InfectedBase>(s.dormant, kind::stoned_base_parent, &s, false);
        r.kind<InfectedBase>(s.awake, kind::stoned_base_parent, &s, true);
    }
}

}  // namespace game

#include "play/infected.hpp"

#include "common/blast.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"
#include "play/play_common.hpp"

namespace game {

namespace {

constexpr int kWhite = 16777215;
// A shape of its kind within this gap wakes a dormant base and keeps an awake one awake.
constexpr double kWakeReach = 80;

// A change of state: this base goes and one of the new kind stands in its place, fresh.
void becomes(rt::Instance& self, rt::KindName kind) {
    rt::world().replace(self, kind, rt::KeepRotation::No);
}

}  // namespace

void InfectedBase::onCreate() {
    frameSpeed = 0.4;
    if (!awake && row->smokeAtCreation) oneShot(rt::OneShotKind::Smoke, x, y, 2, kWhite);
}

void InfectedBase::onStep() {
    if (awake)
        stepAwake();
    else
        stepDormant();
}

// The first rule that holds replaces the base; the later ones wait for the next frame.
void InfectedBase::stepDormant() {
    if (within(*this, family->shape, kWakeReach)) {
        oneShot(rt::OneShotKind::Explosion, x, y, row->wakeSize, colour::black);
        becomes(*this, row->awake);
        sfx("snd_infected_base");
        return;
    }
    if (within(*this, family->stoned, kWakeReach)) {
        becomes(*this, row->awake);
        sfx("snd_infected_base");
        return;
    }
    // Frozen shapes of its kind do not hold it back: the normal base waits for them.
    if (!rt::exists(family->shape) && !rt::exists(family->stoned)) {
        oneShot(rt::OneShotKind::Explosion, x, y, 3, colour::black);
        becomes(*this, family->base.kind);
    }
}

bool InfectedBase::curedBy(rt::KindName bombKind, double Globals::*flag) {
    if (!blastReaches(*this, flag, bombKind, 10)) return false;
    oneShot(rt::OneShotKind::Firework, x, y, 2, colour::black);
    sfx("snd_glass");
    becomes(*this, family->base.kind);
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
    if (w.distanceTo(*this, family->shape) > kWakeReach && w.distanceTo(*this, family->stoned) > kWakeReach) {
        if (row->smokeOnSleep) oneShot(rt::OneShotKind::Smoke, x, y, 3, kWhite);
        becomes(*this, row->dormant);
        sfx("snd_infected_base_out");
    }
}

void registerInfected(rt::Registry& r) {
    r.family<StonedBaseParent>(kind::stoned_base_parent);
    for (const ShapeFamilyRow& f : kShapeFamilies) {
        if (!f.infected.dormant) continue;
        r.kind<InfectedBase>(f.infected.dormant, kind::stoned_base_parent, &f, false);
        r.kind<InfectedBase>(f.infected.awake, kind::stoned_base_parent, &f, true);
    }
}

}  // namespace game

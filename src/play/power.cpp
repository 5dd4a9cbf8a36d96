#include "play/power.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

struct PowerRun {
    rt::Vec2 point;  // where the impulse acts and what the direction is measured from
    int ranks;       // how many of the nearest are candidates
    bool gated;      // by `can_move`
};

void runPower(rt::KindRef kind, double push, double pull, const PowerRun& run) {
    rt::World& w = rt::world();
    // Ranked once; a rank past the count repeats the farthest, as the n-th nearest does.
    std::vector<rt::Instance*> nearest = w.nearest(run.point.x, run.point.y, kind, run.ranks);
    std::array<rt::Instance*, 10> rank{};
    for (int n = 1; n <= run.ranks && !nearest.empty(); ++n)
        rank[static_cast<size_t>(n - 1)] = nearest[std::min(static_cast<size_t>(n), nearest.size()) - 1];
    if (run.gated && G().can_move != 1) return;
    int present = w.count(kind);
    auto apply = [&](bool pushRule) {
        for (int n = 1; n <= run.ranks; ++n) {
            rt::Instance* r = rank[static_cast<size_t>(n - 1)];
            if (!r || r->removed || !rt::input().held()) continue;
            // The higher ranks repeat the farthest instance when fewer exist: the count test keeps
            // it from being moved twice.
            if (n >= 2 && (!rt::exists(kind::many) || present < n)) continue;
            rt::Instance* pointer = rt::first(kind::mouse);
            if (!pointer || rt::gap(r->bbox(), pointer->bbox()) >= kPowerReach) continue;
            // A touch exactly on the body's origin points toward +x.
            double d = (r->x == run.point.x && r->y == run.point.y)
                           ? 0.0
                           : rt::pointDirection(run.point.x, run.point.y, r->x, r->y);
            double m = pushRule ? push / 2 : -pull;
            r->phy().impulseAt(run.point, {rt::lengthdirX(m, d), rt::lengthdirY(m, d)});
        }
    };
    if (rt::exists(kind::push_sign)) apply(true);
    if (rt::exists(kind::pull_sign)) apply(false);
}

}  // namespace

void powerControl(rt::KindRef kind, double push, double pull) {
    runPower(kind, push, pull, {rt::input().touch(), 10, true});
}

void powerControlLinka(rt::KindRef kind, double push, double pull) {
    runPower(kind, push, pull, {rt::input().touch(), 4, false});
}

void powerControl2(rt::KindRef kind, double push, double pull) {
    runPower(kind, push, pull, {rt::input().touch1(), 10, true});
}

void Pointer::onCreate() {
    partStart(*this);
    efekt_time = 0;
}

void Pointer::onStep() {
    rt::Input& in = rt::input();
    x = in.touch().x;
    y = in.touch().y;
    if (in.pressed()) partTap(*this);
    if (rt::exists(kind::pull_sign) && in.held()) {
        efekt_time += 1;
        if (efekt_time == 30) {
            partTap(*this);
            efekt_time = 0;
        }
    }
    if (in.released()) efekt_time = 0;
}

void Pointer::onRoomEnd() {
    partEnd(*this);
}

void Sign::onCreate() {
    xscale = yscale = 1.6;
    frameSpeed = 0.1;
}

void Sign::onPress() {
    sfx("snd_changer");
    // Nothing of this object may be touched after the change: it now lives on as the other sign.
    rt::world().changeKindInPlace(*this, otherKind);
}

void PullCircle::onStep() {
    phy().setPosition(rt::input().touch());
    powerControl2(kind::dynamic_parent, 0, -35);
}

void registerPower(rt::Registry& r) {
    r.kind<Pointer>(kind::mouse).field("efekt_time", &Pointer::efekt_time);
    r.kind<Sign>(kind::pull_sign, "", kind::push_sign);
    r.kind<Sign>(kind::push_sign, "", kind::pull_sign);
    r.kind<Sign>(kind::many, "", kind::single);
    r.kind<Sign>(kind::single, "", kind::many);
    r.kind<PullCircle>(kind::pull_circle);
}

}  // namespace game

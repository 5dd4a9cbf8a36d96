#include "electric/magnets.hpp"

#include "common/blast.hpp"
#include "common/colours.hpp"
#include "common/sound.hpp"
#include "play/forces.hpp"

namespace game {

namespace {

using electric::closer;

constexpr rt::KindName kSegments[kMagnetSegments] = {
    kind::magnet_body1, kind::magnet_body2, kind::magnet_body3, kind::magnet_body4, kind::magnet_body5};

// clang-format off
constexpr HeadRow kHeads[] = {
    // kind, look, range, impulse, hunting sound, pushing
    {kind::magnet_head, 0, 150, 40, "snd_snake",        false},
    {kind::push_head,   1, 300, 45, "snd_magnet_snake", true},
};
// clang-format on

// A segment bursts at any small bomb right beside it, or within the big bomb's reach.
constexpr BlastReach kSegmentBlasts[] = {
    {&Globals::destroyer1, kind::bomb_green, 10},
    {&Globals::destroyer2, kind::bomb_red, 10},
    {&Globals::destroyer, kind::bomb, 10},
    {&Globals::bang, kind::bomb_complete, 60},
};
constexpr double kMagnetBigBomb = 50;

void tieTo(rt::Instance& self, rt::KindRef previous) {
    if (rt::Instance* p = rt::world().nearestByPosition(self.x, self.y, previous))
        rt::physics().rope(self.body, p->body, kSegmentRope);
}

}  // namespace

// --- fixed magnet ---

void Magnet::onStep() {
    rt::Instance* lead = rt::first(kind::magnes);
    rt::Vec2 at{lead->x, lead->y};
    // The nearest bodies, each once: a magnet never pulls one body twice in a frame.
    for (rt::Instance* body : rt::world().nearest(at.x, at.y, kind::mobile_parent, kMagnetBodies)) {
        if (!electric::nearer(*body, kind::magnes, kMagnetReach)) continue;
        body->phy().impulseAt(at, electric::toward(body->x, body->y, at.x, at.y, kMagnetPull));
    }
    if (blastReaches(*this, &Globals::bang, kind::bomb_complete, kMagnetBigBomb)) {
        electric::effectAt(rt::OneShotKind::Firework, *this, 2, colours::blue);
        destroy();
    }
}

// --- magnet snake ---

bool magnetSnakeAlive() {
    for (rt::KindName s : kSegments)
        if (!rt::exists(s)) return false;
    return true;
}

void MagnetSegment::onCreate() {
    if (n > 1) tieTo(*this, kSegments[n - 2]);
}

void MagnetSegment::onStep() {
    if (!anyBlastReaches(*this, kSegmentBlasts)) return;
    electric::effectAt(rt::OneShotKind::Firework, *this, 2, colours::darkGrey);
    destroy();
}

void MagnetHead::onCreate() {
    alive = 1;
    die_sound = 0;
    frame = row->look;
    frameSpeed = 0;
    tieTo(*this, kind::magnet_body5);
}

void MagnetHead::onStep() {
    alive = magnetSnakeAlive() ? 1 : 0;
    rt::Instance* lead = rt::first(row->name);
    MagnetTargets targets = electric::ranked<kHeadTargets>(lead->x, lead->y, kind::mobile_parent);
    if (alive == 1) {
        // It lunges at each target in range, once per rank: a rank past the count repeats the farthest.
        bool lunged = false;
        for (const rt::InstanceRef& ref : targets) {
            rt::Instance* t = ref.get();
            if (!closer(*this, t, row->range)) continue;
            phy().impulseAt({t->x, t->y}, electric::toward(x, y, t->x, t->y, row->impulse));
            lunged = true;
        }
        if (lunged) sfxOnce(row->sound);
        if (row->pushing) {
            magnetPush(targets);
        } else {
            magnetPull(targets);
        }
        return;
    }
    frameSpeed = 0;
    alpha = 0.8;
    blend = colours::black;
    if (die_sound == 0 && fxOn()) {
        sfx("snd_snake_die");
        die_sound = 1;
    }
}

void registerMagnets(rt::Registry& r) {
    // A solid magnet: what it pulls comes to rest against it.
    r.kind<Magnet>(kind::magnes).touch(kind::mobile_parent, &Magnet::collideOnly);
    // The snake crawls on the walls and floors; it meets other bodies only through its impulses.
    r.family<MagnetPart>(kind::magnet_collision)
        .touch(kind::laser_beam, &MagnetPart::laser)
        .touch(kind::static_parent, &MagnetPart::collideOnly);
    for (int n = 1; n <= kMagnetSegments; ++n)
        r.kind<MagnetSegment>(kSegments[n - 1], kind::magnet_collision, n);
    for (const HeadRow& h : kHeads)
        r.kind<MagnetHead>(h.name, kind::magnet_collision, &h)
            .field("alive", &MagnetHead::alive)
            .field("die_sound", &MagnetHead::die_sound);
}

}  // namespace game

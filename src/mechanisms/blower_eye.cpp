/*
 * Works by distance each frame: blowers give movable bodies impulses, while eyes switch the
 * bodies' visibility and keep a flag so that each sound plays once per change. Reach is measured
 * to the nearest instance of a kind, so several blowers or eyes act as one area. Registration ties
 * both classes to their kinds.
 */
#include "mechanisms/blower_eye.hpp"

#include <cmath>

#include "common/blast.hpp"
#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "mechanisms/reach.hpp"

namespace game {

namespace {

constexpr double kBigBombReach = 50;
constexpr double kEyeOpenSpeed = 0.1;

bool within(const rt::Instance& self, rt::KindRef kind, double px) {
    return rt::world().distanceTo(self, kind) < px;
}

}  // namespace

void Blower::onCreate() {
    frameSpeed = 1;
}

void Blower::onStep() {
    // Every blower pushes from the first one's position, so with two blowers a body in reach gets
    // two impulses a frame from that one point.
    rt::Instance* first = rt::first(kind::wiatrak);
    rt::Vec2 p = first ? rt::Vec2{first->x, first->y} : rt::Vec2{x, y};
    // The ranking repeats its last body when fewer exist; each body is pushed once by this blower.
    for (rt::Instance* body : rt::world().nearest(p.x, p.y, kind::mobile_parent, kBlowerBodies)) {
        if (!within(*body, kind::wiatrak, kBlowerReach)) continue;
        double dir = rt::pointDirection(p.x, p.y, body->x, body->y);
        // A body level with p and to its right has direction 0 and gets (12, 0).
        rt::Vec2 push{rt::lengthdirX(kBlowerImpulse, dir), rt::lengthdirY(kBlowerImpulse, dir)};
        body->phy().impulseAt(p, push);
    }
    if (blastReaches(*this, &Globals::bang, kind::bomb_complete, kBigBombReach)) {
        effectAt(rt::OneShotKind::Firework, *this, 2, colours::purple);
        destroy();
    }
}

void Eye::onCreate() {
    partStart(*this);
    sounded = 0;
    frameSpeed = 0;
}

void Eye::onStep() {
    // Tested against any eye, so several eyes write the same value and none shows a body that
    // another hides.
    rt::with(kind::mobile_parent,
             [](rt::Instance& body) { body.visible = !within(body, kind::eye, kEyeReach); });
    bool near = within(*this, kind::mobile_parent, kEyeReach);
    frameSpeed = near ? kEyeOpenSpeed : 0;
    if (near) partEye(*this);
    if (rt::exists(kind::point_counter)) {
        partEnd(*this);
        destroy();
    }
    // The flag follows the bodies whether or not sound is on.
    if (near && sounded == 0) {
        sfxOnce("snd_eye");
        sounded = 1;
    }
    // Needs a movable body still present: when the last one is destroyed, the flag stays 1 and
    // nothing sounds.
    if (gapToNearest(*this, kind::mobile_parent) > kEyeReach && sounded == 1 &&
        rt::exists(kind::mobile_parent)) {
        sfxOnce("snd_eye_out");
        sounded = 0;
    }
}

void Eye::onRoomEnd() {
    partEnd(*this);
}

void registerBlowerEye(rt::Registry& r) {
    r.kind<Blower>(kind::wiatrak).collideWith(kind::mobile_parent);
    r.kind<Eye>(kind::eye).field("sounded", &Eye::sounded);
}

}  // namespace game

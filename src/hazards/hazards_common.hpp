#pragma once
// What the hazards share: one-shot effects at an instance, the shake that fires and bombs ask for,
// a counter that ends after ten frames, and the portal transfer of the bodies that take part in it.
#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"

namespace game::hazards {

// A one-shot effect at the instance, above the instances unless told otherwise.
inline void effectAt(const rt::Instance& at, rt::OneShotKind kind, double size, int colourBgr,
                     rt::Layer layer = rt::Layer::Above) {
    oneShotAt(at, kind, size, rt::Colour::fromBgr(colourBgr), layer);
}

// A counter that grows by 0.1 a frame reaches 1 on its tenth step; sums of 0.1 fall a hair short.
inline bool reachedOne(double counter) {
    return counter >= 1 - 1e-9;
}

// How a body answers the entry portal.
enum class PortalShow {
    OnTransfer,    // the ring at the exit and the ellipse at the body only when it goes through
    EveryContact,  // on every frame of contact, also when it stays
};

// The portal transfer, run in the body's touch handler with the entry portal: when its box lies
// within 50 px of the nearest entry portal and an exit portal stands, `beforeGoing` runs (the body
// releases what it holds), the body goes and a fresh one of its kind stands at the exit portal. No
// exit portal: the body stays where it is. True when the body went.
template <class F>
bool portalTransfer(rt::Instance& body, PortalShow show, F&& beforeGoing) {
    rt::Instance* exit = rt::first(kind::portal2);
    bool goes = exit && rt::world().distanceTo(body, kind::portal1) < 50;
    if (goes || show == PortalShow::EveryContact) {
        if (exit) effectAt(*exit, rt::OneShotKind::Ring, 2, colour::blue);
        effectAt(body, rt::OneShotKind::Ellipse, 2, colour::purple);
    }
    if (!goes) return false;
    beforeGoing();
    double ex = exit->x, ey = exit->y;
    const rt::KindDef* k = body.kind;
    body.destroy();
    rt::create(k->id, ex, ey);
    return true;
}

}  // namespace game::hazards

/*
 * Looks for an exit first, then tests the entry's reach, and only then replaces the body with a
 * new instance. Refused and completed transfers draw their marks through the same lambda.
 */
#include "common/portal.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"

namespace game {

namespace {

void mark(rt::OneShotKind kind, double x, double y, rt::Colour c) {
    rt::game().effects().effect(kind, x, y, 2, c, rt::Layer::Above);
}

}  // namespace

rt::Instance* portalTransfer(rt::Instance& body, TransferMarks marks) {
    rt::Instance* exit = rt::first(kind::portal2);
    if (!exit) return nullptr;  // no active exit portal: the body stays where it is
    double fromX = body.x, fromY = body.y;
    auto showMarks = [&] {
        mark(rt::OneShotKind::Ring, exit->x, exit->y, colours::blue);
        if (marks == TransferMarks::AtExitEveryContact)
            mark(rt::OneShotKind::Ellipse, exit->x, exit->y, colours::purple);
        else
            mark(rt::OneShotKind::Ellipse, fromX, fromY, colours::purple);
    };
    // A gap of 49 goes through, exactly 50 does not. A refused contact leaves the body untouched
    // but still shows marks in the two every-contact modes.
    if (rt::world().distanceTo(body, kind::portal1) >= kTransferReach) {
        if (marks != TransferMarks::OnTransfer) showMarks();
        return nullptr;
    }
    double exitX = exit->x, exitY = exit->y;
    partEnd(body);
    partEnd2(body);
    body.destroy();
    // The kind is read after destroy(), so this relies on the old object still being readable
    // here.
    rt::Instance& fresh = rt::create(body.kind->id, exitX, exitY);
    showMarks();
    return &fresh;
}

}  // namespace game

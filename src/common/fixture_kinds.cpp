/*
 * Registers the development kinds and gives the finger its push, which finds targets through the
 * family that boxes and balls share.
 */
#include "common/fixture_kinds.hpp"

#include <cmath>

#include "common/kinds.hpp"
#include "platform/util/geom.hpp"

namespace game {

void DevFinger::onStep() {
    rt::Input& in = rt::input();
    if (!in.held()) return;
    rt::Vec2 p = in.touch();
    for (rt::Instance* i : rt::world().nearest(p.x, p.y, kind::dev_loose, 10)) {
        // The gap runs to the bounding box, so a wide piece counts by its edge; exactly 110 is
        // already out of reach.
        if (rt::gapToPoint(i->bbox(), p) >= 110) continue;
        double d = rt::pointDirection(p.x, p.y, i->x, i->y);
        i->phy().impulseAt(p, {rt::lengthdirX(strength, d), rt::lengthdirY(strength, d)});
    }
}

void registerFixtureKinds(rt::Registry& r) {
    r.family<rt::Instance>(kind::dev_loose);
    r.kind<DevBox>(kind::dev_box, kind::dev_loose);
    r.kind<DevBall>(kind::dev_ball, kind::dev_loose);
    r.kind<DevWall>(kind::dev_wall).collideWith(kind::dev_loose);
    r.kind<DevFinger>(kind::dev_finger).field("strength", &DevFinger::strength);
}

}  // namespace game

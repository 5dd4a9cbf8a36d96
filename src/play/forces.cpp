/*
 * Moves or pushes bodies for the level elements. phyMove sets a position outright, while the blast
 * and the magnets work out a direction for each target and pass it to impulse, which pushes at the
 * bomb or magnet and not at the target's centre. pushOutExt ranks its own targets by nearness; the
 * magnet calls receive theirs ready chosen.
 */
#include "play/forces.hpp"

#include <cmath>

#include "common/kinds.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

void impulse(rt::Instance& target, rt::Vec2 at, double magnitude, double dirDeg) {
    target.phy().impulseAt(at, {rt::lengthdirX(magnitude, dirDeg), rt::lengthdirY(magnitude, dirDeg)});
}

// The direction from one random point to another, each coordinate a whole number 0..360.
double randomDirection() {
    rt::Rng& rng = rt::rng();
    // Separate declarators fix the order of the four draws; as call arguments their order would be
    // unspecified.
    int a = rng.irandom(0, 360), b = rng.irandom(0, 360), c = rng.irandom(0, 360), e = rng.irandom(0, 360);
    if (a == c && b == e) return 0;
    return rt::pointDirection(a, b, c, e);
}

}  // namespace

void phyMove(rt::Instance& self, double tx, double ty, double step) {
    rt::Vec2 p = self.body ? rt::physics().position(self.body) : rt::Vec2{self.x, self.y};
    double dx = p.x - tx, dy = p.y - ty;
    double len = std::hypot(dx, dy);
    // From (10, 0) toward (4, 0) with step 2, dx goes from 6 to 2 and the body lands on (8, 0). A
    // zero length would divide by zero.
    if (len > 0) {
        dx = dx / len * step;
        dy = dy / len * step;
    } else {
        dx = dy = 0;
    }
    self.phy().setPosition({p.x - dx, p.y - dy});
}

void pushOutExt(rt::Instance& bomb, double radius, double strength, rt::KindRef kind) {
    rt::World& w = rt::world();
    // Blasts centre on the bomb that calls them, whatever other bombs of its kind stand elsewhere.
    rt::Vec2 c{bomb.x, bomb.y};
    std::array<rt::Instance*, 13> target{};
    for (int k = 1; k <= 13; ++k) target[static_cast<size_t>(k - 1)] = w.near(c.x, c.y, kind, k);
    // With 3 present, ranks 4 to 13 are skipped whatever near returned for them.
    int present = w.count(kind);
    rt::Box bombBox = bomb.bbox();
    for (int k = 1; k <= 13; ++k) {
        rt::Instance* t = target[static_cast<size_t>(k - 1)];
        // A bomb never blasts itself: its distance to its own kind leaves itself out.
        if (!t || t == &bomb || (k >= 2 && present < k)) continue;
        if (rt::gap(t->bbox(), bombBox) >= radius) continue;
        // k is the rank and not a count of hits, so a skipped rank still uses up one of the four
        // random places.
        double dir = k <= 4 ? randomDirection() : rt::pointDirection(c.x, c.y, t->x, t->y);
        impulse(*t, c, strength / 2, dir);
    }
}

void pushOut(rt::Instance& bomb, double radius, double strength) {
    pushOutExt(bomb, radius, strength, kind::mobile_parent);
}

void magnetPull(const MagnetTargets& targets) {
    rt::Instance* m = rt::first(kind::magnetron);
    if (!m) return;
    rt::Vec2 at{m->x, m->y};
    for (const rt::InstanceRef& ref : targets) {
        rt::Instance* t = ref.get();
        if (!t || rt::world().distanceTo(*t, kind::magnetron) >= 100) continue;
        impulse(*t, at, 30, rt::pointDirection(t->x, t->y, at.x, at.y));
    }
}

void magnetPush(const MagnetTargets& targets) {
    rt::Instance* head = rt::first(kind::push_head);
    if (!head) return;
    rt::Vec2 at{head->x, head->y};
    int movable = rt::count(kind::mobile_parent);
    for (size_t k = 0; k < targets.size(); ++k) {
        rt::Instance* t = targets[k].get();
        if (!t || rt::world().distanceTo(*t, kind::push_head) >= 80) continue;
        // k starts at 0: targets[3] needs four movable pieces, while the first slot needs no
        // count.
        if (k >= 1 && movable < static_cast<int>(k) + 1) continue;
        impulse(*t, at, 140, rt::pointDirection(at.x, at.y, t->x, t->y));
    }
}

}  // namespace game

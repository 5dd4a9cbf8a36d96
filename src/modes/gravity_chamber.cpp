/*
 * Builds a four-piece box around a tilt object, which then overwrites the world's gravity on every
 * step. The object's particles start at its creation and are ended with the room.
 */
#include "modes/gravity_chamber.hpp"

#include "common/kinds.hpp"
#include "common/services.hpp"

namespace game {

void GravityChamberIcon::onCreate() {
    // Two pieces lying across it (32 px above, 22 below) and two standing beside it.
    struct Piece {
        double dx, dy, rotation;
    };
    for (Piece p : {Piece{0, -32, 90}, Piece{0, 22, 90}, Piece{32, 0, 0}, Piece{-32, 0, 0}}) {
        rt::Instance& w = rt::create(kind::gravitron_wall, x + p.dx, y + p.dy);
        w.phy().setRotation(p.rotation);
    }
    rt::create(kind::gravity_chamber_back, x, y);
}

void GravityChamberBack::onCreate() {
    partStart(*this);
    factor = 30;
    counter = 0;
    frameSpeed = 0.4;
}

void GravityChamberBack::onStep() {
    rt::Vec2 t = rt::input().tilt();
    // The axes are swapped: a tilt of (0.1, 0.2) gives gravity (6, 3). Gravity set elsewhere lasts
    // only until this object's next step.
    rt::physics().setGravity({factor * t.y, factor * t.x});
    counter += 1;
    if (counter >= kGravityPuffEvery) {
        partGravitron(*this);
        counter = 0;
    }
}

void GravityChamberBack::onRoomEnd() {
    partEnd(*this);
}

void registerGravityChamber(rt::Registry& r) {
    r.kind<GravityChamberIcon>(kind::gravity_chamber_icon);
    r.kind<GravityChamberBack>(kind::gravity_chamber_back).field("counter", &GravityChamberBack::counter);
}

}  // namespace game

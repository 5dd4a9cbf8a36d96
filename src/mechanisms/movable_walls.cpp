#include "mechanisms/movable_walls.hpp"

#include <cmath>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "mechanisms/joint_kit.hpp"
#include "mechanisms/walls.hpp"

namespace game {

namespace {

constexpr double kRemotePush = 22, kRemotePull = 10;
constexpr double kMirrorWallReach = 5;  // a fixed wall this near turns the mirror wall back
constexpr double kMirrorMirrorReach = 10;
constexpr double kRailBrake = 5;  // N: the motor at speed 0 that slows a rail wall to rest
constexpr double kLinkFrequency = 10;

rt::Vec2 velocityOf(rt::KindRef kind) {
    rt::Instance* i = rt::first(kind);
    return i ? i->phy().velocity() : rt::Vec2{};
}

// A prismatic slide against a fixed piece, with no range and no motor, as the double wall's two.
rt::JointH slideOn(rt::Instance& anchor, rt::Instance& wall) {
    return rt::physics().prismatic(anchor.body, wall.body, joints::pos(wall), {50, 0},
                                   {.collideConnected = true});
}

}  // namespace

// --- moving wall ---

void MovingWall::onCreate() {
    // The game's one random stream serves it as it is: reseeding it here would make every level
    // with a moving wall replay the same draws after it.
    setLook(*this, drawLook(kMovingWallLooks));
    speed = rt::rng().choose({2, 3, 4, 5});
    direction = rt::rng().choose({"left", "right"});
}

void MovingWall::onStep() {
    // It goes exactly where it is put and runs level: neither what it meets nor what it falls within
    // a step carries over to the next frame.
    if (std::isnan(runY)) runY = y;
    phy().setVelocity({0, 0});
    phy().setPosition({x + (direction == "left" ? -speed : speed), runY});
    if (rt::world().overlaps(*this, kind::move_bloker_left)) direction = "right";
    if (rt::world().overlaps(*this, kind::move_bloker_right)) direction = "left";
}

void MovingWall::bump(rt::Instance&) {
    direction = direction == "left" ? "right" : "left";
}

// --- remote and mirror walls ---

void RemoteParent::onCreate() {
    phy().setFixedRotation(true);
}

void RemoteParent::onStep() {
    powerControl(kind::remote_parent, kRemotePush, kRemotePull);
}

void MirrorWall::onCreate() {
    setLook(*this, drawLook(kMirrorWallLooks));
}

void MirrorWall::onStep() {
    if (!joints::nearer(*this, kind::static_parent, kMirrorWallReach) &&
        !joints::nearer(*this, kind::remote_1_wall, kMirrorMirrorReach)) {
        phy().setVelocity({-velocityOf(kind::remote_2).x, -velocityOf(kind::remote_1).y});
    } else {
        phy().setVelocity(phy().velocity() * -1);
    }
}

// --- rail walls ---

void RailWall::onCreate() {
    setLook(*this, drawLook(kRailWallLooks));
    rt::Instance* rail = joints::nearest(*this, kind::rail);
    if (!rail) return;  // no rail point: a loose wall
    slide = rt::physics().prismatic(
        rail->body, body, joints::pos(*this), vertical ? rt::Vec2{0, 10} : rt::Vec2{10, 0},
        {.motor = true, .speedPxPerSec = 0, .maxForce = kRailBrake, .collideConnected = true});
}

// --- double wall ---

void DoubleWallUpper::onCreate() {
    setLook(*this, 0);
    rt::Physics& p = rt::physics();
    rt::Instance* prev = &rt::create(kind::double_wall_line, x, y);
    p.distance(body, prev->body, {.frequency = kLinkFrequency, .dampingRatio = 0});
    for (int k = 1; k < kDoubleWallLinks; ++k) {
        rt::Instance& link = rt::create(kind::double_wall_line, x, y + k);
        p.distance(prev->body, link.body, {.frequency = kLinkFrequency, .dampingRatio = 0});
        prev = &link;
    }
    rt::Instance& low = rt::create(kind::double_wall_2, x, y + 50);
    p.distance(prev->body, low.body);
    lower = &low;
    if (rt::Instance* anchor = rt::first(kind::rail)) {
        slide = slideOn(*anchor, *this);
    } else {
        // Nothing to slide on: it stands where it was placed, and the lower wall hangs under it.
        p.setType(body, rt::BodyType::Static);
    }
    timer[0] = kDoubleWallSecondSlide;
}

void DoubleWallUpper::onTimer0() {
    rt::Instance* anchor = rt::first(kind::rail);
    rt::Instance* low = lower.get();
    if (anchor && low) low->as<DoubleWallLower>().slide = slideOn(*anchor, *low);
}

void DoubleWallLower::onCreate() {
    setLook(*this, 0);
    G().plugged2 = 0;
}

void DoubleWallLower::onStep() {
    rt::Instance* up = joints::nearest(x, y + kDoubleWallGap, kind::double_wall_1);
    if (!up) return;
    phy().setPosition({up->x, up->y + kDoubleWallGap});
    // Held under the upper wall, it moves as the upper wall does.
    phy().setVelocity(up->phy().velocity());
}

void DoubleWallLine::onCreate() {
    setLook(*this, drawLook(5));
}

// --- registration ---

void registerMovableWalls(rt::Registry& r) {
    r.kind<MovingWall>(kind::moving_wall)
        .touch(kind::dynamic_parent, &MovingWall::bump)
        .touch(kind::static_parent, &MovingWall::bump)
        .field("speed", &MovingWall::speed)
        .field("direction", &MovingWall::direction);
    r.kind<MoveBlocker>(kind::move_bloker_left);
    r.kind<MoveBlocker>(kind::move_bloker_right);

    r.family<RemoteParent>(kind::remote_parent)
        .touch(kind::static_parent, &RemoteParent::collideOnly)
        .touch(kind::mobile_parent, &RemoteParent::collideOnly)
        .touch(kind::remote_parent, &RemoteParent::collideOnly);
    r.kind<RemoteParent>(kind::remote_1, kind::remote_parent);
    r.kind<RemoteParent>(kind::remote_2, kind::remote_parent);
    r.kind<MirrorWall>(kind::remote_1_wall)
        .touch(kind::static_parent, &MirrorWall::collideOnly)
        .touch(kind::mobile_parent, &MirrorWall::collideOnly)
        .touch(kind::remote_1_wall, &MirrorWall::collideOnly);

    for (auto [name, vertical] : {std::pair{kind::map_rail_x, false}, std::pair{kind::map_rail_y, true}})
        r.kind<RailWall>(name, "", vertical)
            .touch(kind::static_parent, &RailWall::collideOnly)
            .touch(kind::mobile_parent, &RailWall::collideOnly);
    r.kind<Rail>(kind::rail);

    // The double walls meet these and nothing else; a leech never sticks to them.
    auto partners = [](auto k) {
        for (rt::KindName other :
             {kind::zaslona_collision, kind::waga_parent, kind::waga_parent_2, kind::brick,
              kind::solid_square_solid, kind::klatka_zamk, kind::static_parent})
            k.collideWith(other);
        return k;
    };
    partners(r.kind<DoubleWallUpper>(kind::double_wall_1));
    partners(r.kind<DoubleWallLower>(kind::double_wall_2));
    r.kind<DoubleWallLine>(kind::double_wall_line);
}

}  // namespace game

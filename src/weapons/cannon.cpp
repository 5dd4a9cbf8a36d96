/*
 * Picks up ammunition that lies at the sight, holds a circle or bomb on a joint or swaps a
 * fireball or freeze shot for a gun, and launches the held ones. Each step first drops a load that
 * has vanished, then tries the table rows until one loads. gotowa, the row flags and the two
 * joints together decide what may be loaded; a press on the sight leads through fire to shoot,
 * which empties the cannon. Timers then clear the joint of the shot, and until that happens the
 * same kind of ammunition is refused.
 */
#include "weapons/cannon.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "hazards/bombs.hpp"
#include "platform/particles/one_shot.hpp"
#include "weapons/weapons_common.hpp"

namespace game {

namespace {

// clang-format off
const std::array<LoadRow, 4> kLoads{{
    // load, ammunition, flag, picture frame, gun
    {LoadKind::Ball,   kind::circle,      &Cannon::kula_shot,     1, {}},
    {LoadKind::Bomb,   kind::bomb,        &Cannon::bomba_shot,    2, {}},
    {LoadKind::Flame,  kind::wegiel_fire, &Cannon::fireball_shot, 0, kind::flame},
    {LoadKind::Freeze, kind::frozer,      &Cannon::freeze_shot,   0, kind::freeze},
}};
// clang-format on

constexpr double kAimButtonDx = 35, kAimButtonDy = 45;
constexpr double kSightStartDx = 55;
constexpr double kStandDy = 30;

// Every plain bomb's `ready`: 0 while the cannon holds one, so no tap sets any of them off.
void setBombsReady(double ready) {
    rt::with(kind::bomb, [ready](rt::Instance& b) { b.as<Bomb>().ready = ready; });
}

}  // namespace

const std::array<LoadRow, 4>& loadRows() {
    return kLoads;
}

Cannon* firstCannon() {
    rt::Instance* c = rt::first(kind::armata);
    return c ? &c->as<Cannon>() : nullptr;
}

void setAimButtons(double canMove) {
    for (rt::KindName k : {kind::kierunek_armaty1, kind::kierunek_armaty2})
        rt::with(k, [canMove](rt::Instance& b) { b.as<AimButton>().can_move = canMove; });
}

// --- the cannon ---

void Cannon::onCreate() {
    frameSpeed = 0;
    frame = 0;
    rt::create(kind::kierunek_armaty1, x - kAimButtonDx, y + kAimButtonDy);
    rt::create(kind::kierunek_armaty2, x + kAimButtonDx, y + kAimButtonDy);
    // The sight is created 55 to the right, pinned at 70 and moved to 150 by its own step: for a
    // cannon at x = 200 that is 255, 270 and then 350.
    rt::Instance& sight = rt::create(kind::celownik, x + kSightStartDx, y);
    rt::physics().revolute(phy().handle(), sight.phy().handle(), {x + kSightJointDx, y});
    rt::create(kind::armata_stolik, x, y + kStandDy);
}

void Cannon::onStep() {
    // Lost loads go first because they reset gotowa, without which mayLoad would refuse all rows
    // in this step.
    dropLostLoads();
    for (const LoadRow& row : kLoads)
        if (tryLoad(row)) break;
    // Ten additions of 0.1 leave a double just below 1, so a plain comparison with 1 would miss
    // the tenth step; the end test goes through reachedOne instead.
    if (shake == 1) shakeCounter += 0.1;
    if (shakeCounter > 0) requestShake(-kCannonShake, kCannonShake);
    if (weapons::reachedOne(shakeCounter)) shake = shakeCounter = 0;
    if (anyLoad()) gotowa = 1;
}

// A loaded circle or bomb that is gone (lasered, teleported, burst) takes its load with it, so the
// cannon can be loaded again rather than stay loaded with nothing to fire.
void Cannon::dropLostLoads() {
    if (kula_shot == 1 && !ball) {
        kula_shot = 0, gotowa = 0, frame = 0;
        weapons::cut(ballJoint);
    }
    if (bomba_shot == 1 && !bomb) {
        bomba_shot = 0, gotowa = 0, frame = 0;
        weapons::cut(bombJoint);
        setBombsReady(1);
    }
}

bool Cannon::mayLoad(const LoadRow& row) const {
    if (gotowa != 0) return false;
    for (const LoadRow& other : kLoads)
        if (other.load != row.load && this->*other.flag == 1) return false;
    // A joint still set from the last shot blocks only its own kind: for 60 frames after a ball
    // has left, a circle is refused but a bomb may be loaded.
    if (row.load == LoadKind::Ball) return !ballJoint;
    if (row.load == LoadKind::Bomb) return !bombJoint;
    return true;
}

bool Cannon::tryLoad(const LoadRow& row) {
    if (!mayLoad(row)) return false;
    rt::Instance* sight = rt::first(kind::celownik);
    // Nearest is measured from the cannon's centre, so one candidate per row is tested, even when
    // another of its kind lies closer to the sight.
    rt::Instance* ammo = rt::world().nearestByPosition(x, y, row.ammunition);
    // The cannon's own outline, moved to the sight, must meet the nearest of its kind.
    if (!sight || !ammo) return false;
    rt::Placement atSight = placement();
    atSight.pos = {sight->x, sight->y};
    if (!maskMeets(atSight, *ammo)) return false;
    frame = row.frame;
    if (row.gun)
        mount(row, *ammo);
    else
        hold(row, *ammo);
    sfx("snd_cannon_load");
    gotowa = 1;
    this->*row.flag = 1;
    return true;
}

void Cannon::hold(const LoadRow& row, rt::Instance& ammo) {
    // The move comes before the joint, so that cannon and ammunition are pinned together at their
    // common centre.
    ammo.phy().setPosition({x, y});
    ammo.phy().setAngularVelocity(0);
    rt::JointH j = rt::physics().revolute(phy().handle(), ammo.phy().handle(), {x, y});
    if (row.load == LoadKind::Ball) {
        ballJoint = j;
        ball = &ammo;
    } else {
        bombJoint = j;
        bomb = &ammo;
        setBombsReady(0);
    }
}

void Cannon::mount(const LoadRow& row, rt::Instance& ammo) {
    // The cannon is levelled first because the gun's place and the pin are computed for rotation
    // 0: straight to the right, at x + 55 and x + 70.
    phy().setRotation(0);
    rt::Instance& gun = rt::create(row.gun, x + kSightStartDx, y);
    rt::physics().revolute(phy().handle(), gun.phy().handle(), {x + kSightJointDx, y});
    partEnd(ammo);
    ammo.destroy();
}

bool Cannon::fire(rt::Instance& sight) {
    if (gotowa == 1 && kula_shot == 1) {
        if (rt::Instance* shot = ball.get()) {
            // keepSet leaves ballJoint set after the cut, which holds back the next circle until
            // onTimer0. The flag has to fall now, or anyLoad would set gotowa again in the next
            // step.
            weapons::cut(ballJoint, /*keepSet*/ true);
            kula_shot = 0;
            timer[0] = kReloadFrames;
            shoot(sight, *shot, kind::pocisk);
            return true;
        }
    }
    if (gotowa == 1 && bomba_shot == 1) {
        if (rt::Instance* shot = bomb.get()) {
            weapons::cut(bombJoint, /*keepSet*/ true);
            bomba_shot = 0;
            timer[1] = kReloadFrames;
            setBombsReady(1);  // the flying bomb may be tapped
            shoot(sight, *shot, kind::pocisk_2);
            return true;
        }
    }
    return false;
}

void Cannon::shoot(rt::Instance& sight, rt::Instance& shot, rt::KindName escort) {
    shake = 1, shakeCounter = 0;
    frame = 0;
    gotowa = 0;
    rt::create(escort, shot.x, shot.y);
    // Fast enough to pass through a thin wall between two steps, so it is swept as a bullet.
    shot.phy().setBullet(true);
    // Rotation precedes the impulse because the push is given along the body's own x axis: at 90
    // degrees clockwise the shot leaves straight down.
    shot.phy().setRotation(sight.phy().rotation());
    shot.phy().localImpulse({kShotStrength, 0});
    rt::with(kind::celownik, [](rt::Instance& s) {
        partBomb(s);
        weapons::effectAt(s, rt::OneShotKind::Smoke, 3, colours::darkGrey);
        weapons::effectAt(s, rt::OneShotKind::Explosion, 1, colours::orange);
    });
    sfx("snd_cannon_shot");
}

void Cannon::onTimer0() {
    ballJoint = {};
}

void Cannon::onTimer1() {
    bombJoint = {};
}

void Cannon::turn(double degCw) {
    // The angle adds up without a limit; at 2 degrees a frame, a button held for 45 frames turns
    // the cannon by 90.
    phy().setRotation(phy().rotation() + degCw);
}

// --- aim buttons ---

void AimButton::onCreate() {
    frameSpeed = 0;
    can_move = 1;
    if (turnCw > 0) xscale = -1;
}

void AimButton::onStep() {
    bool aiming = rt::input().held() && can_move == 1 && rt::world().overlaps(*this, kind::mouse);
    frameSpeed = aiming ? 0.1 : 0;
    if (!aiming) return;
    rt::with(kind::armata, [this](rt::Instance& c) { c.as<Cannon>().turn(turnCw); });
}

// --- the sight ---

void Sight::onCreate() {
    partStart(*this);
}

void Sight::onStep() {
    Cannon* c = firstCannon();
    if (!c) return;
    // It does not orbit the cannon: it stays level with it and only takes its rotation.
    phy().setPosition({c->x + kSightDx, c->y});
    phy().setRotation(c->phy().rotation());
}

void Sight::onPress() {
    // With a gun mounted neither shot flag is set, so fire returns false and the press does
    // nothing.
    if (Cannon* c = firstCannon()) c->fire(*this);
}

void Sight::onRoomEnd() {
    partEnd(*this);
}

// --- registration ---

void registerCannon(rt::Registry& r) {
    r.kind<Cannon>(kind::armata)
        .field("gotowa", &Cannon::gotowa)
        .field("kula_shot", &Cannon::kula_shot)
        .field("bomba_shot", &Cannon::bomba_shot)
        .field("fireball_shot", &Cannon::fireball_shot)
        .field("freeze_shot", &Cannon::freeze_shot)
        .field("shake", &Cannon::shake)
        .field("shakeCounter", &Cannon::shakeCounter);
    r.kind<AimButton>(kind::kierunek_armaty1, "", -kAimStep).field("can_move", &AimButton::can_move);
    r.kind<AimButton>(kind::kierunek_armaty2, "", kAimStep).field("can_move", &AimButton::can_move);
    r.kind<Sight>(kind::celownik);
    r.kind<CannonStand>(kind::armata_stolik);
}

}  // namespace game

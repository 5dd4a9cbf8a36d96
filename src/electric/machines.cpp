/*
 * Runs the devices that a tap switches: one stops nearby creatures, one pulls bodies together, one
 * steers the world's gravity. The release handlers flip a flag, and the step handlers read it each
 * frame and do the work. The electron's step also rebuilds the bolt list that its draw handler
 * reads. The gravitron itself holds no switch state; it builds its walls and a separate switch
 * object that does. registerMachines ties each type to its kind.
 */
#include "electric/machines.hpp"

#include <cmath>

#include "common/colours.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "play/forces.hpp"

namespace game {

namespace {

using electric::Bolt;
using electric::closer;

constexpr double kMachineScale = 1.5;
constexpr double kRunningSpeed = 0.1;
constexpr double kSwitchSpeed = 0.4;
constexpr double kDimmed = 0.2;
constexpr int kElectronHeads = 2, kElectronBugs = 7;
constexpr int kSmallFlareFrom = 5;  // the sixth and seventh bug get a small flare
// Together these fill the nine slots of MagnetTargets, 5 + 4, by index in Magnetron::onStep;
// raising one means lowering the other or widening the array.
constexpr int kMagnetronBricks = 5, kMagnetronFrozen = 4;
constexpr int kMagnetronGlowEvery = 3, kGravitronGlowEvery = 5;
constexpr double kGravitronShake = 0.7;
constexpr electric::BoltLook kElectronBolts{6, 12, 4, 16, 2};
constexpr rt::Colour kElectronColours[] = {colours::magenta, colours::orange, colours::purple};

// What stops a walking machine: fixed walls, solid morphing squares and the movable walls.
constexpr rt::KindName kWalkBlockers[] = {kind::static_parent, kind::solid_square_solid,
                                          kind::mobile_static_parent};
constexpr int kWalkDirs[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool blockedAt(const rt::Instance& self, double x, double y) {
    for (rt::KindName k : kWalkBlockers)
        if (rt::world().overlapsAt(self, x, y, k)) return true;
    return false;
}

// A counter of 0 also passes, so callers add 1 before asking: with n = 3 the values 3, 6 and 9
// pass.
bool everyNth(double counter, int n) {
    return std::fmod(counter, n) == 0;
}

}  // namespace

// --- what the electron and the magnetron share ---

void TapMachine::onCreate() {
    alive = 0;
    xscale = yscale = kMachineScale;
    frame = 0;
    frameSpeed = 0;
    partStart(*this);
}

void TapMachine::onRelease() {
    alive = alive == 1 ? 0 : 1;
    if (alive == 1) {
        frameSpeed = kRunningSpeed;
    } else {
        frameSpeed = 0;
        // Rewinds the picture, which would otherwise stop wherever the animation happened to be.
        frame = 0;
    }
}

// Counterpart of the partStart in onCreate. Taps touch neither, so the pair spans the stay in the
// room and not the time switched on.
void TapMachine::onRoomEnd() {
    partEnd(*this);
}

void TapMachine::walk() {
    if (G().lock != "none") return;
    // The pointer stays where the finger was lifted, so a machine walks on toward it.
    for (const auto& d : kWalkDirs) {
        if (!rt::world().overlapsAt(*this, x + kWalkReach * d[0], y + kWalkReach * d[1], kind::mouse))
            continue;
        // Looks 2 px ahead, more than the 1.5 px step, so the machine halts before it is pushed
        // into a blocker. Only this direction is dropped; the others are still tried.
        if (blockedAt(*this, x + 2 * d[0], y + 2 * d[1])) continue;
        phyMove(*this, x + kWalkStep * d[0], y + kWalkStep * d[1], kWalkStep);
    }
}

void TapMachine::dimAtEnd() {
    alpha = rt::exists(kind::point_counter) ? kDimmed : 1;
}

// --- electron ---

void Electron::onStep() {
    rt::Instance* lead = rt::first(kind::elektron);
    auto heads = electric::ranked<kElectronHeads>(lead->x, lead->y, kind::snake_head);
    auto bugs = electric::ranked<kElectronBugs>(lead->x, lead->y, kind::red_bug);
    // Emptied in both states, so switching off also clears the bolts of the last frame.
    bolts.clear();
    if (alive == 1) {
        partElectron(*this);
        sfxOnce("snd_elektron_ready");
        bool hit = false;
        // Rank 0 is the nearest of its kind, so the hit sound needs the nearest head or the
        // nearest bug in reach. Ranks past the count repeat the farthest creature: a single bug in
        // reach enters the list seven times, twice with a small flare.
        auto paralyse = [&](const rt::InstanceRef& ref, int rank, Bolt::Mark mark) {
            rt::Instance* t = ref.get();
            if (!closer(*this, t, kElectronReach)) return;
            t->phy().setActive(false);
            bolts.push_back({ref, mark});
            hit = hit || rank == 0;
        };
        for (int k = 0; k < kElectronHeads; ++k) paralyse(heads[k], k, Bolt::Mark::Flare);
        for (int k = 0; k < kElectronBugs; ++k)
            paralyse(bugs[k], k, k >= kSmallFlareFrom ? Bolt::Mark::SmallFlare : Bolt::Mark::Flare);
        if (hit) sfxOnce("snd_elektron_hit");
    } else {
        // Off frees every creature, also those something else stopped.
        rt::with(kind::snake_head, [](rt::Instance& i) { i.phy().setActive(true); });
        rt::with(kind::red_bug, [](rt::Instance& i) { i.phy().setActive(true); });
        walk();
    }
    dimAtEnd();
}

void Electron::onDraw() {
    // Picked on every draw, on or off, so the effects stream advances equally in both states. The
    // upper bound 2 is the last index of the colour array and must change with it.
    rt::Colour c = kElectronColours[rt::rng(rt::RngStream::effects).irandom(0, 2)];
    if (alive == 1) electric::throwBolts(*this, x, y, bolts, c, kElectronBolts);
    rt::draw().self(*this);
}

// --- magnetron ---

void Magnetron::onStep() {
    rt::Instance* lead = rt::first(kind::magnetron);
    MagnetTargets object{};  // `object`, `object1` .. `object8`: the bricks, then the frozen shapes
    auto bricks = electric::ranked<kMagnetronBricks>(lead->x, lead->y, kind::brick);
    auto frozen = electric::ranked<kMagnetronFrozen>(lead->x, lead->y, kind::frozen_parent);
    for (int k = 0; k < kMagnetronBricks; ++k) object[k] = bricks[k];
    // Bricks hold slots 0 to 4, frozen shapes 5 to 8.
    for (int k = 0; k < kMagnetronFrozen; ++k) object[kMagnetronBricks + k] = frozen[k];
    if (alive == 1) {
        // Drawn toward each target once per rank: with fewer bricks the farthest draws it repeatedly.
        for (const rt::InstanceRef& ref : object) {
            // With two bricks in range, the nearer gives one impulse of 140 and the other fills
            // four ranks, giving 4 x 140 = 560.
            rt::Instance* t = ref.get();
            if (closer(*this, t, kMagnetronReach))
                phy().impulseAt({t->x, t->y}, electric::toward(x, y, t->x, t->y, kMagnetronSelfPull));
        }
        // Receives all nine targets, also those beyond kMagnetronReach: the test above guards only
        // the machine's own impulse.
        magnetPull(object);
        sfxOnce("snd_magnetron");
        // Kept across taps: switched off at 4, the machine next glows at 6, its second frame back
        // on.
        counter += 1;
        if (everyNth(counter, kMagnetronGlowEvery)) partMagnetron(*this);
    }
    walk();
    dimAtEnd();
}

// --- gravitron ---

void Gravitron::onCreate() {
    // The box is not symmetric: the upper wall stands 32 px from the centre, the lower one 22 px,
    // the sides 32 px each.
    rt::create(kind::gravitron_wall, x, y - 32).angle = 90;
    rt::create(kind::gravitron_wall, x, y + 22).angle = 90;
    rt::create(kind::gravitron_wall, x + 32, y);
    rt::create(kind::gravitron_wall, x - 32, y);
    rt::create(kind::graviton_back, x, y);
}

void Gravitron::onStep() {
    alpha = rt::exists(kind::point_counter) ? kDimmed : 1;
}

void GravitonSwitch::onCreate() {
    on = counter = 0;
    frameSpeed = kSwitchSpeed;
    partStart(*this);
}

void GravitonSwitch::onRelease() {
    on = on == 1 ? 0 : 1;
}

void GravitonSwitch::onRoomEnd() {
    partEnd(*this);
}

void GravitonSwitch::onStep() {
    if (on != 1) return;  // switched off, the world keeps the gravity last set
    rt::Vec2 tilt = rt::input().tilt();
    // The axes are swapped: the tilt's y drives the sideways pull and its x the vertical one. A
    // tilt of x 0.5 and y 0.2 gives gravity (6, 15).
    rt::physics().setGravity({tilt.y * kGravityFactor, tilt.x * kGravityFactor});
    counter += 1;
    if (everyNth(counter, kGravitronGlowEvery)) partGravitron(*this);
    requestShake(-kGravitronShake, kGravitronShake);
    sfxOnce("snd_gravitron");
}

// The casts on alive are needed for its type: a pointer to an inherited member keeps the base's
// type, even when written &Electron::alive.
void registerMachines(rt::Registry& r) {
    // Both walk on the floors and against the walls; the magnetron meets what it pulls in.
    r.kind<Electron>(kind::elektron)
        .touch(kind::static_parent, &Electron::collideOnly)
        .field("alive", static_cast<double Electron::*>(&TapMachine::alive));
    r.kind<Magnetron>(kind::magnetron)
        .touch(kind::static_parent, &Magnetron::collideOnly)
        .touch(kind::brick, &Magnetron::collideOnly)
        .touch(kind::frozen_parent, &Magnetron::collideOnly)
        .field("alive", static_cast<double Magnetron::*>(&TapMachine::alive))
        .field("counter", &Magnetron::counter);
    r.kind<Gravitron>(kind::gravitron);
    r.kind<GravitonSwitch>(kind::graviton_back)
        .field("on", &GravitonSwitch::on)
        .field("counter", &GravitonSwitch::counter);
    r.kind<GravitronWall>(kind::gravitron_wall).touch(kind::mobile_parent, &GravitronWall::collideOnly);
}

}  // namespace game

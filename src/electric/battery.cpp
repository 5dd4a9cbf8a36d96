#include "electric/battery.hpp"

#include "common/blast.hpp"
#include "common/colours.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "play/forces.hpp"

namespace game {

namespace {

using electric::Bolt;
using electric::closer;
using electric::effectAt;

constexpr electric::BoltLook kBatteryBolts{5, 15, 3, 20, 3};
constexpr double kBoltRise = 28;  // the bolts leave the coil's top
constexpr rt::Colour kBoltColours[] = {colours::blue, colours::navy, colours::cyan};
constexpr double kShakeOn = 1, kShakeFailing = 35;
constexpr int kFailingShakeFrames = 10;

constexpr double kPlugCharges = 20;    // px: a plug this near the accumulator charges it
constexpr double kPlugHolds = 10;      // px: farther than this, both plugs let it go
constexpr double kChargedSpeed = 0.2;  // the charged picture's animation
constexpr double kMachineBigBomb = 50;

}  // namespace

// --- battery ---

void Battery::onCreate() {
    machine = "on";
    power = off_counter = bug_counter = 0;
    frameSpeed = 0;
    partStart(*this);
}

void Battery::onRoomEnd() {
    partEnd(*this);
}

void Battery::chooseTargets() {
    bodies = electric::ranked<kBatteryBodies>(x, y, kind::mobile_parent);
    bug = rt::world().near(x, y, kind::red_bug, 1);
    stoned = rt::world().near(x, y, kind::stoned_group, 1);
}

void Battery::onBeginStep() {
    chooseTargets();
    rt::Instance* nearest = bodies[0].get();
    if (on()) {
        frame = 0;
        if (closer(*this, nearest, kBatteryReach) || closer(*this, stoned.get(), kBatteryStoneReach))
            sfxOnce("snd_electriced");
    } else {
        frame = 1;
        sfxOnce("snd_electro_awaria");
    }
    if (power > 10 && rt::count(kind::mobile_parent) > kBatteryCrowd) turnOff();
    // A charged accumulator on the leech drains it, every frame the leech holds.
    bool live = G().elektro1 == 1 || G().elektro2 == 1;
    if (rt::exists(kind::wtyczka1) && rt::exists(kind::akumulator) && live && accumulatorCharged()) turnOff();
    if (!on()) {
        off_counter += 1;
        if (nearest) nearest->phy().setActive(true);
    }
    if (off_counter == kBatteryOffFrames) {
        machine = "on";
        power = off_counter = 0;
    }
    if (on()) strike();
}

void Battery::strike() {
    rt::Instance* nearest = bodies[0].get();
    bool stonedNear = closer(*this, stoned.get(), kBatteryStoneReach);
    // The bolts go to a stoned shape first, and let the body go.
    if (closer(*this, nearest, kBatteryReach)) nearest->phy().setActive(stonedNear);
    rt::Instance* b = bug.get();
    if (!closer(*this, b, kBatteryReach)) return;
    bug_counter += 1;
    sfxOnce("snd_electriced");
    if (bug_counter != kBatteryBugKill) return;
    bug_counter = 0;
    partEnd(*b);
    b->destroy();
    sfx("snd_flamed");
}

void Battery::onStep() {
    if (on() && electric::nearer(*this, kind::mobile_parent, kBatteryReach))
        requestShake(-kShakeOn, kShakeOn);
    if (!on() && off_counter < kFailingShakeFrames) requestShake(-kShakeFailing, kShakeFailing);

    bolts.clear();
    if (!on()) return;
    if (closer(*this, stoned.get(), kBatteryStoneReach)) {
        bolts.push_back({stoned, Bolt::Mark::Smoke});
    } else if (closer(*this, bodies[0].get(), kBatteryReach)) {
        bolts.push_back({bodies[0], Bolt::Mark::Flare});
    }
    for (int k = 1; k < kBatteryBodies - 1; ++k)
        if (closer(*this, bodies[k].get(), kBatteryReach)) bolts.push_back({bodies[k], Bolt::Mark::Flare});
    // A seventh body struck while the room is crowded overloads the coil: it fails next frame.
    rt::InstanceRef last = bodies[kBatteryBodies - 1];
    if (closer(*this, last.get(), kBatteryReach) && rt::count(kind::dynamic_parent) > kBatteryCrowd) {
        bolts.push_back({last, Bolt::Mark::Flare});
        power = kBatteryOverload;
    }
    if (closer(*this, bug.get(), kBatteryReach)) bolts.push_back({bug, Bolt::Mark::Sparks});
}

void Battery::onDraw() {
    rt::Colour c = kBoltColours[rt::rng(rt::RngStream::effects).irandom(0, 2)];
    if (on()) electric::throwBolts(*this, x, y - kBoltRise, bolts, c, kBatteryBolts);
    rt::draw().self(*this);
}

// --- accumulator ---

bool accumulatorCharged() {
    rt::Instance* a = rt::first(kind::akumulator);
    return a && a->as<Accumulator>().elektro == 1;
}

void Accumulator::onCreate() {
    elektro = 0;
    frameSpeed = 0;
}

void Accumulator::onStep() {
    // A plug at the accumulator charges it while the other plug sits on the battery.
    if (electric::nearer(*this, kind::wtyczka1, kPlugCharges) && G().elektro2 == 1) elektro = 1;
    if (electric::nearer(*this, kind::wtyczka2, kPlugCharges) && G().elektro1 == 1) elektro = 1;
    rt::SpriteSet& sprites = rt::game().sprites();
    if (elektro == 1) {
        sprite = sprites.find("spr_akumulator_on");
        frameSpeed = kChargedSpeed;
    } else {
        sprite = sprites.find("spr_akumulator_off");
        frameSpeed = 0;
    }
    // Between 10 and 20 px the picture shows a charge the frame does not keep.
    if (!electric::nearer(*this, kind::wtyczka1, kPlugHolds) &&
        !electric::nearer(*this, kind::wtyczka2, kPlugHolds))
        elektro = 0;
    if (G().elektro1 == 0 && G().elektro2 == 0) elektro = 0;
}

// --- electric machine ---

void ElectroMachine::onCreate() {
    kierunek_x = kierunek_y = 0;
    frame = rt::rng(rt::RngStream::looks).irandom(0, kMachineLooks - 1);
    frameSpeed = 0;
}

void ElectroMachine::onStep() {
    if (!rt::world().overlaps(*this, kind::elektro_machine_stoper) && accumulatorCharged())
        phyMove(*this, x + kierunek_x, y + kierunek_y, kMachineStep);
    if (blastReaches(*this, &Globals::bang, kind::bomb_complete, kMachineBigBomb)) {
        effectAt(rt::OneShotKind::Firework, *this, 2, colours::black);
        destroy();
    }
}

// --- bulb ---

void Bulb::onCreate() {
    intact = 1;
    frame = 0;
    frameSpeed = 0;
}

void Bulb::knock(rt::Instance&) {
    if (intact != 1) return;
    effectAt(rt::OneShotKind::Firework, *this, 5, colours::yellow);
    effectAt(rt::OneShotKind::Firework, *this, 5, colours::white);
    frame = 1;
    frameSpeed = 0;
    intact = 0;
    rt::Game& g = rt::game();
    g.setBackground(-1, g.room().bgScale);  // the lights go out for the rest of the level
    sfx("snd_zarowka");
}

void registerBattery(rt::Registry& r) {
    // The leech plugs declare their meeting with the battery and the accumulator.
    r.kind<Battery>(kind::lighting)
        .field("machine", &Battery::machine)
        .field("power", &Battery::power)
        .field("off_counter", &Battery::off_counter)
        .field("bug_counter", &Battery::bug_counter);
    r.kind<Accumulator>(kind::akumulator).field("elektro", &Accumulator::elektro);
    r.kind<ElectroMachine>(kind::elektro_machine)
        .touch(kind::mobile_parent, &ElectroMachine::collideOnly)
        .field("kierunek_x", &ElectroMachine::kierunek_x)
        .field("kierunek_y", &ElectroMachine::kierunek_y);
    r.kind<MachineStop>(kind::elektro_machine_stoper);
    r.kind<Bulb>(kind::zarowka)
        .touch(kind::brick, &Bulb::knock)
        .touch(kind::kwadrat, &Bulb::knock)
        .touch(kind::mobile_parent, &Bulb::knock)
        .field("intact", &Bulb::intact);
}

}  // namespace game

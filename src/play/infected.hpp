#pragma once
// Infected bases: where a square, circle or triangle base will stand once the infection is gone.
// Dormant, one wakes while a shape of its kind is near; awake, it swallows the stoned shapes of its
// kind without points (their own touch does that), a tapped bomb of the right kind right beside it
// cures it into the normal base, and the big bomb destroys it. With no shape of its kind left in
// any live or stoned form, it becomes the normal base by itself.
#include "common/globals.hpp"
#include "platform/runtime/game.hpp"

namespace game {

struct InfectedSpec {
    rt::KindName dormant;
    rt::KindName awake;
    rt::KindName live;      // the shape kind
    rt::KindName stoned;    // its stoned form
    rt::KindName base;      // the normal base it becomes
    double wakeSize;       // of the black explosion when a live shape wakes it
    bool smokeAtCreation;  // the dormant square base's white smoke
    bool smokeOnSleep;     // the awake circle and triangle bases' white smoke on falling dormant
};

// `stoned_base_parent`: the six kinds; creatures only ask whether a member exists.
struct StonedBaseParent : rt::Instance {};

struct InfectedBase : StonedBaseParent {
    InfectedBase(const InfectedSpec* s, bool awake) : spec(s), awake(awake) {}
    const InfectedSpec* spec;
    bool awake;
    void onCreate() override;
    void onStep() override;

private:
    void stepDormant();
    void stepAwake();
    bool curedBy(rt::KindName bombKind, double Globals::*flag);
};

void registerInfected(rt::Registry& r);

}  // namespace game

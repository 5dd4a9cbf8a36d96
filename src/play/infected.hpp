#pragma once
// Infected bases: where a square, circle or triangle base will stand once the infection is gone.
// Dormant, one wakes while a shape of its kind is near; awake, it swallows the stoned shapes of its
// kind without points (their own touch does that), a tapped bomb of the right kind right beside it
// cures it into the normal base, and the big bomb destroys it. With no shape of its kind left in
// any live or stoned form, it becomes the normal base by itself. Its kinds and looks are part of its
// shape family's row.
#include "common/globals.hpp"
#include "platform/runtime/game.hpp"
#include "play/shape_families.hpp"

namespace game {

// `stoned_base_parent`: the six kinds; creatures only ask whether a member exists.
struct StonedBaseParent : rt::Instance {};

struct InfectedBase : StonedBaseParent {
    InfectedBase(const ShapeFamilyRow* f, bool awake) : family(f), row(&f->infected), awake(awake) {}
    const ShapeFamilyRow* family;
    const InfectedRow* row;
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

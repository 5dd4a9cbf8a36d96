#pragma once
// The services every game folder calls, each under one name: the effect slots and particle presets,
// the bolt and rope drawing, the shake request and the sounds. Callers say only when and on which
// instance; the effects folder decides what each effect looks like, and the shake request moves the
// view. Declared here, below every game folder, so that no folder reaches sideways into another for
// them.
//
// Effect slots: an instance that shows particles opens its slots in its creation handler
// (partStart, and partStart2 for the closing bursts and mascot farewells), calls presets while it
// lives, and releases its slots when it removes itself or at room end (partEnd, partEnd2). Each
// preset reconfigures its slot's particle type and emits at the caller's position at the moment of
// the call, or around the point it is given. A preset on a closed slot, or a release of a closed
// slot, does nothing. To act on another instance's slot, run the call as that instance:
//     rt::with(kind::pocisk, [](rt::Instance& i) { game::partEnd(i); });
// The room's end frees every particle system, so slots left open read as closed afterwards.
#include <string_view>

#include "common/sound.hpp"
#include "platform/gfx/draw.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/instance.hpp"

namespace game {

// --- slots
void partStart(rt::Instance& self);
void partStart2(rt::Instance& self);
void partEnd(rt::Instance& self);
void partEnd2(rt::Instance& self);
// Open: its system, type and emitter all still exist.
bool slot1Open(const rt::Instance& self);
bool slot2Open(const rt::Instance& self);

// --- point bursts (slot 1)
void partSquare(rt::Instance& self);
void partCircle(rt::Instance& self);
void partCircleGreen(rt::Instance& self);
void partCircleMad(rt::Instance& self);
void partCircleBig(rt::Instance& self);
void partBigSquare(rt::Instance& self);
void partTriangle(rt::Instance& self);
void partTriangleBig(rt::Instance& self);
void partDiamond(rt::Instance& self);
void partCircleWall(rt::Instance& self);
void partWall(rt::Instance& self);
void partBomb(rt::Instance& self);
void partBombBig(rt::Instance& self);
void partWallCrush(rt::Instance& self, double x, double y);
void partShopBuy(rt::Instance& self);
void partPencilBuy(rt::Instance& self);

// --- closing bursts (slot 2)
void partSquareEnd(rt::Instance& self);
void partBigSquareEnd(rt::Instance& self);
void partCircleEnd(rt::Instance& self);
void partCircleMadEnd(rt::Instance& self);
void partCircleBigEnd(rt::Instance& self);
void partTriangleEnd(rt::Instance& self);
void partDiamondEnd(rt::Instance& self);
void partTriangleBigEnd(rt::Instance& self);

// --- mascot farewells (slot 2)
void partMascotSquareEnd(rt::Instance& self);
void partMascotCircleEnd(rt::Instance& self);
void partMascotTriangleEnd(rt::Instance& self);
void partMascotBigSquareEnd(rt::Instance& self);
void partMascotMadCircleEnd(rt::Instance& self);

// --- pop-up sparkles (slot 1)
void partBonus1(rt::Instance& self);
void partBonus2(rt::Instance& self);
void partBonus5(rt::Instance& self);
void partBonus10(rt::Instance& self);
void partBonusGalaxy(rt::Instance& self);
void partBonusStinky(rt::Instance& self);
void partBonusGravityStar(rt::Instance& self);
void partBonusCombo(rt::Instance& self);
void partBonusBuilder(rt::Instance& self);
void partMystery(rt::Instance& self);

// --- motes over the whole screen (slot 1)
void partMenu(rt::Instance& self);
void partIntro(rt::Instance& self);
void partTutorialStory(rt::Instance& self);
void partMapEnd(rt::Instance& self);
void partGravity(rt::Instance& self);

// --- motes around the caller (slot 1)
void partGalaxy(rt::Instance& self);
void partFreeze(rt::Instance& self);
void partStinky(rt::Instance& self);
void partStars(rt::Instance& self);
void partArch(rt::Instance& self);
void partCristal(rt::Instance& self);
void partEye(rt::Instance& self);
void partMagnetron(rt::Instance& self);
void partGravitron(rt::Instance& self);
void partWtyczka(rt::Instance& self);
void partWtyczkaExt(rt::Instance& self, double x, double y);
void partElectron(rt::Instance& self);

// --- rising fire around a point (slot 1)
void partLittleFire(rt::Instance& self, double x, double y);
void partFlame(rt::Instance& self, double x, double y);
void partFlameThrower(rt::Instance& self, double x, double y);
void partBigFire(rt::Instance& self, double x, double y);
void partBlueFire(rt::Instance& self, double x, double y);

// --- trails that stay where they are born (slot 1)
void partLaser(rt::Instance& self);
void partCanonBall(rt::Instance& self);

// --- portal swirls (slot 1)
void partPortalOut(rt::Instance& self);
void partPortalIn(rt::Instance& self);
void partWhiteHole(rt::Instance& self);

// --- finger flashes (slot 1)
void partTap(rt::Instance& self);
void partFireLight(rt::Instance& self);

// --- presets of their own form
void partFlyingSquares(rt::Instance& self);  // one particle on each slot
void partMapNumber(rt::Instance& self);      // a fresh set of its own at each call (slot 1)
void partMenuBuy(rt::Instance& self);        // a stream of 50 a frame until partEnd (slot 1)

// --- one-shot effects (the platform's bursts, rings, fireworks and smoke)

// A one-shot effect at a point or at an instance, above the instances unless told otherwise.
void oneShotAt(double x, double y, rt::OneShotKind kind, double size, rt::Colour c,
               rt::Layer layer = rt::Layer::Above);
inline void oneShotAt(const rt::Instance& at, rt::OneShotKind kind, double size, rt::Colour c,
                      rt::Layer layer = rt::Layer::Above) {
    oneShotAt(at.x, at.y, kind, size, c, layer);
}

// A preset as a value, for tables of kinds that burst different presets (nullptr: none).
using Preset = void (*)(rt::Instance&);

// --- drawing, for draw handlers (the current game's draw state and random numbers)

// One jagged bolt from (x1, y1) to (x2, y2) in the draw colour in force: corners at random steps of
// stepMin..stepMax pixels along the line, thrown sideways by offsetMin..offsetMax. Callers draw two
// to four bolts between the same points in a frame, each with its own course.
void drawLightning(double x1, double y1, double x2, double y2, double stepMin, double stepMax,
                   double offsetMin, double offsetMax);
// A rope from (x1, y1) toward (x2, y2): copies of the picture laid end to end along the line, each
// turned to it, stopping short of the end by up to one piece. Both leave the draw colour and alpha
// as they found them.
void drawRope(double x1, double y1, double x2, double y2, rt::SpriteId spr);
void drawRope(double x1, double y1, double x2, double y2, std::string_view spr);

// --- the shake request
//
// An element raises `shaked` and asks for a shake with a range; the view jumps once, and the shake
// keeper `screen_shake_keeper` puts it back on the first frame without a pending request.

// Serves a pending request (`shaked` is 1): view 0 moves by a whole random offset drawn from
// low..high on each axis, from where it stands, and the request is cleared. Without a pending
// request nothing happens.
void screenShake(double low, double high);
// Raises the request and serves it at once with this range: what every shaking element does.
void requestShake(double low, double high);

// --- the finger power, for the pieces that move as the shapes do
//
// One frame of the finger power on a kind or family: with the push sign the nearest instances
// within 110 px of the pointer get push / 2 away from the touch point, with the pull sign the whole
// pull strength toward it, up to ten with the many sign; nothing moves while `can_move` is not 1.
void powerControl(rt::KindRef kind, double push, double pull);
// The rope's variant: the four nearest only, and no `can_move` gate.
void powerControlLinka(rt::KindRef kind, double push, double pull);

// --- the blast push, for the bombs
//
// The 13 members of `mobile_parent` nearest to the bomb, each taken once, that lie less than
// `radius` px from it get an impulse of strength / 2 applied at the bomb: the four nearest in a
// random direction, the others straight away from it. `pushOutExt` does the same to the instances
// of one kind (loose bricks).
void pushOut(rt::Instance& bomb, double radius, double strength);
void pushOutExt(rt::Instance& bomb, double radius, double strength, rt::KindRef kind);

}  // namespace game

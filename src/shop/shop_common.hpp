#pragma once
// What the shop, the dialogs and the reward paths share: the pencil balance and the banked points
// with their save keys, the counters' burst, the refusal caption, the view's reference points and
// switching groups of kinds on and off.
#include <initializer_list>
#include <string>

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "platform/runtime/game.hpp"

namespace game::shop {

// --- the wallet: the in-memory value is the one tested and shown; the save file follows every
// change in the same handler.
double readPencils();  // POINTS/PENCILS into `pencils`, returned
double readFinalPoints();
void changePencils(double by);  // and writes POINTS/PENCILS
// Every pencil counter that exists bursts its pencil sparks.
void burstCounters();

// --- refusals: a caption on a red-to-yellow ellipse, shown for a while by its owner
struct Caption {
    std::string text;
    int framesLeft = 0;
    void show(std::string t, int frames) {
        text = std::move(t);
        framesLeft = frames;
    }
    void tick() {
        if (framesLeft > 0 && --framesLeft == 0) text.clear();
    }
    bool showing() const { return framesLeft > 0; }
};
void drawRefusal(const std::string& text, double x, double y, double scale = 0.8);
// Text on one colour, top left at (x, y).
void drawText(const std::string& text, double x, double y, double scale, rt::Colour c, double wrap = -1,
              double sep = -1, double angle = 0, double alpha = 1);

// --- places
rt::Vec2 viewCentre();
rt::Vec2 viewQuarter();  // the view's left edge plus a quarter of its width, its top plus a quarter

// --- groups of kinds
void activateAll(std::initializer_list<rt::KindName> kinds);
void deactivateAll(std::initializer_list<rt::KindName> kinds);
void destroyAll(rt::KindRef kind);
void destroyAll(std::initializer_list<rt::KindName> kinds);

// A press began this frame at a point the instance's picture does not cover.
bool pressedOutside(const rt::Instance& self);
// The finger is down this frame at a point the instance's picture does not cover.
bool heldOutside(const rt::Instance& self);

}  // namespace game::shop

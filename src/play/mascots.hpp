#pragma once
// Mascots: one small character along the top of a level for each kind of movable piece present. A
// tap locks the finger power onto its kind (the game-wide `lock`), a second tap releases it; it
// drifts sideways after the finger, cheers when a shape of its kind is scored, wears the skin chosen
// in the shop, and leaves once its kind has been missing for ten frames of its life.
#include <string>
#include <vector>

#include "common/globals.hpp"
#include "platform/runtime/game.hpp"
#include "play/shape_families.hpp"

namespace game {

// The skins of the shop, in the order of the picture table; BASIC is the one every mascot has.
inline constexpr const char* kMascotSkins[] = {"BASIC", "BARON", "CYBER", "GIRL",
                                               "MAGIC", "ASTRO", "WILD",  "GLASS"};
inline constexpr int kSkinCount = 8;

// A mascot kind: the lock it sets and while what it stays. The mascots of shape kinds take these from
// their shape family's row; the others have rows of their own.
struct MascotRow {
    rt::KindName kind;
    const char* lock;                      // the value of `lock` it sets
    std::vector<rt::KindName> stays = {};  // it stays while any of these exists; empty: never leaves
    double Globals::*cheer = nullptr;      // none: its picture plays as its data gives
    MascotLooks looks;
};

// Every mascot kind: those of the shape families first, then the others.
const std::vector<MascotRow>& mascotRows();

// The normal picture a mascot wears under a skin (the locked one is the same name with "_lock"). A
// skin without pictures of its own for this mascot, or a text that is no skin, gives the BASIC one.
std::string mascotPicture(const MascotRow& row, const std::string& skin);

// `mascot_parent`: the mascots share their kind data (a floating body); no handlers of its own.
struct MascotParent : rt::Instance {};

struct Mascot : MascotParent {
    explicit Mascot(const MascotRow* r) : row(r) {}
    const MascotRow* row;
    std::string obrazek;         // its normal picture, chosen at creation
    std::string obrazek_frozen;  // its locked picture
    double end_timer = 0;        // frames of its life in which its kind was missing

    void onCreate() override;
    void onStep() override;
    void onRelease() override;
    void onAnimationEnd() override;

    bool holdsLock() const { return G().lock == row->lock; }

private:
    void hang();
    void drift();
    bool leave();  // true when it removed itself
    void show(bool lockedPicture);
    rt::SpriteId normal_ = rt::kNoSprite, locked_ = rt::kNoSprite;
    double hangY = 0;  // the height of its row
};

void registerMascots(rt::Registry& r);

}  // namespace game

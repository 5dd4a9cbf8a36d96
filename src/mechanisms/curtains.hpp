#pragma once
// Curtains: hanging pieces tied to walls and to each other by short ropes, cut by a shape of the
// right kind. The square curtain is a pair of pieces, the upper one also tied to a wall; a square
// touching a piece cuts that piece's tie to its partner, so the pair parts once both ties are cut.
// The triangle curtain is a chain of five pieces between two walls; a triangle striking the middle
// piece breaks it, and the chain hangs in two halves from its walls. Each piece makes its own ropes
// when it is created, to the nearest piece or wall of the kind its row names.
#include <array>

#include "platform/runtime/game.hpp"

namespace game {

// One rope a piece makes at its creation: to the nearest instance of `to`, at most `maxLength` px
// between the two centres. `within` > 0: only when that wall's box is nearer than this.
struct CurtainTie {
    rt::KindName to;
    double maxLength = 0;
    double within = 0;
};

struct CurtainRow {
    rt::KindName name;
    int looks;                       // picture frames, one drawn at creation; 0: the picture animates
    std::array<CurtainTie, 2> ties;  // a tie to no kind is none
    int partnerTie = -1;             // a square piece's tie to the other piece of its pair
};
const CurtainRow* findCurtainRow(rt::KindName kind);

// `zaslona_collision`: the family of the curtain pieces, with no handlers; the leeches weld to its
// members and the double walls collide with them.
struct CurtainFamily : rt::Instance {};

// A curtain piece: `zaslona_1` .. `zaslona_4`, and the base of the pieces below. Its ropes go with
// its body, and with its partners' bodies.
struct Curtain : CurtainFamily {
    explicit Curtain(const CurtainRow* row) : row(row) {}
    const CurtainRow* row;
    std::array<rt::InstanceRef, 2> partner;
    std::array<rt::JointH, 2> rope;
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
    // The big bomb's blast; true when the piece went.
    virtual bool blownAway();
};

// `zaslona_square`, `zaslona_square_2`: a piece of the square curtain. Its partner rope is the one
// to the other piece of the pair, whichever of the two was made first; a square touching the piece
// cuts it, once.
struct SquareCurtain : Curtain {
    using Curtain::Curtain;
    double cut = 0;  // 1 once a square has cut the partner rope
    void onCreate() override;
    void square(rt::Instance& block);
};

// `srodek_zaslony`: the middle piece of the triangle curtain. A triangle's touch strikes it; ten
// frames of shaking later it breaks, and both halves of the chain hang free of each other.
struct CurtainMiddle : Curtain {
    using Curtain::Curtain;
    double hit = 0;
    double shake = 0;  // 0 to 1 in tenths
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    bool blownAway() override;
    void triangle(rt::Instance& shape);
};

void registerCurtains(rt::Registry& r);

}  // namespace game

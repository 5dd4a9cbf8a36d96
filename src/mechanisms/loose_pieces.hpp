#pragma once
// Small pieces that weapons and creatures act on: the fur ball and the two bricks, loose bodies the
// finger moves; the ball wall, a coloured barrier that only circles crack; and the glass pane, which
// only a bomb's blast breaks.
#include "mechanisms/walls.hpp"
#include "platform/runtime/game.hpp"
#include "play/shapes.hpp"

namespace game {

// What the loose pieces differ in.
struct LoosePieceRow {
    rt::KindName name;
    int looks;        // picture frames, one drawn at creation
    bool slot;        // holds an effect slot while it lives
    bool bombJitter;  // jumps about while the plain bomb's flag is up
    bool flameShot;   // bursts in a flame shot
    bool laser;       // vanishes in the laser beam
};
const LoosePieceRow* findLoosePieceRow(std::string_view kind);

// `furball`, `brick`, `brick_square`, by their rows.
struct LoosePiece : MobileParent {
    explicit LoosePiece(const LoosePieceRow* r) : row(r) {}
    const LoosePieceRow* row;
    void onCreate() override;
    void onStep() override;  // the big bomb's blast; the plain bomb's jitter
    void onRoomEnd() override;
    void portal(rt::Instance& entry);
    void bigFire(rt::Instance& fire);
    void flameShot(rt::Instance& shot);
    void laser(rt::Instance& beam);
    void remove();
};

inline constexpr int kBallWallPictures = 4;
inline constexpr int kBallWallFrames = 4;        // whole, two cracks, shattered
inline constexpr int kBallWallShatter = 15;      // frames from the third crack until it is gone
inline constexpr int kBallWallShakeFrames = 10;  // a hit shakes the view this long

// `ball_wall`: cracks one stage at each frame of contact with a circle and goes 15 frames after the
// third crack.
struct BallWall : StaticParent {
    int colour = 0;       // of its picture, the game's colour number
    int stage = 0;        // cracks so far; the picture stops at its last frame
    int countdown = -1;   // frames since the third crack; -1: whole
    int shakeFrames = 0;  // frames of the running shake; 0: none
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    void hit(rt::Instance& circle);
    void laser(rt::Instance& beam);
    void remove();
};

inline constexpr int kGlassLooks = 3;

// `glass`: breaks when a bomb goes off within reach.
struct Glass : StaticParent {
    void onCreate() override;
    void onStep() override;
};

void registerLoosePieces(rt::Registry& r);

}  // namespace game

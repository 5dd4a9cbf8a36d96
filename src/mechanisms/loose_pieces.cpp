/*
 * Runs the finger-moved pieces from one class steered by a table row, and two fixed barriers with
 * classes of their own. Registration gives a piece a pointer to its row and adds the touch
 * handlers that row asks for, so some differences lie in the touch table and others in checks made
 * while the piece runs. Pieces that take an effect slot at creation end through their remove(),
 * which hands the slot back before destroying them. The ball wall counts its hits in the touch
 * handler and lets its step carry out the delayed removal and the shake.
 */
#include "mechanisms/loose_pieces.hpp"

#include <algorithm>
#include <array>

#include "common/blast.hpp"
#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/portal.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/util/geom.hpp"

namespace game {

namespace {

// clang-format off
constexpr bool Y = true, N = false;
// Pieces keep pointers into this table, so it must outlive them all, as static storage does.
constexpr std::array<LoosePieceRow, 3> kPieces{{
    // kind,              looks, slot, bomb jitter, flame shot, laser
    {kind::furball,       6,     N,    N,           N,          Y},
    {kind::brick,         5,     Y,    Y,           Y,          N},
    {kind::brick_square,  5,     Y,    N,           N,          N},
}};

struct BallWallPicture {
    const char* sprite;
    int colour;
};
// A drawn number indexes this table, so a larger kBallWallPictures needs a matching row here; a
// row left out would have a null sprite name.
constexpr std::array<BallWallPicture, kBallWallPictures> kBallWallPicturesTable{{
    {"spr_ball_wall", colour::blue}, {"spr_ball_wall_2", colour::red},
    {"spr_ball_wall_3", colour::green}, {"spr_ball_wall_4", colour::orange},
}};

// clang-format on

constexpr double kBigBombReach = 50;
constexpr double kShakeRange = 25;
constexpr double kJitterImpulse = 20;
constexpr double kTouchingGap = 0.5;  // a brick this close to a bomb lies against it

void effect(rt::OneShotKind kind, const rt::Instance& at, double size, rt::Colour c) {
    rt::game().effects().effect(kind, at.x, at.y, size, c, rt::Layer::Above);
}

void shake() {
    requestShake(-kShakeRange, kShakeRange);
}

// The direction from one random point to another, not a uniform draw of an angle. It takes four
// numbers from the shared stream, and the separate variables fix their order; as call arguments
// their order would be unspecified.
double randomDirection() {
    rt::Rng& rng = rt::rng();
    int a = rng.irandom(0, 360), b = rng.irandom(0, 360), c = rng.irandom(0, 360), d = rng.irandom(0, 360);
    return rt::pointDirection(a, b, c, d);
}

}  // namespace

const LoosePieceRow* findLoosePieceRow(std::string_view kind) {
    for (const LoosePieceRow& p : kPieces)
        if (kind == p.name) return &p;
    return nullptr;
}

// --- fur ball and bricks ---

void LoosePiece::onCreate() {
    if (row->slot) partStart(*this);
    setLook(*this, drawLook(row->looks));
}

void LoosePiece::onStep() {
    // The big blast comes first and returns, so a piece that has just been removed gets no jitter
    // impulse.
    if (blastReaches(*this, &Globals::bang, kind::bomb_complete, kBigBombReach)) {
        effect(rt::OneShotKind::Firework, *this, 2, colours::black);
        remove();
        return;
    }
    if (!row->bombJitter || G().destroyer != 1) return;
    // However far the bomb, a brick not lying against the nearest bomb jumps about.
    rt::Instance* bomb = rt::world().nearestByPosition(x, y, kind::bomb_parent);
    // With no bomb left, the test fails and the brick still jumps while the flag is 1. The gap
    // runs between bounding boxes, so 0.5 px holds the brick still and 0.6 px lets it jump.
    if (bomb && rt::gap(bbox(), bomb->bbox()) <= kTouchingGap) return;
    double dir = randomDirection();
    // A push of fixed length 20 in the drawn direction: 0 degrees gives (20, 0). It is repeated on
    // each step while the flag is 1, so the pushes add up.
    phy().impulseAt({x, y}, {rt::lengthdirX(kJitterImpulse, dir), rt::lengthdirY(kJitterImpulse, dir)});
}

void LoosePiece::onRoomEnd() {
    // Mirrors the check in onCreate: the fur ball took no slot, so it has none to give back.
    if (row->slot) partEnd(*this);
}

void LoosePiece::portal(rt::Instance&) {
    portalTransfer(*this);
}

void LoosePiece::bigFire(rt::Instance&) {
    // Two fireworks in each of three colours, six in all.
    for (rt::Colour c : {colours::red, colours::yellow, colours::orange}) {
        effect(rt::OneShotKind::Firework, *this, 1, c);
        effect(rt::OneShotKind::Firework, *this, 1, c);
    }
    // The fire's own hit sound covers the burst.
    if (!rt::audio().isPlaying("snd_fire_hit")) sfx("snd_explosion");
    shake();
    remove();
}

void LoosePiece::flameShot(rt::Instance&) {
    effect(rt::OneShotKind::Firework, *this, 1, colours::orange);
    effect(rt::OneShotKind::Firework, *this, 1, colours::orange);
    sfxOnce("snd_flamed");
    shake();
    remove();
}

void LoosePiece::laser(rt::Instance&) {
    remove();
}

void LoosePiece::remove() {
    if (row->slot) partEnd(*this);
    destroy();
}

// --- ball wall ---

void BallWall::onCreate() {
    partStart(*this);
    // The draw picks the picture and its burst colour together. It serves as an index, so it must
    // stay within 0 to 3.
    const BallWallPicture& p = kBallWallPicturesTable[static_cast<size_t>(drawLook(kBallWallPictures))];
    rt::SpriteId s = rt::game().sprites().find(p.sprite);
    // If the picture isn't found, the wall keeps the sprite it had but still takes the drawn
    // colour.
    if (s != rt::kNoSprite) sprite = s;
    colour = p.colour;
    stage = 0;
    countdown = -1;
    shakeFrames = 0;
    setLook(*this, 0);
}

void BallWall::onStep() {
    // At -1 the first test fails and the counter stays put. Once a hit sets it to 0, the fifteenth
    // step brings it to 15 and removes the wall.
    if (countdown >= 0 && ++countdown >= kBallWallShatter) {
        remove();
        return;
    }
    // A hit starts a shake of ten frames; hits while it runs do not lengthen it.
    if (shakeFrames > 0) {
        shake();
        if (++shakeFrames > kBallWallShakeFrames) shakeFrames = 0;
    }
}

void BallWall::onRoomEnd() {
    partEnd(*this);
}

// On every frame of contact, also while it shatters.
void BallWall::hit(rt::Instance&) {
    // Counting from 1, the step shakes at 1 through 10 and resets at 11, which makes ten frames.
    if (shakeFrames == 0) shakeFrames = 1;
    effect(rt::OneShotKind::Explosion, *this, 1, rt::Colour::fromBgr(colour));
    ++stage;
    // The stage goes on counting past the last picture, so stage 5 still shows frame 3.
    setLook(*this, std::min(stage, kBallWallFrames - 1));
    if (stage > 2) {
        partCircleWall(*this);
        // Started once: a circle resting against the wall must not hold it up for ever.
        if (countdown < 0) countdown = 0;
    }
    sfx("snd_glass");
}

// The laser skips the cracks and the countdown and removes the wall at once.
void BallWall::laser(rt::Instance&) {
    remove();
}

void BallWall::remove() {
    partEnd(*this);
    destroy();
}

// --- glass ---

void Glass::onCreate() {
    setLook(*this, drawLook(kGlassLooks));
    alpha = 0.9;
}

void Glass::onStep() {
    if (!anyBlastReaches(*this, kShatteringBlasts)) return;
    effect(rt::OneShotKind::Firework, *this, 2, colours::white);
    sfx("snd_glass");
    destroy();
}

// --- registration ---

void registerLoosePieces(rt::Registry& r) {
    // The loop variable is a reference because its address goes to the pieces; a copy would leave
    // them with a dangling row.
    for (const LoosePieceRow& p : kPieces) {
        auto k = r.kind<LoosePiece>(p.name, kind::mobile_parent, &p);
        k.collideWith(kind::mobile_parent)
            .collideWith(kind::static_parent)
            .touch(kind::portal1, &LoosePiece::portal);
        k.touch(kind::fire, &LoosePiece::bigFire);
        // A row without the flag gets no entry at all, so the handlers don't check the row again.
        if (p.flameShot) k.touch(kind::flame_thrower, &LoosePiece::flameShot);
        if (p.laser) k.touch(kind::laser_beam, &LoosePiece::laser);
    }
    r.kind<BallWall>(kind::ball_wall, kind::static_parent)
        .touch(kind::circle, &BallWall::hit)
        .touch(kind::laser_beam, &BallWall::laser);
    r.kind<Glass>(kind::glass, kind::static_parent);
}

}  // namespace game

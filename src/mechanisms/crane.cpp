#include "mechanisms/crane.hpp"

#include <array>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"
#include "mechanisms/reach.hpp"

namespace game {

namespace {

// clang-format off
constexpr std::array<CranePieceRow, 10> kCranePieces{{
    {kind::wieza_podstawa,   0,   60},
    {kind::dzwig_wieza1,     0,    0},
    {kind::dzwig_wieza2,     0, -120},
    {kind::dzwig_wieza3,     0, -240},
    {kind::dzwig_ramie_1,  110, -300},  // 20 px above UP; it can be lowered to DOWN's height
    {kind::dzwig_move_right, 100, 60},
    {kind::dzwig_move_left, -100, 60},
    {kind::dzwig_move_up,    0, -280},
    {kind::dzwig_move_down,  0,   40},
    {kind::dzwig_lapacz,   230, -300},
}};

constexpr std::array<CraneButtonRow, 4> kCraneButtons{{
    {kind::dzwig_move_right, CraneMove::Right},
    {kind::dzwig_move_left,  CraneMove::Left},
    {kind::dzwig_move_up,    CraneMove::Up},
    {kind::dzwig_move_down,  CraneMove::Down},
}};
// clang-format on

// Every piece that goes sideways with the crane; the grabber follows on its rope.
constexpr std::array<rt::KindName, 9> kMovingPieces{
    kind::dzwig_move_right, kind::dzwig_move_left, kind::dzwig_ramie_1,
    kind::dzwig_wieza1,     kind::dzwig_wieza2,    kind::dzwig_wieza3,
    kind::wieza_podstawa,   kind::dzwig_move_up,   kind::dzwig_move_down};
// The pieces whose wall flags stop the RIGHT button.
constexpr std::array<rt::KindName, 5> kFlaggedPieces{
    kind::dzwig_ramie_1, kind::dzwig_wieza1, kind::dzwig_wieza2, kind::dzwig_wieza3, kind::wieza_podstawa};

constexpr double kNudge = 10;  // the angular impulse that keeps a still grabber swinging
constexpr int kRopeDelay = 40;
constexpr double kGrabberScale = 0.7;
constexpr double kLineWidth = 3;

bool overlapsWall(const rt::Instance& i) {
    return rt::world().overlaps(i, kind::static_parent);
}

int wallFlag(rt::KindName piece) {
    rt::Instance* p = rt::first(piece);
    return p ? p->as<CraneFrame>().wall : 0;
}

// Box2D lets no kinematic body touch a fixed one, so the arm meets the fixed walls that have a touch
// entry for it by their masks meeting, each frame, as the touch phase would have it.
void meetFixedWalls(rt::Instance& self) {
    for (rt::Instance* wall : rt::world().all(kind::static_parent)) {
        if (wall->removed || !self.maskMeets(self.placement(), *wall)) continue;
        for (const rt::TouchEntry& e : wall->kind->effectiveTouches) {
            if (!e.fn || e.other == rt::kNoKind || !self.kind->ancestors.test(static_cast<size_t>(e.other)))
                continue;
            e.fn(*wall, self);
            if (wall->removed) break;
        }
    }
}

rt::Vec2 ropePoint(const rt::Instance& arm) {
    return {arm.x + kRopeAnchorDx, arm.y};
}

}  // namespace

// --- controller and frame pieces ---

void CraneControl::onCreate() {
    frameSpeed = 0;
    for (const CranePieceRow& p : kCranePieces) rt::create(p.kind, x + p.dx, y + p.dy);
}

void CraneFrame::onStep() {
    wall = overlapsWall(*this) ? 1 : 0;
}

void CraneArm::onStep() {
    CraneFrame::onStep();
    meetFixedWalls(*this);
}

// --- buttons ---

void CraneButton::onCreate() {
    frameSpeed = 0;
    if (row->move == CraneMove::Left) xscale = -1;
    if (row->move == CraneMove::Down) phy().setRotation(180);
}

void CraneButton::onHold() {
    switch (row->move) {
        case CraneMove::Right: {
            bool flagged = false;
            for (rt::KindName p : kFlaggedPieces) flagged = flagged || wallFlag(p) != 0;
            if (!overlapsWall(*this) && !flagged) moveCrane(kCraneStep);
            break;
        }
        case CraneMove::Left:
            // LEFT looks only at itself, so a crane stuck in a wall can always be backed out.
            if (!overlapsWall(*this)) moveCrane(-kCraneStep);
            break;
        case CraneMove::Up:
            moveArm(-kCraneStep);
            break;
        case CraneMove::Down:
            moveArm(kCraneStep);
            break;
    }
    sfxOnce("snd_crane");
}

void CraneButton::moveCrane(double dx) {
    for (rt::KindName k : kMovingPieces)
        rt::with(k, [dx](rt::Instance& piece) { piece.phy().setPosition({piece.x + dx, piece.y}); });
}

void CraneButton::moveArm(double dy) {
    rt::Instance* arm = rt::first(kind::dzwig_ramie_1);
    if (!arm) return;
    // UP lifts the arm while it is below the button, DOWN lowers it while it is above.
    bool room = dy < 0 ? arm->y > y : arm->y < y;
    double probe = dy < 0 ? -kArmClearance : kArmClearance;
    if (room && !rt::world().overlapsAt(*arm, arm->x, arm->y + probe, kind::static_parent))
        arm->phy().setPosition({arm->x, arm->y + dy});
}

// --- grabber ---

void Grabber::onCreate() {
    frameSpeed = 0;
    canCatch = 1;
    xscale = yscale = kGrabberScale;
    timer[1] = kRopeDelay;
}

void Grabber::onTimer1() {
    rt::Instance* arm = rt::first(kind::dzwig_ramie_1);
    // No arm to hang from: the grabber lies where it fell.
    if (!arm) return;
    rope = rt::physics().rope(phy().handle(), arm->phy().handle(), kGrabberRope,
                              {.anchorA = rt::Vec2{x, y}, .anchorB = ropePoint(*arm)});
}

void Grabber::onTimer0() {
    canCatch = 1;
}

bool Grabber::tryCatch(rt::KindRef kind, bool sound) {
    rt::Instance* body = nullptr;
    if (canCatch != 1 || !(gapToNearest(*this, kind, &body) < kCatchReach)) return false;
    // The load hangs by its centre and still bumps into the grabber.
    load = rt::physics().distance(phy().handle(), body->phy().handle(), {.collideConnected = true});
    canCatch = 0;
    if (sound) sfxOnce("snd_leech_catch");
    return true;
}

void Grabber::onStep() {
    if (phy().speed() == 0) phy().angularImpulse(kNudge);
    if (!tryCatch(kind::mobile_parent, true) && !tryCatch(kind::brick, true))
        tryCatch(kind::bomb_parent, false);
    bool loadNear = gapToNearest(*this, kind::mobile_parent) <= kDropReach ||
                    gapToNearest(*this, kind::brick) <= kDropReach ||
                    gapToNearest(*this, kind::bomb_parent) <= kDropReach;
    // Re-armed every frame with nothing near: it catches again only after a while beside a load.
    if (canCatch == 0 && !loadNear) drop();
}

void Grabber::onRelease() {
    if (canCatch == 0) drop();
}

void Grabber::drop() {
    rt::physics().destroyJoint(load);  // a joint already gone with its load: nothing happens
    load = {};
    timer[0] = kGrabberRest;
}

void Grabber::onDraw() {
    // The rope in one colour of its own, whatever colour the last drawing left.
    if (rt::Instance* arm = rt::first(kind::dzwig_ramie_1)) {
        rt::Vec2 p = ropePoint(*arm);
        rt::draw().line(x, y, p.x, p.y, kLineWidth, colours::black, 1);
    }
    rt::draw().self(*this);
}

// --- registration ---

void registerCrane(rt::Registry& r) {
    r.kind<CraneControl>(kind::dzwig_control);
    for (rt::KindName k : {kind::wieza_podstawa, kind::dzwig_wieza1, kind::dzwig_wieza2, kind::dzwig_wieza3})
        r.kind<CraneFrame>(k).collideWith(kind::mobile_parent).field("wall", &CraneFrame::wall);
    r.kind<CraneArm>(kind::dzwig_ramie_1)
        .collideWith(kind::mobile_parent)
        .field("wall", static_cast<int CraneArm::*>(&CraneFrame::wall));
    for (const CraneButtonRow& b : kCraneButtons) r.kind<CraneButton>(b.kind, "", &b);
    r.kind<Grabber>(kind::dzwig_lapacz)
        .collideWith(kind::static_parent)
        .collideWith(kind::mobile_parent)
        .collideWith(kind::brick)
        .collideWith(kind::bomb_parent)
        .field("canCatch", &Grabber::canCatch);
}

}  // namespace game

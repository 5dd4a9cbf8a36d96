#include "mechanisms/curtains.hpp"

#include <cmath>

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "mechanisms/joint_kit.hpp"
#include "mechanisms/walls.hpp"

namespace game {

namespace {

constexpr double kBlastReach = 60;
constexpr double kMiddleScale = 1.2;
constexpr double kMiddleAnimation = 0.2;
constexpr double kShakeRange = 35;
constexpr double kRopeWidth = 2;

constexpr CurtainTie kNone{};

// clang-format off
constexpr std::array<CurtainRow, 7> kRows{{
    // kind, looks, ties (to, longest, only within), the partner tie
    {kind::zaslona_square,   4, {{{kind::map, 30, 20}, {kind::zaslona_square_2, 15}}}, 1},
    {kind::zaslona_square_2, 4, {{{kind::zaslona_square, 15}, kNone}},                0},
    {kind::zaslona_1,        4, {{{kind::map, 32}, kNone}}},
    {kind::zaslona_2,        4, {{{kind::zaslona_1, 32}, kNone}}},
    {kind::srodek_zaslony,   0, {{{kind::zaslona_3, 32}, {kind::zaslona_2, 32}}}},
    {kind::zaslona_3,        4, {{{kind::zaslona_4, 32}, kNone}}},
    {kind::zaslona_4,        4, {{{kind::map, 32}, kNone}}},
}};
// clang-format on

bool isTie(const CurtainTie& t) {
    return t.maxLength > 0;
}

}  // namespace

const CurtainRow* findCurtainRow(rt::KindName k) {
    for (const CurtainRow& r : kRows)
        if (r.name.slot == k.slot) return &r;
    return nullptr;
}

// --- every piece ---

void Curtain::onCreate() {
    if (row->looks > 0) setLook(*this, drawLook(row->looks));
    for (size_t i = 0; i < row->ties.size(); ++i) {
        const CurtainTie& t = row->ties[i];
        if (!isTie(t)) continue;
        if (t.within > 0 && !joints::nearer(*this, t.to, t.within)) continue;
        rt::Instance* other = joints::nearest(*this, t.to);
        if (!other) continue;  // nothing to tie to: this side stays untied
        partner[i] = other;
        rope[i] = rt::physics().rope(body, other->body, t.maxLength);
    }
}

bool Curtain::blownAway() {
    if (!joints::inBigBlast(*this, kBlastReach)) return false;
    joints::effectAt(rt::OneShotKind::Firework, *this, 2, colours::darkGrey);
    destroy();  // its ropes go with its body
    return true;
}

void Curtain::onStep() {
    blownAway();
}

void Curtain::onDraw() {
    for (size_t i = 0; i < rope.size(); ++i) {
        rt::Instance* p = partner[i].get();
        if (p && rt::physics().alive(rope[i]))
            rt::draw().line(x, y, p->x, p->y, kRopeWidth, colours::darkGrey, 1);
    }
    rt::draw().self(*this);
}

// --- square curtain ---

void SquareCurtain::onCreate() {
    cut = 0;
    Curtain::onCreate();
    // Each piece of a pair keeps a tie of its own to the other. Pieces are made one after another,
    // so the one made first found no partner yet: it gets its tie now, to this piece.
    const size_t mine = static_cast<size_t>(row->partnerTie);
    rt::Instance* p = partner[mine].get();
    auto* other = p ? dynamic_cast<SquareCurtain*>(p) : nullptr;
    if (!other || other->cut != 0) return;
    const size_t theirs = static_cast<size_t>(other->row->partnerTie);
    if (other->rope[theirs]) return;
    other->partner[theirs] = this;
    other->rope[theirs] = rt::physics().rope(other->body, body, other->row->ties[theirs].maxLength);
}

void SquareCurtain::square(rt::Instance&) {
    if (cut != 0) return;
    joints::effectAt(rt::OneShotKind::Smoke, *this, 2, colours::navy);
    // A pair that never made this rope still shows the cut.
    joints::cut(rope[static_cast<size_t>(row->partnerTie)]);
    cut = 1;
    sfx("snd_zaslona");
}

// --- triangle curtain's middle piece ---

void CurtainMiddle::onCreate() {
    partStart2(*this);
    xscale = yscale = kMiddleScale;
    frameSpeed = kMiddleAnimation;
    hit = shake = 0;
    Curtain::onCreate();
}

void CurtainMiddle::onRoomEnd() {
    partEnd2(*this);
}

bool CurtainMiddle::blownAway() {
    if (!Curtain::blownAway()) return false;
    partEnd2(*this);
    return true;
}

void CurtainMiddle::onStep() {
    if (blownAway()) return;
    // A neighbour that went takes its side of the chain with it; the other side still holds.
    for (size_t i = 0; i < rope.size(); ++i)
        if (rope[i] && !partner[i]) joints::cut(rope[i]);
    // Counted in tenths, so the tenth frame after the strike is the last.
    if (hit == 1) shake = std::round(shake * 10 + 1) / 10;
    if (shake > 0) requestShake(-kShakeRange, kShakeRange);
    if (shake >= 1) {
        partEnd2(*this);
        destroy();
    }
}

void CurtainMiddle::triangle(rt::Instance&) {
    if (hit == 0) sfx("snd_zaslona_trojkat");
    hit = 1;
    partTriangleEnd(*this);
}

// --- registration ---

void registerCurtains(rt::Registry& r) {
    auto row = [](rt::KindName k) { return findCurtainRow(k); };
    r.family<CurtainFamily>(kind::zaslona_collision);
    for (rt::KindName k : {kind::zaslona_square, kind::zaslona_square_2})
        r.kind<SquareCurtain>(k, kind::zaslona_collision, row(k))
            .touch(kind::block, &SquareCurtain::square)
            .field("cut", &SquareCurtain::cut);
    for (rt::KindName k : {kind::zaslona_1, kind::zaslona_2, kind::zaslona_3, kind::zaslona_4})
        r.kind<Curtain>(k, kind::zaslona_collision, row(k));
    r.kind<CurtainMiddle>(kind::srodek_zaslony, kind::zaslona_collision, row(kind::srodek_zaslony))
        .touch(kind::triangle, &CurtainMiddle::triangle)
        .field("hit", &CurtainMiddle::hit)
        .field("shake", &CurtainMiddle::shake);
}

}  // namespace game

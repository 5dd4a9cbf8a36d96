/*
 * Switches blocks between soft and solid by replacing the instance, with one table row per form
 * naming the kind for each state. A tap looks up the opposite kind in the block's row, while a
 * solid block checks for fire on each step and leaves its burnt kind behind. All state lies in the
 * kind and the row pointer, so a replacement starts afresh. Registration must handle the square
 * before the other forms, which inherit from it.
 */
#include "mechanisms/morphing.hpp"

#include <array>

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/portal.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"

namespace game {

namespace {

// clang-format off
constexpr std::array<MorphRow, 3> kForms{{
    // soft,                 solid,                        burnt
    {kind::solid_square,     kind::solid_square_solid,     kind::solid_wasted},
    {kind::solid_rectangle,  kind::solid_rectangle_solid,  kind::solid_rectangle_wasted},
    {kind::solid_triangle,   kind::solid_triangle_solid,   kind::solid_triangle_wasted},
}};
// clang-format on

constexpr double kShakeRange = 25;
constexpr double kMorphBurst = 0.6;  // the explosion where a block changes state

void effect(rt::OneShotKind kind, const rt::Instance& at, double size, rt::Colour c) {
    rt::game().effects().effect(kind, at.x, at.y, size, c, rt::Layer::Above);
}

}  // namespace

// A kind in any of the three columns finds its whole form, so the burnt triangle returns the same
// row as the soft one. The pointer leads into the static table and stays valid.
const MorphRow* findMorphRow(std::string_view kind) {
    for (const MorphRow& m : kForms)
        if (kind == m.soft || kind == m.solid || kind == m.burnt) return &m;
    return nullptr;
}

// --- soft blocks ---

void SoftBlock::onCreate() {
    frameSpeed = kMorphFrameSpeed;
}

// The new block is made in the input phase, after the hits were taken, so this press does not
// reach it.
void SoftBlock::onPress() {
    sfx("snd_morph_block");
    effect(rt::OneShotKind::Explosion, *this, kMorphBurst, colours::black);
    // Replacing comes last, since the burst above still reads this block's position.
    rt::world().replace(*this, row->solid, rt::KeepRotation::Yes);
}

void SoftBlock::portal(rt::Instance&) {
    portalTransfer(*this);
}

void SoftBlock::bigFire(rt::Instance&) {
    for (rt::Colour c : {colours::red, colours::yellow, colours::orange}) {
        effect(rt::OneShotKind::Firework, *this, 1, c);
        effect(rt::OneShotKind::Firework, *this, 1, c);
    }
    sfxOnce("snd_fire_hit");
    requestShake(-kShakeRange, kShakeRange);
    // Destroyed directly: a soft block takes no effect slot, so there is none to give back.
    destroy();
}

// --- solid blocks ---

void SolidBlock::onCreate() {
    frameSpeed = kMorphFrameSpeed;
}

void SolidBlock::onStep() {
    // Fire is polled by overlap here, not taken from a touch entry.
    if (!rt::world().overlaps(*this, kind::fire_flame)) return;
    rt::Instance& b = rt::create(row->burnt, x, y);
    // The body's rotation runs opposite to the drawn angle, so a block at 30 passes -30 and its
    // burnt successor lies the same way. The angle must be read before this block is destroyed.
    b.phy().setRotation(-angle);
    destroy();
}

void SolidBlock::onPress() {
    requestShake(-kShakeRange, kShakeRange);
    sfx("snd_morph_block");
    effect(rt::OneShotKind::Explosion, *this, kMorphBurst, colours::grey);
    rt::world().replace(*this, row->soft, rt::KeepRotation::Yes);
}

// --- burnt square ---

void BurntBlock::crumble(rt::Instance&) {
    effect(rt::OneShotKind::Explosion, *this, 1, colours::darkGrey);
    destroy();
}

// --- registration ---

void registerMorphing(rt::Registry& r) {
    r.family<BlocksParent>(kind::blocks_parent);
    // The square's kinds come first: the rectangle and triangle are members of them and inherit
    // their touch tables.
    const MorphRow& square = kForms[0];
    r.kind<SoftBlock>(square.soft, kind::blocks_parent, &square)
        .collideWith(kind::static_parent)
        .collideWith(kind::mobile_parent)
        .collideWith(kind::blocks_parent)
        .touch(kind::portal1, &SoftBlock::portal)
        .touch(kind::fire, &SoftBlock::bigFire);
    r.kind<SolidBlock>(square.solid, kind::static_parent, &square);
    r.kind<BurntBlock>(square.burnt, kind::static_parent).touch(kind::mobile_parent, &BurntBlock::crumble);
    // Starts at 1 because the square is already registered above.
    for (size_t i = 1; i < kForms.size(); ++i) {
        const MorphRow& f = kForms[i];
        // The handlers come from the square but the row is the form's own, so a tapped soft
        // rectangle becomes a solid rectangle, not a solid square.
        r.kind<SoftBlock>(f.soft, square.soft, &f);
        r.kind<SolidBlock>(f.solid, square.solid, &f);
        // Placed directly under the static parent, not under the burnt square, so these two don't
        // inherit its crumbling.
        r.kind<InertBurnt>(f.burnt, kind::static_parent);
    }
}

}  // namespace game

#include "play/bases.hpp"

#include "common/kinds.hpp"
#include "common/sound.hpp"
#include "play/play_common.hpp"
#include "play/shake.hpp"
#include "play/shapes.hpp"

namespace game {

void Base::onCreate() {
    partStart(*this);
    partStart2(*this);
    frameSpeed = row->frameSpeed;
    last = end_timer = shake = last_count = last_ready = 0;
}

void Base::onStep() {
    if (shake > 0) {
        requestShake(-row->goalShake, row->goalShake);
        shake -= 1;
    }
    last = rt::count(family->shape) == 1 ? 1 : 0;
    if (row->countedLast && last_count == 2) last_ready = 1;
    alpha = phy().active() ? 1 : 0.6;
    if (!familyPresent(*family)) {
        end_timer += 1;
        if (end_timer >= 10) {
            partEnd(*this);
            partEnd2(*this);
            destroy();
        }
    }
}

void Base::popUp(GoalPay pay) {
    switch (pay) {
        case GoalPay::ByWindow:
            rt::create(G().*(row->window->value) == 2 ? kind::point_2 : kind::point_1, x, y - 50);
            break;
        case GoalPay::Two:
            rt::create(kind::point_2, x, y - 20);
            break;
        case GoalPay::Five:
        case GoalPay::FiveAfter:
            rt::create(kind::point_5, x, y - 50);
            break;
        case GoalPay::One:
            rt::create(kind::point_1, x, y - 50);
            break;
        case GoalPay::None:
            break;
    }
}

void Base::lastShapeBonus() {
    if (row->lastPresetFirst) row->lastPresetFirst(*this);
    if (row->lastPreset) row->lastPreset(*this);
    oneShot(rt::OneShotKind::Smoke, x, y, row->smokeSize, family->colour);
    rt::create(kind::point_10, x, y - 100);
    // The base of what the last shape splits into stands on this base's spot.
    const ShapeFamilyRow* made = findShapeFamily(family->splitsInto);
    rt::KindName newBase = made ? made->base.kind : rt::KindName{};
    bool newBaseFirst = row->newBaseAlways;  // the big-square base makes its square base before the sound
    if (newBase && newBaseFirst) rt::create(newBase, x, y);
    sfx("snd_base_end");
    requestShake(-row->lastShake, row->lastShake);
    if (newBase && !newBaseFirst && !rt::exists(newBase)) rt::create(newBase, x, y);
}

void Base::goal(rt::Instance& shape) {
    // A shape an earlier handler of this frame turned to stone, froze or sent away is not delivered,
    // though it still stands on this frame's pairs; one that went into a base is.
    if (shape.removed) {
        const auto* s = dynamic_cast<const Shape*>(&shape);
        if (!s || !s->home) return;
    }
    if (row->goalPreset) row->goalPreset(*this);
    if (shake <= 0) shake = 10;
    if (row->goalSound) sfx(row->goalSound);
    // What the shape splits into brings its own mascot along.
    if (const ShapeFamilyRow* made = findShapeFamily(family->splitsInto))
        if (made->mascot && !rt::exists(made->mascot)) createIfBuilt(made->mascot, 300, -64);
    if (row->madBalls) G().mad_balls += 1;
    if (family->cheer) G().*(family->cheer) = 1;
    if (row->pay != GoalPay::FiveAfter) popUp(row->pay);
    if (row->countedLast) {
        if (last == 1) last_count += 1;
        // Once ready it stays ready: the last big ball pays at the contact that releases its last
        // speed ball, since it is gone after that one.
        if (last_ready == 1) lastShapeBonus();
    } else if (last == 1) {
        lastShapeBonus();
    }
    if (row->pay == GoalPay::FiveAfter) popUp(row->pay);
    if (const ComboWindow* w = row->window) {
        G().*(w->open) = 1;
        if (G().*(w->age) > 10) {
            G().*(w->value) = 2;
            rt::create(kind::combo2x, x, y - 100);
        } else {
            G().*(w->value) = 1;
        }
    }
}

void registerBases(rt::Registry& r) {
    for (const ShapeFamilyRow& f : kShapeFamilies)
        r.kind<Base>(f.base.kind, "", &f)
            .touch(f.shape, &Base::goal)
            .field("last", &Base::last)
            .field("end_timer", &Base::end_timer)
            .field("last_count", &Base::last_count)
            .field("last_ready", &Base::last_ready);
}

}  // namespace game

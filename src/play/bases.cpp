#include "play/bases.hpp"
#include "common/kinds.hpp"

#include "common/sound.hpp"
#include "play/play_common.hpp"
#include "play/shake.hpp"

namespace game {

// Every base kind: what it takes and how it pays.
const std::vector<BaseSpec>& baseSpecs() {
    static const std::vector<BaseSpec> specs = {
        {.kind = kind::block_end,
         .takes = kind::block,
         .stays = {kind::block, kind::stoned_square, kind::block_frozen},
         .goalPreset = partSquare,
         .goalSound = "snd_square",
         .cheer = &Globals::square_pressed,
         .window = &kSquaresWindow,
         .lastPreset = partSquareEnd,
         .smokeColour = colour::blue},
        {.kind = kind::triangle_end,
         .takes = kind::triangle,
         .stays = {kind::triangle, kind::stoned_triangle, kind::triangle_frozen},
         .goalPreset = partTriangle,
         .goalSound = "snd_triangle",
         .cheer = &Globals::triangle_pressed,
         .window = &kTrianglesWindow,
         .lastPreset = partTriangleEnd,
         .smokeColour = colour::green},
        {.kind = kind::circle_end,
         .takes = kind::circle,
         .stays = {kind::circle, kind::stoned_circle, kind::circle_frozen},
         .goalPreset = partCircle,
         .goalSound = "snd_circle",
         .cheer = &Globals::circle_pressed,
         .window = &kCirclesWindow,
         .lastPresetFirst = partCircle,
         .lastPreset = partCircleEnd,
         .smokeColour = colour::red},
        // The ball plays its own sound at its base; the circle base shares its window.
        {.kind = kind::green_ball_end,
         .takes = kind::green_ball,
         .stays = {kind::green_ball},
         .frameSpeed = 0.3,
         .goalPreset = partCircleGreen,
         .cheer = &Globals::circle_pressed,
         .window = &kCirclesWindow,
         .lastPresetFirst = partCircleGreen,
         .lastPreset = partCircleEnd,
         .smokeColour = colour::red},
        {.kind = kind::speedball_end,
         .takes = kind::speed_ball,
         .stays = {kind::speed_ball},
         .goalPreset = partCircleMad,
         .goalSound = "snd_speed_ball",
         .cheer = &Globals::mad_circle_pressed,
         .pay = GoalPay::Two,
         .lastPreset = partCircleMadEnd,
         .smokeColour = colour::orange},
        {.kind = kind::diamond_end,
         .takes = kind::diamond,
         .stays = {kind::diamond},
         .goalPreset = partDiamond,
         .goalSound = "snd_diamond",
         .pay = GoalPay::None,
         .lastPreset = partDiamondEnd,
         .smokeColour = colour::purple},
        {.kind = kind::big_square_end,
         .takes = kind::block_big,
         .stays = {kind::block_big, kind::big_frozen},
         .goalPreset = partBigSquare,
         .goalSound = "snd_big_square",
         .cheer = &Globals::giant_square_pressed,
         .mascot = kind::m_square,
         .pay = GoalPay::Five,
         .goalShake = 55,
         .lastPreset = partBigSquareEnd,
         .smokeSize = 1,
         .smokeColour = colour::grey,
         .lastShake = 15,
         .newBase = kind::block_end,
         .newBaseAlways = true},
        {.kind = kind::big_triangle_end,
         .takes = kind::big_triangle,
         .stays = {kind::big_triangle},
         .goalPreset = partTriangleBig,
         .goalSound = "snd_triangle",
         .pay = GoalPay::FiveAfter,
         .goalShake = 55,
         .lastPreset = partTriangleBigEnd,
         .smokeSize = 1,
         .smokeColour = colour::yellow},
        {.kind = kind::big_ball_end,
         .takes = kind::big_ball,
         .stays = {kind::big_ball},
         .goalPreset = partCircleBig,
         .goalSound = "snd_circle",
         .cheer = &Globals::giant_circle_pressed,
         .mascot = kind::mad_circle,
         .madBalls = true,
         .pay = GoalPay::One,
         .goalShake = 55,
         .lastPreset = partCircleBigEnd,
         .smokeColour = colour::orange,
         .newBase = kind::speedball_end,
         .countedLast = true},
    };
    return specs;
}

namespace {

// Pop-ups stand 50 px above the base, `point_10` and `combo2x` 100 px above it.

}  // namespace

void Base::onCreate() {
    partStart(*this);
    partStart2(*this);
    frameSpeed = spec->frameSpeed;
    last = end_timer = shake = last_count = last_ready = 0;
}

void Base::onStep() {
    if (shake > 0) {
        requestShake(-spec->goalShake, spec->goalShake);
        shake -= 1;
    }
    last = rt::count(spec->takes) == 1 ? 1 : 0;
    if (spec->countedLast && last_count == 2) last_ready = 1;
    alpha = phy().active() ? 1 : 0.6;
    bool any = false;
    for (rt::KindName k : spec->stays) any = any || rt::exists(k);
    if (!any) {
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
            rt::create(G().*(spec->window->value) == 2 ? kind::point_2 : kind::point_1, x, y - 50);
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
    if (spec->lastPresetFirst) spec->lastPresetFirst(*this);
    if (spec->lastPreset) spec->lastPreset(*this);
    oneShot(rt::OneShotKind::Smoke, x, y, spec->smokeSize, spec->smokeColour);
    rt::create(kind::point_10, x, y - 100);
    bool newBaseFirst = spec->newBaseAlways;  // the big-square base makes its square base before the sound
    if (spec->newBase && newBaseFirst) rt::create(spec->newBase, x, y);
    sfx("snd_base_end");
    requestShake(-spec->lastShake, spec->lastShake);
    if (spec->newBase && !newBaseFirst && !rt::exists(spec->newBase)) rt::create(spec->newBase, x, y);
}

void Base::goal(rt::Instance&) {
    if (spec->goalPreset) spec->goalPreset(*this);
    if (shake <= 0) shake = 10;
    if (spec->goalSound) sfx(spec->goalSound);
    if (spec->mascot && !rt::exists(spec->mascot)) createIfBuilt(spec->mascot, 300, -64);
    if (spec->madBalls) G().mad_balls += 1;
    if (spec->cheer) G().*(spec->cheer) = 1;
    if (spec->pay != GoalPay::FiveAfter) popUp(spec->pay);
    if (spec->countedLast) {
        if (last == 1) last_count += 1;
        if (last_ready == 1) {
            lastShapeBonus();
            // Paid once per last big ball: ready again only after two more counted contacts.
            last_ready = 0;
            last_count = 0;
        }
    } else if (last == 1) {
        lastShapeBonus();
    }
    if (spec->pay == GoalPay::FiveAfter) popUp(spec->pay);
    if (const ComboWindow* w = spec->window) {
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
    for (const BaseSpec& s : baseSpecs())
        r.kind<Base>(s.kind, "", &s)
            .touch(s.takes, &Base::goal)
            .field("last", &Base::last)
            .field("end_timer", &Base::end_timer)
            .field("last_count", &Base::last_count)
            .field("last_ready", &Base::last_ready);
}

}  // namespace game

/*
 * Runs the dialogs that sell a chapter or mode for pencils, and the buttons that unlock one
 * through a survey. A dialog and its pay button share an index into the unlock table, which gives
 * their kinds, title, save key and room. The dialog creates the button, and the button freezes
 * everything but the two of them. A payment ends by saving the unlock and entering its room; a
 * refusal ends by replacing both with the get-pencils dialog.
 */
#include "shop/purchase.hpp"

#include <array>

#include "common/save_keys.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "shop/ads_survey.hpp"
#include "shop/unlocks.hpp"

namespace game {

namespace {

constexpr double kPrice = 5;
constexpr int kCloseDelay = 10, kRefusalFrames = 60;
constexpr std::array<int, 6> kTitleColours = {0, 16777215, 16711680, 255, 32768, 8388736};

// The index is not checked: it must be one that registerPurchases handed out, from 0 to the
// table's size minus one.
const UnlockTarget& targetOf(int t) {
    return unlockTargets()[static_cast<size_t>(t)];
}

BuyDialogPay* payButtonOf(int t) {
    rt::Instance* b = rt::first(targetOf(t).payButton);
    return b ? &b->as<BuyDialogPay>() : nullptr;
}

double surveyAvailable() {
    rt::Instance* c = rt::first(kind::survey_control);
    return c ? c->as<SurveyControl>().survey_available : 0;
}

}  // namespace

// --- the dialog

void BuyDialog::onCreate() {
    rt::Vec2 q = shop::viewQuarter();
    x = q.x + 140;
    y = q.y + 50;
    xscale = yscale = 2;
    rt::create(targetOf(target).payButton, x, y + 90);
}

void BuyDialog::onStep() {
    // A payment under way is finished, never cut off by a press beside the dialog.
    BuyDialogPay* pay = payButtonOf(target);
    if (pay && pay->paying()) return;
    if (shop::pressedOutside(*this)) {
        // Closing waits 10 frames, and the pay button refuses to start a payment in that time.
        timer[0] = kCloseDelay;
        rt::world().view0().follow = {};
    }
}

void BuyDialog::onTimer0() {
    if (BuyDialogPay* pay = payButtonOf(target)) {
        partEnd(*pay);
        pay->destroy();
    }
    destroy();
    // Wakes the screen that the pay button froze when it was created.
    rt::world().activateAll();
}

void BuyDialog::onDraw() {
    rt::draw().rect(0, 0, 1024, 768, colours::white, 0.1, false);
    // Picked afresh on each draw, so the title flickers through the six colours.
    int c =
        kTitleColours[static_cast<size_t>(rt::rng().irandom(0, static_cast<int>(kTitleColours.size()) - 1))];
    shop::drawText(targetOf(target).title, x - 100, y + 150, 1, rt::Colour::fromBgr(c), 300);
    rt::draw().self(*this);
}

// --- the pay button

void BuyDialogPay::onCreate() {
    // The chapters screen and the level maps show no pencil counter, so the balance is read here:
    // a game started in one of them must not refuse pencils it has.
    shop::readPencils();
    partStart(*this);
    xscale = yscale = 2.1;
    frameSpeed = 0;
    rt::world().deactivateAll(this);
    // The call before this froze the dialog too, and it must run to notice a press outside it.
    rt::world().activate(targetOf(target).dialog);
}

void BuyDialogPay::onStep() {
    partMenuBuy(*this);
    refusal.tick();
}

void BuyDialogPay::onRelease() {
    if (paying() || refusal.showing()) return;
    rt::Instance* dialog = rt::first(targetOf(target).dialog);
    if (dialog && dialog->timer[0] > 0) return;  // already closing
    // For whole balances this asks for the full price: 5 pencils pay, 4 are refused.
    if (G().pencils > kPrice - 1) {
        frameSpeed = 0.8;
        return;
    }
    refusal.show("YOU HAVE NO PENCILS!", kRefusalFrames);
    timer[0] = kRefusalFrames;
    if (targetOf(target).refusalSound) sfx("snd_error");
}

void BuyDialogPay::leave() {
    partEnd(*this);
    destroy();
    shop::destroyAll(targetOf(target).dialog);
}

void BuyDialogPay::onTimer0() {
    leave();
    rt::create(kind::wanna_buy_shop, x, y);
}

void BuyDialogPay::onAnimationEnd() {
    frameSpeed = 0;
    frame = 0;
    const UnlockTarget& t = targetOf(target);
    G().pencils -= kPrice;
    {
        // The new balance and the unlock go into the same save session, which the block closes
        // before the room changes.
        auto s = rt::save().open();
        s.writeReal(save::POINTS, save::PENCILS, G().pencils);
        s.writeReal(save::Chapters, t.key, 1);
    }
    partEnd(*this);
    rt::game().goTo(t.room);
}

void BuyDialogPay::onDrawEnd() {
    if (refusal.showing()) shop::drawRefusal(refusal.text, x, y + 70);
}

// --- survey unlock buttons

void SurveyUnlock::onCreate() {
    frameSpeed = 0;
    enabled = 0;
}

void SurveyUnlock::onStep() {
    // Read again on each step, so the button follows the controller as surveys come and go.
    enabled = surveyAvailable() == 1 ? 1 : 0;
    if (enabled == 1) frameSpeed = 0.3;
}

void SurveyUnlock::onRelease() {
    if (enabled != 1) return;
    // The event, 3 or 4, matches the watcher made next, and the target comes from the button's own
    // position, so the reward finds this card.
    requestSurvey({modes ? 4 : 3, targetAt(x, y, modes)});
    rt::create(modes ? kind::reward_chapters_special : kind::reward_chapters, x, y);
}

void registerPurchases(rt::Registry& r) {
    const auto& t = unlockTargets();
    // Both kinds of a row get the same index, which is how a dialog and its button find each
    // other.
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        r.kind<BuyDialog>(t[static_cast<size_t>(i)].dialog, "", i);
        r.kind<BuyDialogPay>(t[static_cast<size_t>(i)].payButton, "", i);
    }
    r.kind<SurveyUnlock>(kind::survey_unlock, "", false).field("enabled", &SurveyUnlock::enabled);
    r.kind<SurveyUnlock>(kind::survey_unlock_special, "", true).field("enabled", &SurveyUnlock::enabled);
}

}  // namespace game

#pragma once
// The purchase dialogs of chapters 2 to 5 and the four bonus modes, with their pay buttons, and the
// survey unlock buttons that a locked card carries.
#include "platform/runtime/game.hpp"
#include "shop/shop_common.hpp"

namespace game {

// `buy_chapter2` .. `buy_gravity_chamber`: freezes the screen behind it until a press outside it.
struct BuyDialog : rt::Instance {
    explicit BuyDialog(int t) : target(t) {}
    int target;
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;  // closes
    void onDraw() override;
};

// `buy_chapter2_guzik` .. `buy_gravity_guzik`: 5 pencils.
struct BuyDialogPay : rt::Instance {
    explicit BuyDialogPay(int t) : target(t) {}
    int target;
    shop::Caption refusal;
    void onCreate() override;
    void onStep() override;
    void onRelease() override;
    void onTimer0() override;  // after a refusal: the get-pencils dialog instead
    void onAnimationEnd() override;
    void onDrawEnd() override;
    bool paying() const { return frameSpeed > 0; }
    void leave();
};

// `survey_unlock` (chapter cards), `survey_unlock_special` (mode cards).
struct SurveyUnlock : rt::Instance {
    explicit SurveyUnlock(bool m) : modes(m) {}
    bool modes;
    double enabled = 0;
    void onCreate() override;
    void onStep() override;
    void onRelease() override;
};

void registerPurchases(rt::Registry& r);

}  // namespace game

#pragma once
// The pencil wallet: the three pencil counters, the get-pencils dialog they open (points, video and
// survey panels with their buttons and closing areas) in its three variants, the money box and the
// pencil sign.
#include <string>

#include "platform/runtime/game.hpp"
#include "shop/shop_common.hpp"

namespace game {

enum class DialogVariant { MainMenu, PausePanel, Shop };

struct CounterRow {
    rt::KindName kind;
    DialogVariant opens;
    double frameSpeed, scale;
    rt::Vec2 textAt;
    double textScale, textAngle;
};

// `pencil`, `pencil_number_menu`, `pencil_number`.
struct PencilCounter : rt::Instance {
    explicit PencilCounter(const CounterRow* r) : row(r) {}
    const CounterRow* row;
    void onCreate() override;
    void onRelease() override;
    void onTimer0() override;  // the main-menu counter opens the dialog from then on
    void onDraw() override;
    void onRoomEnd() override;
    bool ready = false;
};

// `wanna_buy`, `wanna_buy_shop`: build their dialog at the view's centre and go.
struct WannaBuy : rt::Instance {
    explicit WannaBuy(DialogVariant v) : variant(v) {}
    DialogVariant variant;
    void onCreate() override;
};

// Builds the dialog unless one stands; (x, y) is the main-menu counter's place.
void buildPencilDialog(DialogVariant v, double x, double y);

// `pencil_buy`, `pencil_watch`, `pencil_survey`: the panels; each makes its button.
struct PencilPanel : rt::Instance {
    explicit PencilPanel(rt::KindName b, double below) : button(b), buttonBelow(below) {}
    rt::KindName button;
    double buttonBelow;
    rt::InstanceRef made;
    void onCreate() override;
};

// `buy`: one pencil for 300 banked points.
struct BuyWithPoints : rt::Instance {
    shop::Caption refusal;
    void onCreate() override;
    void onRelease() override;
    void onStep() override { refusal.tick(); }
    void onAnimationEnd() override;
    void onDrawEnd() override;
};

// `watch_ad`: asks for a rewarded video; its three pencils are paid by the reward controller when the
// video network reports the video watched to the end.
struct WatchAd : rt::Instance {
    shop::Caption refusal;
    double ready = 1;
    void onCreate() override;
    void onRelease() override;
    void onStep() override { refusal.tick(); }
    void onTimer0() override { ready = 1; }
    void onAnimationEnd() override;
    void onDrawEnd() override;
};

// `survey_button`: asks for a survey, then closes the dialog.
struct SurveyButton : rt::Instance {
    double survey_available = 0;
    void onCreate() override;
    void onStep() override;
    void onRelease() override;
    void onAnimationEnd() override;
};

// `nope`, `nope_game_menu`, `nope_shop`: the closing areas; user event 0 closes as a release does.
struct Nope : rt::Instance {
    explicit Nope(DialogVariant v) : variant(v) {}
    DialogVariant variant;
    void onCreate() override;
    void onRelease() override;
    void onUser(int n) override {
        if (n == 0) close();
    }
    void onDraw() override {}
    void close();
};

struct MoneyBox : rt::Instance {  // `money_box`: shows the banked points
    void onCreate() override;
    void onDraw() override;
};

struct GetPencil : rt::Instance {  // `get_pencil`: moves now and then while the balance is 0
    int zeroFrames = 0;
    void onCreate() override;
    void onStep() override;
    void onAnimationEnd() override;
};

void registerWallet(rt::Registry& r);

}  // namespace game

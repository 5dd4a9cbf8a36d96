#pragma once
// The two tools the pause panel of a level sells: the wall crusher (1 pencil, paid when it is placed
// where its strike reaches a wall) and the level skip (2 pencils), each with its entry button, its
// offer panel and pay button; the crusher's placement cursor and the crusher itself.
#include <vector>

#include "platform/runtime/game.hpp"
#include "shop/shop_common.hpp"

namespace game {

// `wall_crusher_menu`, `buy_next`: the entry buttons, gone once the panel's continue button is.
struct ToolEntry : rt::Instance {
    explicit ToolEntry(bool skip) : skip(skip) {}
    bool skip;
    void onCreate() override;
    void onStep() override;
    void onRelease() override;
};

// `wall_crusher_buy`, `next_level_buy`: the offer panel at the view's centre.
struct ToolOffer : rt::Instance {
    explicit ToolOffer(bool skip) : skip(skip) {}
    bool skip;
    void onCreate() override;
    void onStep() override;  // a finger held beside it closes it
};

// `wall_crusher_button`, `buy_next_level`.
struct ToolPay : rt::Instance {
    explicit ToolPay(bool skip) : skip(skip) {}
    bool skip;
    shop::Caption refusal;
    void onCreate() override;
    void onStep() override { refusal.tick(); }
    void onRelease() override;
    void onTimer0() override;  // the refusal's time is over: the offer closes
    void onAnimationEnd() override;
    void onDrawEnd() override;
    bool paying() const { return frameSpeed > 0; }
};

// Closes an open offer: the panel's buttons answer again and a new skip button stands.
void closeToolOffer();

struct WallCrusherControl : rt::Instance {  // `wall_crusher_control`: follows the finger marker
    std::string napis;
    double napisAlpha = 1;
    void onCreate() override;
    void onStep() override;
    void onTimer0() override;  // the caption comes back
    void onDraw() override;
};

struct WallCrusher : rt::Instance {  // `wall_crusher`
    std::vector<rt::InstanceRef> walls;
    bool chains = false, struck = false;
    int shakeLeft = 0;  // frames of the strike's shake still to come
    void onCreate() override;
    void onStep() override;
    void onAnimationEnd() override;
    void onTimer0() override;  // the strike
    void onTimer1() override;  // gone
    void onTimer2() override;  // the chains
    void onDraw() override;
};

void registerTools(rt::Registry& r);

}  // namespace game

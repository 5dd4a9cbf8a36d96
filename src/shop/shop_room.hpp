#pragma once
// The shop room: eight mascot skins and ten level backgrounds, the first of each free; a tap on an
// owned item chooses it, a tap on a locked one opens the purchase popup, whose buy button spends 2
// pencils on exactly the item tapped. Also the selection markers, the choice pop-ups and the ways
// back to the main menu.
#include "platform/runtime/game.hpp"
#include "shop/shop_common.hpp"

namespace game {

struct ShopItemRow {
    rt::KindName kind;
    bool skin;        // else a background
    const char* key;  // its owned flag and the chosen value
};

struct ShopItem : rt::Instance {
    explicit ShopItem(const ShopItemRow* r) : row(r) {}
    const ShopItemRow* row;
    bool free() const;
    void onCreate() override;
    void onStep() override;  // the family's marker sits on the chosen item
    void onRelease() override;
    void onRoomEnd() override;
    void choose();
    void becomeOwned();  // the buy button's purchase
};

struct ShopMarker : rt::Instance {  // `skin_znak`, `back_znak`, and the caption `skns_napis`
    ShopMarker(double s, double speed) : scale(s), speed(speed) {}
    double scale, speed;
    void onCreate() override;
};

struct ChoicePopup : rt::Instance {  // `draw_mask_text`, `draw_back_text`
    explicit ChoicePopup(const char* t) : text(t) {}
    const char* text;
    void onCreate() override;
    void onTimer0() override { destroy(); }
    void onDraw() override;
};

struct Buyer : rt::Instance {  // `buyer`: the purchase popup
    void onCreate() override;
};

struct BuyButtonShop : rt::Instance {  // `buy_button_shop`
    rt::InstanceRef item;              // the item tapped, for sale
    shop::Caption refusal;
    void onCreate() override;
    void onStep() override;
    void onPress() override;
    void onTimer0() override { closePopup(); }
    void onAnimationEnd() override;
    void onDrawEnd() override;
    static void closePopup();
};

struct MouseTarget : rt::Instance {  // `mouse_target`: follows the finger
    void onBeginStep() override;
    void onDraw() override {}
};

struct ShopReturn : rt::Instance {  // `shop_return`
    void onStep() override;
    void onPress() override;
};

struct ShopController : rt::Instance {  // `shop_controller`: the back key leaves
    void onBackRelease() override;
    void onDraw() override {}
};

struct NoAds : rt::Instance {  // `no_ads`: nothing behind it yet
    shop::Caption caption;
    void onCreate() override;
    void onStep() override { caption.tick(); }
    void onRelease() override;
    void onDraw() override;
};

void registerShopRoom(rt::Registry& r);

}  // namespace game

/*
 * Runs the shop room, where skins and backgrounds are bought once and then chosen freely. An
 * item's frame shows its state, 0 for owned and 1 for locked, and a release either chooses it or
 * opens the purchase popup. The popup's button remembers the item, takes the pencils when its
 * animation ends and tells the item it is owned. The save file holds both ownership and the
 * current choice, and the items read it to place the markers.
 */
#include "shop/shop_room.hpp"

#include "common/save_keys.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/particles/one_shot.hpp"

namespace game {

namespace {

constexpr double kItemPrice = 2;
constexpr int kRefusalFrames = 60, kPopupFrames = 40;

// The second value is true for a skin and false for a background. It selects the save section, so
// the two basic rows can share a key without clashing.
constexpr ShopItemRow kItems[] = {
    {kind::maskotki_basic, true, save::BASIC},
    {kind::maskotki_baron, true, "BARON"},
    {kind::maskotki_cyber, true, "CYBER"},
    {kind::maskotki_girl, true, "GIRL"},
    {kind::maskotki_magic, true, "MAGIC"},
    {kind::maskotki_astro, true, "ASTRO"},
    {kind::maskotki_wild, true, "WILD"},
    {kind::maskotki_glass, true, "GLASS"},
    {kind::basic, false, save::BASIC},
    {kind::tablica, false, "TABLICA"},
    {kind::serca, false, "SERCA"},
    {kind::kwiat, false, "KWIAT"},
    {kind::rys1, false, "RYSUNEK1"},
    {kind::rys2, false, "RYSUNEK2"},
    {kind::papirus, false, "PAPIRUS"},
    {kind::kratka, false, "KRATKA"},
    {kind::boisko, false, "BOISKO"},
    {kind::krata, false, "KRATA"},
};

const char* section(const ShopItemRow& r) {
    return r.skin ? save::MASKOTKI : save::BACKGROUND;
}
const char* choiceKey(const ShopItemRow& r) {
    return r.skin ? save::OBRAZEK : save::MAPS;
}

}  // namespace

// --- items

bool ShopItem::free() const {
    // Compares the characters, not the pointers, so the basic skin and the basic background both
    // count as free.
    return std::string_view(row->key) == save::BASIC;
}

void ShopItem::onCreate() {
    partStart(*this);
    frameSpeed = 0;
    if (free()) {
        frame = 0;
        return;
    }
    auto s = rt::save().open();
    // A missing key reads 0 and leaves the item locked at frame 1.
    frame = s.readReal(section(*row), row->key, 0) == 1 ? 0 : 1;
}

void ShopItem::onStep() {
    std::string chosen;
    {
        auto s = rt::save().open();
        chosen = s.readText(section(*row), choiceKey(*row), save::BASIC);
    }
    // The item whose key is saved pulls the marker to itself, so after a new choice the marker
    // moves without being told.
    if (chosen != row->key) return;
    if (rt::Instance* m = rt::first(row->skin ? kind::skin_znak : kind::back_znak)) {
        m->x = x;
        m->y = y;
    }
}

void ShopItem::onRelease() {
    if (free()) {
        choose();
        return;
    }
    // While the popup is open, releases on items that are not free are ignored, so the purchase
    // keeps its item.
    if (rt::exists(kind::buyer)) return;
    if (frame == 0) {
        choose();
        return;
    }
    // Must come before the lookup below: the popup's onCreate makes the buy button that is to
    // receive this item.
    rt::create(kind::buyer, x, y);
    rt::create(kind::shop_target, x, y);
    if (rt::Instance* b = rt::first(kind::buy_button_shop)) b->as<BuyButtonShop>().item = this;
}

void ShopItem::choose() {
    {
        auto s = rt::save().open();
        // Stores the key as text under the choice, apart from the ownership flag, which has the
        // item's key as its name.
        s.writeText(section(*row), choiceKey(*row), row->key);
    }
    partShopBuy(*this);
    rt::create(row->skin ? kind::draw_mask_text : kind::draw_back_text, x, y);
    sfx("snd_shop_accept");
}

void ShopItem::becomeOwned() {
    {
        auto s = rt::save().open();
        s.writeReal(section(*row), row->key, 1);
    }
    // Owning does not choose: the item now shows as owned, and a further release on it selects it.
    frame = 0;
    rt::game().effects().effect(rt::OneShotKind::Ring, x, y, 3, colours::green, rt::Layer::Above);
}

void ShopItem::onRoomEnd() {
    partEnd(*this);
}

void ShopMarker::onCreate() {
    xscale = yscale = scale;
    frameSpeed = speed;
}

void ChoicePopup::onCreate() {
    rt::Vec2 q = shop::viewQuarter();
    x = q.x - 30;
    y = q.y + 50;
    timer[0] = kPopupFrames;
}

void ChoicePopup::onDraw() {
    rt::TextStyle st;
    st.xs = st.ys = 1.1;
    // Measured at the scale it is drawn with, so the ellipse fits the caption with 30 to spare at
    // the sides and 25 above and below.
    rt::Vec2 size = rt::draw().textSize("font0", text, st);
    rt::draw().ellipse(x - 30, y - 25, x + size.x + 30, y + size.y + 25, colours::orange, colours::red, 0.8,
                       false);
    shop::drawText(text, x, y, 1.1, colours::black);
}

// --- the purchase popup

void Buyer::onCreate() {
    rt::Vec2 c = shop::viewCentre();
    x = c.x;
    y = c.y;
    xscale = yscale = 2;
    rt::create(kind::buy_button_shop, x, y + 115);
}

void BuyButtonShop::onCreate() {
    xscale = yscale = 2;
    frameSpeed = 0;
}

void BuyButtonShop::closePopup() {
    // The list includes the button that calls this, so callers do it last.
    shop::destroyAll({kind::shop_target, kind::buyer, kind::buy_button_shop});
}

void BuyButtonShop::onStep() {
    refusal.tick();
    // The finger follower has reached the touch point earlier in this frame; a payment under way is
    // finished rather than dropped.
    if (frameSpeed > 0 || !rt::input().pressed()) return;
    rt::Instance* finger = rt::first(kind::mouse_target);
    // Falls back on the raw touch point when the room has no finger follower.
    bool onMe = finger ? maskHolds({finger->x, finger->y}) : maskHolds(rt::input().touch());
    if (!onMe) closePopup();
}

void BuyButtonShop::onPress() {
    // Presses during a payment or a refusal do nothing, so one purchase is charged once.
    if (frameSpeed > 0 || refusal.showing()) return;
    if (G().pencils >= kItemPrice) {
        // Starts the payment; the pencils are taken when the animation ends.
        frameSpeed = 0.8;
        sfx("snd_buy");
        return;
    }
    refusal.show("YOU HAVE NO PENCILS!", kRefusalFrames);
    timer[0] = kRefusalFrames;
    sfx("snd_error");
}

void BuyButtonShop::onAnimationEnd() {
    frameSpeed = 0;
    frame = 0;
    shop::changePencils(-kItemPrice);
    // The item is held by a reference that may have emptied, so it is checked before use.
    if (rt::Instance* i = item.get()) i->as<ShopItem>().becomeOwned();
    closePopup();
}

void BuyButtonShop::onDrawEnd() {
    if (refusal.showing()) shop::drawRefusal(refusal.text, x, y + 60);
}

// --- the rest of the room

void MouseTarget::onBeginStep() {
    // Done in the begin step so that the buy button's step tests this frame's position, not the
    // last one's.
    rt::Vec2 t = rt::input().touch();
    x = t.x;
    y = t.y;
}

void ShopReturn::onStep() {
    // Set again on each step, so the button keeps its place on screen when the view moves.
    rt::Vec2 q = shop::viewQuarter();
    x = q.x - 120;
    y = q.y - 80;
}

void ShopReturn::onPress() {
    rt::game().goTo("menu");
}

void ShopController::onBackRelease() {
    rt::game().goTo("menu");
}

void NoAds::onCreate() {
    frameSpeed = 0;
}

void NoAds::onRelease() {
    caption.show("NOT YET AVAILABLE", 60);
}

void NoAds::onDraw() {
    rt::draw().self(*this);
    if (caption.showing()) shop::drawText(caption.text, x - 150, y + 50, 1.1, colours::red);
}

void registerShopRoom(rt::Registry& r) {
    // Items keep a pointer to their row, which stays valid because the table has static storage;
    // the loop must therefore take rows by reference.
    for (const ShopItemRow& row : kItems) r.kind<ShopItem>(row.kind, "", &row);
    r.kind<ShopMarker>(kind::skin_znak, "", 1.5, 0.6);
    r.kind<ShopMarker>(kind::back_znak, "", 1.0, 0.6);
    r.kind<ChoicePopup>(kind::draw_mask_text, "", "SKIN CHANGED");
    r.kind<ChoicePopup>(kind::draw_back_text, "", "BACKGROUND CHANGED");
    r.kind<Buyer>(kind::buyer);
    r.kind<BuyButtonShop>(kind::buy_button_shop);
    r.kind<rt::Instance>(kind::shop_target);
    r.kind<MouseTarget>(kind::mouse_target);
    r.kind<ShopReturn>(kind::shop_return);
    r.kind<ShopController>(kind::shop_controller);
    r.kind<NoAds>(kind::no_ads);
    r.kind<ShopMarker>(kind::skns_napis, "", 1.0, 0.04);
}

}  // namespace game

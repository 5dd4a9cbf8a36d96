// The shop room: items owned or locked by the save file, choosing an owned one, buying a locked
// one with its popup, and the markers that follow the choice.
#include "shop/shop_room.hpp"

#include "platform/gfx/draw_log.hpp"
#include "shop_helpers.hpp"

using shop_test::at;
using shop_test::tapOn;
using shop_test::tapRoom;

namespace {

// The save file is written before the room is entered, so the items find their owned flags when
// they are built. Sound is switched on for the tests that look for it, and two frames pass so that
// the items stand ready before the first tap.
void enterShop(test::TestGame& g, const std::string& save) {
    g.saveFile(save);
    g.room("shop");
    g.globals().fx = 1;
    g.run(2);
}

TEST(ShopRoom, ItemsAndTapsByWhatTheSaveFileSays) {
    // One field, `then`, drives both outcomes: "chosen" expects frame 0, the accept sound and no
    // popup, "popup" the reverse. `chosen` is the value the save must hold after the tap.
    struct Case {
        const char* what;
        const char* save;
        const char* item;
        const char* then;  // "chosen", "popup"
        const char* section;
        const char* choiceKey;
        const char* chosen;
    } cases[] = {
        {"the free skin is always chosen", "", "maskotki_basic", "chosen", "MASKOTKI", "OBRAZEK", "BASIC"},
        {"an owned skin is chosen", "[MASKOTKI]\nCYBER=1\n", "maskotki_cyber", "chosen", "MASKOTKI",
         "OBRAZEK", "CYBER"},
        {"an owned background is chosen", "[BACKGROUND]\nKRATA=1\n", "krata", "chosen", "BACKGROUND", "MAPS",
         "KRATA"},
        {"a locked skin opens the popup", "", "maskotki_girl", "popup", "MASKOTKI", "OBRAZEK", "BASIC"},
        {"a locked background opens the popup", "", "serca", "popup", "BACKGROUND", "MAPS", "BASIC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestGame g;
        enterShop(g, c.save);
        bool chosen = std::string(c.then) == "chosen";
        // Read before the tap, so it shows what the save alone decides: frame 0 for an owned item,
        // 1 for a locked one. The free skin shows 0 even with an empty save.
        EXPECT_EQ(g.first(c.item)->frame, chosen ? 0 : 1);
        tapOn(g, c.item);
        // A missing key reads as BASIC, so the locked cases pass as long as the tap writes no
        // other choice.
        EXPECT_EQ(g.saveText(c.section, c.choiceKey, "BASIC"), c.chosen);
        EXPECT_EQ(g.count("buyer"), chosen ? 0 : 1);
        EXPECT_EQ(g.sounds().played("snd_shop_accept"), chosen);
        // Skins and backgrounds each have their own marker and their own text, so the section of
        // the case picks which pair is checked.
        rt::KindName marker =
            std::string(c.section) == "MASKOTKI" ? game::kind::skin_znak : game::kind::back_znak;
        if (chosen) {
            EXPECT_EQ(rt::first(marker)->x, g.first(c.item)->x) << "the marker follows the choice";
            EXPECT_EQ(g.count(std::string(c.section) == "MASKOTKI" ? "draw_mask_text" : "draw_back_text"), 1);
        }
    }
}

TEST(ShopRoom, TheItemBoughtIsTheItemTappedAndItStaysUnchosen) {
    // The price is 2 pencils: the first round pays it exactly and ends with 0, the second is one
    // short and must keep its single pencil.
    for (int pencils : {2, 1}) {
        SCOPED_TRACE(pencils);
        test::TestGame g;
        enterShop(g, "[POINTS]\nPENCILS=" + std::to_string(pencils) + "\n");
        tapOn(g, "tablica");
        // Another item moves onto the tapped one's place before the payment ends: the tapped one
        // is still the one bought.
        g.first("papirus")->x = g.first("tablica")->x;
        g.first("papirus")->y = g.first("tablica")->y;
        g.script()
            .press(g.frame() + 1, at(g, "buy_button_shop"))
            .release(g.frame() + 2, at(g, "buy_button_shop"));
        // Covers the press, the release and the whole payment, or the refusal when there are too
        // few pencils.
        g.run(30);
        if (pencils == 2) {
            EXPECT_EQ(g.saveReal("BACKGROUND", "TABLICA", 0), 1);
            EXPECT_EQ(g.saveReal("BACKGROUND", "PAPIRUS", 0), 0);
            EXPECT_EQ(g.first("tablica")->frame, 0);
            // The fallback of -1 tells a balance written as 0 from a key that is absent.
            EXPECT_EQ(g.saveReal("POINTS", "PENCILS", -1), 0);
            EXPECT_EQ(g.saveText("BACKGROUND", "MAPS", "BASIC"), "BASIC") << "bought, not chosen";
            EXPECT_EQ(g.count("buyer"), 0);
        } else {
            EXPECT_TRUE(g.sounds().played("snd_error"));
            EXPECT_EQ(g.saveReal("BACKGROUND", "TABLICA", 0), 0);
            // Together with the 30 frames above this makes 70, enough for a refusal at about frame
            // 2 and the 60 frames after it.
            g.run(40);
            EXPECT_EQ(g.count("buyer"), 0) << "the popup closes 60 frames after the refusal";
            EXPECT_EQ(g.saveReal("POINTS", "PENCILS", -1), 1);
        }
    }
}

TEST(ShopRoom, APressBesideTheBuyButtonClosesThePopupButNotDuringThePayment) {
    for (bool paying : {false, true}) {
        SCOPED_TRACE(paying);
        test::TestGame g;
        enterShop(g, "[POINTS]\nPENCILS=3\n");
        tapOn(g, "rys1");
        rt::Vec2 b = at(g, "buy_button_shop");
        if (paying) g.script().press(g.frame() + 1, b).release(g.frame() + 2, b);
        // When paying, this press lands two frames after the buy button's release, while the
        // payment still runs. The popup is gone at the end either way, so only the save tells the
        // rounds apart: 3 - 2 = 1 pencil with the item bought, or 3 without it.
        g.script().press(g.frame() + 4, {40, 740}).release(g.frame() + 5, {40, 740});
        g.run(30);
        EXPECT_EQ(g.count("buyer"), 0);
        EXPECT_EQ(g.saveReal("BACKGROUND", "RYSUNEK1", 0), paying ? 1 : 0);
        EXPECT_EQ(g.saveReal("POINTS", "PENCILS", 0), paying ? 1 : 3);
    }
}

TEST(ShopRoom, TheWaysBack) {
    test::TestGame g;
    // The way back needs a room called menu to enter, so it is added before the shop opens.
    shop_test::addRoom(g, "menu");
    enterShop(g, "");
    g.script().back(g.frame() + 1);
    g.run(4);
    EXPECT_EQ(g.roomName(), "menu");
    // The back key has already left the shop, so it is entered again to try the return button by
    // itself.
    g.room("shop");
    g.run(2);
    tapOn(g, "shop_return");
    EXPECT_EQ(g.roomName(), "menu");
}

}  // namespace

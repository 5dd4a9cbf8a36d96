/*
 * Drives the main menu's buttons, its decorations and its physics toy. A button's row says whether
 * the press or the release draws the underline, and the room changes later, in timer 0. The toy
 * re-arms its own timer to drop shapes and keeps references to them in order of age, while its
 * step pushes a shape near the held finger. The decorations only choose a picture at creation.
 */
#include "screens/main_menu_kinds.hpp"

#include <algorithm>
#include <array>

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "screens/menus_common.hpp"

namespace game {

namespace {

// The columns are kind, x and y scale, animation speed, trigger on release, underline scale and
// target room.
constexpr MenuButtonRow kPlay{kind::play_button, 1.8, 1.8, 0.2, true, menus::kUnderlineScale, "chapters"};
constexpr MenuButtonRow kTrophy{kind::trophy_room_button, 1.3, 1.4, 0.4, false, 2, "trophy_room"};
constexpr MenuButtonRow kOptions{kind::options_button, 2, 2, -1, false, menus::kUnderlineScale,
                                 "room_options"};
constexpr MenuButtonRow kShop{kind::shop_napis, 1, 1, -1, true, 2, "shop"};

// The shapes that the toy drops, with equal chance.
constexpr std::array<rt::KindName, 3> kToyShapes = {kind::triangle, kind::block, kind::circle};

}  // namespace

// --- buttons

void MainMenuButton::onCreate() {
    xscale = row->xscale;
    yscale = row->yscale;
    if (row->frameSpeed >= 0) frameSpeed = row->frameSpeed;
}

void MainMenuButton::onPress() {
    // Exactly one of onPress and onRelease acts for a given row, so a full tap underlines the
    // button once.
    if (!row->onRelease) menus::underline(*this, row->underlineXscale);
}

void MainMenuButton::onRelease() {
    if (row->onRelease) menus::underline(*this, row->underlineXscale);
}

void MainMenuButton::onTimer0() {
    rt::game().goTo(row->room);
}

void PlayButton::onBackPress() {
    rt::game().endGame();
}

void PlayButton::onRoomEnd() {
    rt::draw().flushTextures();
}

void ShopNapis::onBackPress() {
    rt::game().goTo("menu");
}

void BonusButton::onCreate() {
    xscale = yscale = 2;
    frameSpeed = 0.1;
}

void BonusButton::onPress() {
    rt::game().goTo("room_random");
}

// --- the toy

rt::Vec2 toyPush(rt::Vec2 touch, rt::Vec2 shape) {
    rt::Vec2 d = shape - touch;
    double len = d.length();
    // Without this case the division below would be by zero.
    if (len == 0) return {MainMenuController::kPushImpulse, 0};
    // Scales the offset to a fixed length whatever the distance: touch (0, 0) and shape (30, 40)
    // are 50 apart, so the factor is 0.6 and the push is (18, 24), of length 30.
    return d * (MainMenuController::kPushImpulse / len);
}

void MainMenuController::onCreate() {
    // Timers count frames, so the seconds are multiplied by the room speed: at 60 frames per
    // second this is 1800.
    timer[0] = kFirstDropSeconds * rt::game().roomSpeed();
}

void MainMenuController::onTimer0() {
    // Re-armed before the early return below, so the timer keeps running even when nothing is
    // dropped.
    timer[0] = kDropEvery;
    rt::KindName kind =
        kToyShapes[static_cast<size_t>(rt::rng().irandom(0, static_cast<int>(kToyShapes.size()) - 1))];
    // Level play registers the shapes; a build without them drops nothing.
    if (rt::KindRef(kind).id == rt::kNoKind) return;
    // Shapes that were destroyed elsewhere leave the list first, so that only living ones count
    // toward the limit.
    std::erase_if(dropped, [](const rt::InstanceRef& r) { return !r; });
    // The test is >= because one more shape follows: at 150 the oldest goes, 149 remain, and the
    // new one makes 150 again.
    while (dropped.size() >= kMaxShapes) {
        if (rt::Instance* oldest = dropped.front().get()) oldest->destroy();
        dropped.pop_front();
    }
    dropped.push_back(&rt::create(kind, x, y));
}

void MainMenuController::onStep() {
    rt::Input& in = rt::input();
    if (!in.held()) return;
    rt::Vec2 t = in.touch();
    rt::Instance* shape = rt::world().near(t.x, t.y, kind::dynamic_parent, 1);
    // The nearest shape can still be far away; one at a gap of 150 or more is left alone.
    if (!shape || rt::world().distanceTo(*shape, kind::mouse) >= kPushReach) return;
    shape->phy().impulseAt(t, toyPush(t, {shape->x, shape->y}));
}

void MainMenuController::onGameStart() {
    rt::game().randomize();
}

// --- the decorations

void MenuDecoration::takeLook(const std::string& picture) {
    rt::SpriteId s = rt::game().sprites().find(picture);
    // An unknown picture name leaves the current sprite in place, and the animation speed is set
    // all the same.
    if (s != rt::kNoSprite) sprite = s;
    frameSpeed = 0.2;
}

void MenuDecoration::onCreate() {
    takeLook(looks[static_cast<size_t>(rt::rng().irandom(0, static_cast<int>(looks.size()) - 1))]);
}

void MenuCircle::onCreate() {
    double music = 1;
    {
        auto s = rt::save().open();
        music = s.readReal(save::SOUNDS, save::MUSIC, 1);
    }
    if (music == 1)
        takeLook(looks.front());
    else
        takeLook(looks[static_cast<size_t>(rt::rng().irandom(1, static_cast<int>(looks.size()) - 1))]);
}

void registerMainMenu(rt::Registry& r) {
    r.kind<PlayButton>(kind::play_button, "", &kPlay);
    r.kind<MainMenuButton>(kind::trophy_room_button, "", &kTrophy);
    r.kind<MainMenuButton>(kind::options_button, "", &kOptions);
    r.kind<ShopNapis>(kind::shop_napis, "", &kShop);
    r.kind<BonusButton>(kind::bonus_button);
    r.kind<MainMenuController>(kind::main_menu_controller);
    r.kind<MenuDecoration>(
        kind::menu_square, "",
        std::vector<std::string>{"spr_menu_square", "spr_menu_square_2", "spr_menu_square_3",
                                 "spr_menu_square_4", "spr_menu_square_5"});
    r.kind<MenuDecoration>(
        kind::menu_tirangle, "",
        std::vector<std::string>{"spr_menu_tirangle", "spr_menu_tirangle_2", "spr_menu_tirangle_3"});
    // The order matters for this kind: MenuCircle reserves the first entry, while the two lists
    // above are drawn from evenly.
    r.kind<MenuCircle>(kind::menu_circle, "",
                       std::vector<std::string>{"spr_menu_circle", "spr_menu_circle_2", "spr_menu_circle_3"});
}

}  // namespace game

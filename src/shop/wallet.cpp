/*
 * Shows the pencil balance and runs the dialog for getting more. A tap on a counter leads to
 * buildPencilDialog, directly in the main menu and through a short-lived WannaBuy elsewhere; what
 * lies beneath is deactivated, and Nope::close wakes it again. Each panel creates its own button,
 * and on these buttons a release only starts an animation whose end does the work, so a positive
 * frameSpeed means an action is under way. Balances live in the shared G() state, and a purchase
 * with points writes them back to the save.
 */
#include "shop/wallet.hpp"

#include <array>

#include "common/save_keys.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "platform/util/geom.hpp"
#include "shop/ad_settings.hpp"

namespace game {

namespace {

constexpr CounterRow kCounters[] = {
    {kind::pencil, DialogVariant::MainMenu, 0.4, 1, {10, 50}, 1.2, 27},
    {kind::pencil_number_menu, DialogVariant::PausePanel, 0, 1.5, {-80, 0}, 1.5, 0},
    {kind::pencil_number, DialogVariant::Shop, 0.4, 1, {-10, 35}, 1, 0},
};

// Delay before the main menu counter may open the dialog; a tap before that only plays the sound.
constexpr int kMenuCounterWakes = 15;
constexpr double kPencilPrice = 300;  // banked points for one pencil
constexpr int kVideoCooldown = 180;

// Where one variant puts its parts, relative to its reference point.
struct DialogLayout {
    rt::KindName closer;
    rt::Vec2 points, video, survey;
    // Present in every dialog of the variant, whether or not a survey is offered.
    std::array<rt::Vec2, 2> closers;
    std::array<rt::Vec2, 3> moreClosers;  // when no survey is offered
    std::array<double, 3> moreCloserScales;
    // Without a survey the two remaining panels move towards each other by this much: in the main
    // menu the points panel goes from 120 to 220 and the video panel from 820 to 720.
    double inwardShift;
};

// Indexed by the numeric value of DialogVariant, so the rows must follow the enum's order. The
// main menu offsets count from the counter that was tapped, the other two from the centre of the
// view.
constexpr DialogLayout kLayouts[] = {
    {kind::nope,
     {120, 220},
     {820, 220},
     {470, 220},
     {{{500, -65}, {500, 530}}},
     {{{470, 220}, {20, 220}, {920, 220}}},
     {1, 0.6, 0.6},
     100},
    {kind::nope_game_menu,
     {-330, 0},
     {330, 0},
     {0, 0},
     {{{0, -300}, {0, 300}}},
     {{{0, 0}, {-450, 0}, {450, 0}}},
     {0.6, 0.6, 0.6},
     100},
    {kind::nope_shop,
     {-220, 0},
     {220, 0},
     {0, 0},
     {{{0, -250}, {0, 250}}},
     {{{0, 0}, {-380, 0}, {380, 0}}},
     {0.5, 1, 1},
     80},
};

constexpr double kCloserScale = 5, kPanelScale = 2.5, kButtonScale = 2.3;
constexpr double kShopPanelScale = 1.6, kShopRaise = 50;

// The pause panel's buttons the dialog over it freezes and brings back.
constexpr std::initializer_list<rt::KindName> kPanelButtons = {
    kind::reset,       kind::continue_button, kind::exit_button, kind::level_choose_button, kind::fx_button,
    kind::help_button, kind::menu_button,     kind::buy_next,    kind::wall_crusher_menu};

// Reads the controller's field by its registered name. No controller, no such field or a value
// other than 1 all mean that no survey is offered.
bool surveyOffered() {
    rt::Instance* c = rt::first(kind::survey_control);
    const rt::FieldEntry* f = c ? c->kind->field("survey_available") : nullptr;
    return f && f->get(*c).number() == 1;
}

// Expects a PencilPanel or null. The result can be null too, so callers check it before use.
rt::Instance* button(rt::Instance* panel) {
    return panel ? panel->as<PencilPanel>().made.get() : nullptr;
}

// The button is a separate instance placed once at creation, so it does not follow its panel and
// has to be moved by the same amount.
void shift(rt::Instance* panel, double dx) {
    if (!panel) return;
    panel->x += dx;
    if (rt::Instance* b = button(panel)) b->x += dx;
}

void shopLook(rt::Instance* panel, double bx, double by) {
    if (!panel) return;
    panel->xscale = panel->yscale = kShopPanelScale;
    if (rt::Instance* b = button(panel)) {
        b->xscale = bx;
        b->yscale = by;
        // Closes the gap left by the smaller panel: a button created 135 below its panel ends up
        // 85 below it.
        b->y -= kShopRaise;
    }
}

}  // namespace

// --- counters

void PencilCounter::onCreate() {
    frameSpeed = row->frameSpeed;
    xscale = yscale = row->scale;
    partStart(*this);
    shop::readPencils();
    ready = false;
    // Only this variant waits for ready; the other counters react to a tap at once.
    if (row->opens == DialogVariant::MainMenu) timer[0] = kMenuCounterWakes;
    // The reward controller lives for the whole game; a game started in a later room makes it here.
    if (!rt::exists(kind::survey_control)) rt::create(kind::survey_control, 0, 0);
}

void PencilCounter::onTimer0() {
    ready = true;
}

// Only the main menu builds the dialog straight away, around the counter itself. The others create
// an opener that freezes the room and then builds around the view centre, so the position passed
// to it does not place the dialog.
void PencilCounter::onRelease() {
    if (row->opens == DialogVariant::MainMenu) {
        sfx("snd_select");
        if (ready) buildPencilDialog(DialogVariant::MainMenu, x, y);
    } else if (row->opens == DialogVariant::PausePanel) {
        rt::create(kind::wanna_buy, x, y);
    } else {
        sfx("snd_select");
        rt::create(kind::wanna_buy_shop, x, y);
    }
}

void PencilCounter::onDraw() {
    rt::draw().self(*this);
    shop::drawText(rt::fmtNum(G().pencils), x + row->textAt.x, y + row->textAt.y, row->textScale,
                   colours::black, -1, -1, row->textAngle);
}

void PencilCounter::onRoomEnd() {
    partEnd(*this);
}

// A one-shot opener: it freezes what lies beneath, builds the dialog and is gone by the end of its
// own creation.
void WannaBuy::onCreate() {
    if (variant == DialogVariant::PausePanel) {
        shop::deactivateAll(kPanelButtons);
    } else {
        rt::world().deactivateAll(this);
        // Woken before the dialog is built, because the layout depends on what this controller
        // says about a survey.
        rt::world().activate(kind::survey_control);
        rt::world().activate(kind::pencil_number);
    }
    rt::Vec2 c = shop::viewCentre();
    buildPencilDialog(variant, c.x, c.y);
    destroy();
}

// --- the dialog

void buildPencilDialog(DialogVariant v, double x, double y) {
    if (v == DialogVariant::MainMenu) {
        // Frozen on every release from the wake-up on, built or not.
        shop::deactivateAll({kind::play_button, kind::trophy_room_button, kind::options_button,
                             kind::exit_button, kind::fx_button, kind::shop_napis, kind::menu_tirangle,
                             kind::menu_circle});
    }
    // Every variant has a points panel, so one existing means a dialog is already open and a
    // second must not be stacked on it.
    if (rt::exists(kind::pencil_buy)) return;
    const DialogLayout& L = kLayouts[static_cast<int>(v)];
    rt::Vec2 o{x, y};
    rt::Instance* points = &rt::create(kind::pencil_buy, o.x + L.points.x, o.y + L.points.y);
    rt::Instance* video = &rt::create(kind::pencil_watch, o.x + L.video.x, o.y + L.video.y);
    for (rt::Vec2 c : L.closers) rt::create(L.closer, o.x + c.x, o.y + c.y);
    rt::Instance* survey = nullptr;
    // An offered survey takes the place between the other two panels. Otherwise three extra
    // closers are added and both panels move inwards.
    if (surveyOffered()) {
        survey = &rt::create(kind::pencil_survey, o.x + L.survey.x, o.y + L.survey.y);
    } else {
        // The scale is set after creation because Nope::onCreate has already put its own value
        // there; only the horizontal scale is replaced.
        for (size_t i = 0; i < L.moreClosers.size(); ++i)
            rt::create(L.closer, o.x + L.moreClosers[i].x, o.y + L.moreClosers[i].y).xscale =
                L.moreCloserScales[i];
        shift(points, L.inwardShift);
        shift(video, -L.inwardShift);
    }
    // Comes after the panels exist and have been shifted; the survey pointer may still be null
    // here, which shopLook accepts.
    if (v == DialogVariant::Shop) {
        shopLook(points, 1.6, 1.8);
        shopLook(video, 1.6, 1.8);
        shopLook(survey, 1.4, 1.4);
    }
}

void PencilPanel::onCreate() {
    xscale = yscale = kPanelScale;
    rt::Instance& b = rt::create(button, x, y + buttonBelow);
    b.xscale = b.yscale = kButtonScale;
    // Kept so that the builder can move and resize the button along with its panel after both are
    // created.
    made = &b;
    // The survey panel leaves a watcher that pays a survey completed after the dialog has gone.
    if (kind->id == rt::KindRef(kind::pencil_survey).id) rt::create(kind::reward, x, y - 230);
}

void Nope::onCreate() {
    xscale = kCloserScale;
}

void Nope::onRelease() {
    // A button playing its pay animation is finished first: its purchase is never cut off.
    for (rt::KindName k : {kind::buy, kind::watch_ad, kind::survey_button})
        if (rt::Instance* b = rt::first(k); b && b->frameSpeed > 0) return;
    close();
}

// Undoes the opening of each variant: the main menu and the shop wake everything, while the pause
// panel wakes only its own buttons and the options, so whatever else was deactivated stays that
// way.
void Nope::close() {
    shop::destroyAll({kind::buy, kind::watch_ad, kind::pencil_buy, kind::pencil_watch, kind::pencil_survey,
                      kind::survey_button});
    if (variant == DialogVariant::MainMenu) {
        shop::destroyAll(kind::nope);
        rt::world().activateAll();
        return;
    }
    shop::destroyAll(
        {kind::nope_game_menu, kind::nope_shop, kind::next_level_buy, kind::buy_next_level, kind::wanna_buy});
    if (variant == DialogVariant::Shop) {
        rt::world().activateAll();
        return;
    }
    rt::world().activate(kind::game_options);
    shop::activateAll(kPanelButtons);
}

// --- buy with points

void BuyWithPoints::onCreate() {
    frameSpeed = 0;
    shop::readFinalPoints();
}

void BuyWithPoints::onRelease() {
    if (frameSpeed > 0) return;  // the purchase under way is paid once
    // With a price of 300, a balance of 300 passes and 299 is refused. Nothing is deducted yet;
    // the payment happens when the animation ends.
    if (G().final_points > kPencilPrice - 1) {
        frameSpeed = 0.8;
        sfx("snd_buy");
    } else {
        refusal.show("NOT ENOUGH POINTS! " + rt::fmtNum(G().final_points), 90);
        sfx("snd_error");
    }
}

// Settles the purchase: 450 points and 2 pencils become 150 points and 3 pencils. The animation is
// stopped first, since left running it would reach its end again and pay again.
void BuyWithPoints::onAnimationEnd() {
    frameSpeed = 0;
    frame = 0;
    G().final_points -= kPencilPrice;
    G().pencils += 1;
    {
        // Both balances are written through the same handle, so the save gets the new pencil
        // together with the points it cost.
        auto s = rt::save().open();
        s.writeReal(save::POINTS, save::PENCILS, G().pencils);
        s.writeReal(save::POINTS, save::FINAL, G().final_points);
    }
    shop::burstCounters();
}

void BuyWithPoints::onDrawEnd() {
    if (refusal.showing()) shop::drawRefusal(refusal.text, x, y - 60);
}

// --- watch a video

void WatchAd::onCreate() {
    frameSpeed = 0;
    ready = 1;
}

void WatchAd::onRelease() {
    if (frameSpeed > 0) return;
    rt::Services& net = rt::game().services();
    // All three conditions must hold; whichever fails, the player gets the same refusal.
    if (net.networkConnected() && net.video().videoAvailable() && ready == 1) {
        frameSpeed = 0.8;
        sfx("snd_select");
    } else {
        refusal.show("NO WEB CONNECTION!!", 60);
        sfx("snd_error");
    }
}

// Only starts the video and blocks the button by clearing ready; the pencil balance is not changed
// here.
void WatchAd::onAnimationEnd() {
    frameSpeed = 0;
    frame = 0;
    rt::game().services().video().showVideo(adSettings().videoZone);
    ready = 0;
    timer[0] = kVideoCooldown;
}

void WatchAd::onDrawEnd() {
    if (refusal.showing()) shop::drawRefusal(refusal.text, x, y - 60);
}

// --- survey

void SurveyButton::onCreate() {
    frameSpeed = 0;
    survey_available = surveyOffered() ? 1 : 0;
}

// Checks the offer on every step, so the button and its panel vanish as soon as the survey is no
// longer available, even while the dialog is open.
void SurveyButton::onStep() {
    survey_available = surveyOffered() ? 1 : 0;
    if (survey_available == 0) {
        shop::destroyAll(kind::pencil_survey);
        destroy();
    }
}

void SurveyButton::onRelease() {
    frameSpeed = 0.8;
}

void SurveyButton::onAnimationEnd() {
    frameSpeed = 0;
    frame = 0;
    // Asked again because the offer can lapse while the animation plays.
    if (surveyOffered())
        if (rt::Instance* c = rt::first(kind::survey_control)) rt::sendUser(*c, 1);
    // The open variant is not known here, so each kind of closer is tried, and one instance of
    // each kind found gets the event.
    for (rt::KindName k : {kind::nope, kind::nope_game_menu, kind::nope_shop})
        if (rt::Instance* n = rt::first(k)) rt::sendUser(*n, 0);
}

// --- money box and the pencil sign

void MoneyBox::onCreate() {
    frameSpeed = 0.1;
    shop::readFinalPoints();
}

void MoneyBox::onDraw() {
    rt::draw().self(*this);
    shop::drawText(rt::fmtNum(G().final_points), x, y + 40, 1.2, colours::black, -1, -1, 27);
}

void GetPencil::onCreate() {
    xscale = yscale = 3;
    frameSpeed = 0;
}

// Plays the animation after 30 steps with no pencils. Its end resets the count, so it repeats
// after another 30 steps for as long as the balance stays at zero.
void GetPencil::onStep() {
    if (G().pencils != 0 || frameSpeed > 0) return;
    if (++zeroFrames >= 30) frameSpeed = 0.5;
}

void GetPencil::onAnimationEnd() {
    frameSpeed = 0;
    frame = 0;
    zeroFrames = 0;
}

// One class serves several kinds, told apart by the row or variant passed here. For the panels,
// the number is how far below the panel its button stands.
void registerWallet(rt::Registry& r) {
    for (const CounterRow& c : kCounters) r.kind<PencilCounter>(c.kind, "", &c);
    r.kind<WannaBuy>(kind::wanna_buy, "", DialogVariant::PausePanel);
    r.kind<WannaBuy>(kind::wanna_buy_shop, "", DialogVariant::Shop);
    r.kind<PencilPanel>(kind::pencil_buy, "", rt::KindName(kind::buy), 135.0);
    r.kind<PencilPanel>(kind::pencil_watch, "", rt::KindName(kind::watch_ad), 135.0);
    r.kind<PencilPanel>(kind::pencil_survey, "", rt::KindName(kind::survey_button), 130.0);
    r.kind<BuyWithPoints>(kind::buy);
    r.kind<WatchAd>(kind::watch_ad).field("ready", &WatchAd::ready);
    r.kind<SurveyButton>(kind::survey_button).field("survey_available", &SurveyButton::survey_available);
    r.kind<Nope>(kind::nope, "", DialogVariant::MainMenu);
    r.kind<Nope>(kind::nope_game_menu, "", DialogVariant::PausePanel);
    r.kind<Nope>(kind::nope_shop, "", DialogVariant::Shop);
    r.kind<MoneyBox>(kind::money_box);
    r.kind<GetPencil>(kind::get_pencil);
}

}  // namespace game

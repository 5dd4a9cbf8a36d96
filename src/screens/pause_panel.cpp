#include "screens/pause_panel.hpp"

#include <algorithm>
#include <array>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "screens/menus_common.hpp"

namespace game {

namespace {

// What a reset through the panel takes off the ad pacing counter, on the release and again at the
// restart.
constexpr double kResetAdStep = 5;
// Frames from the release that sends the legend away to the panel's buttons coming back.
constexpr int kLegendLeaves = 40;

// The legend page: the stop marks and the rows that slide in to meet them, top to bottom.
constexpr std::array<double, 6> kLegendRowsY = {166, 266, 366, 466, 566, 666};
constexpr double kLegendStopX = 200, kLegendStartX = -96;
constexpr std::array<rt::KindName, 6> kLegendRows = {kind::tut_galaxy,      kind::tut_stinky,
                                                     kind::tut_grav_star,   kind::tut_builder,
                                                     kind::tut_suprise_box, kind::tut_crystal};

// The panel's buttons that come back when the legend page has gone.
constexpr std::array<rt::KindName, 9> kPanelButtons = {
    kind::reset,     kind::continue_button,   kind::level_choose_button,
    kind::fx_button, kind::menu_button,       kind::exit_button,
    kind::buy_next,  kind::wall_crusher_menu, kind::pencil_number_menu};

// The names of the sounds that a pause just logged, each once, in the order paused.
PausedSounds pausedSince(size_t mark) {
    PausedSounds out;
    const auto& log = rt::audio().log().entries();
    for (size_t i = mark; i < log.size(); ++i) {
        if (log[i].action != rt::AudioAction::Pause) continue;
        if (std::find(out.begin(), out.end(), log[i].sound) == out.end()) out.push_back(log[i].sound);
    }
    return out;
}

}  // namespace

const std::vector<PanelPlace>& panelPlaces() {
    // The chapters button is the panel's own addition, in the column under continue and restart.
    static const std::vector<PanelPlace> places = {{kind::menu_button, 110, 220},
                                                   {kind::continue_button, 490, 210},
                                                   {kind::reset, 490, 420},
                                                   {kind::exit_button, 490, 730},
                                                   {kind::pencil_number_menu, 100, 650},
                                                   {kind::wall_crusher_menu, 850, 695},
                                                   {kind::fx_button, 850, 220},
                                                   {kind::help_button, 150, 420},
                                                   {kind::buy_next, 850, 450},
                                                   {kind::level_choose_button, 490, 590}};
    return places;
}

// --- the panel

void GameOptions::onCreate() {
    rt::Audio& a = rt::audio();
    size_t mark = a.log().entries().size();
    a.pauseAll();
    PausedSounds paused = pausedSince(mark);

    rt::world().deactivateAll(this);
    rt::world().activate(kind::survey_control);
    rt::physics().setPaused(true);

    for (const PanelPlace& p : panelPlaces()) {
        rt::Instance* b = menus::createIfBuilt(p.kind, p.x, p.y);
        if (auto* pb = b ? dynamic_cast<PanelButton*>(b) : nullptr) pb->panelPaused = paused;
    }
    partStart(*this);
    if (menus::isModeRoom(rt::game().roomName())) {
        menus::destroyAll(kind::wall_crusher_menu);
        menus::destroyAll(kind::buy_next);
    }
}

void GameOptions::onStep() {
    partMenu(*this);
}

void GameOptions::onRoomEnd() {
    partEnd(*this);
}

void Podkresl1::onCreate() {
    xscale = yscale = menus::kUnderlineScale;
    frameSpeed = 1;
    sfx("snd_draw_menu");
}

void Podkresl1::onAnimationEnd() {
    destroy();
}

void PanelButton::stopPanelPaused() const {
    for (const std::string& s : panelPaused) rt::audio().stop(s);
}

// --- continue

void ContinueButton::onCreate() {
    xscale = yscale = 3;
    frameSpeed = 0.1;
}

void ContinueButton::onPress() {
    menus::underline(*this);
    menus::closePanel();
}

void ContinueButton::onTimer0() {
    rt::world().activateAll();
    rt::physics().setPaused(false);
    destroy();
    menus::destroyAll(kind::wall_crusher_menu);
    for (const std::string& s : panelPaused) rt::audio().resume(s);
    menus::destroyAll(kind::pencil_number_menu);
}

// --- restart

void ResetButton::onCreate() {
    xscale = yscale = 3;
    frameSpeed = 0.1;
}

void ResetButton::onRelease() {
    menus::underline(*this);
    // Every sound goes, the underline's own stroke sound with them: the restart is silent.
    rt::audio().stopAll();
    menus::closePanel();
    G().reklama -= kResetAdStep;
}

void ResetButton::onTimer0() {
    G().reklama -= kResetAdStep;
    rt::game().restart();
}

void ResetButton::onStep() {
    if (!rt::exists(kind::continue_button)) destroy();
}

// --- main menu

void PanelMenuButton::onCreate() {
    xscale = yscale = 1.2;
    angle = 25;
}

void PanelMenuButton::onRelease() {
    menus::underline(*this);
    menus::closePanel();
}

void PanelMenuButton::onTimer0() {
    stopPanelPaused();
    rt::game().goTo("menu");
}

void PanelMenuButton::onStep() {
    if (rt::exists(kind::continue_button)) return;
    menus::destroyAll(kind::help_button);
    destroy();
}

// --- quit

void ExitButton::onCreate() {
    xscale = yscale = 1.6;
}

void ExitButton::onPress() {
    menus::underline(*this);
}

void ExitButton::onTimer0() {
    rt::game().endGame();
}

void ExitButton::onStep() {
    if (!rt::exists(kind::continue_button) && !rt::exists(kind::play_button)) destroy();
}

// --- chapters

void LevelChooseButton::onCreate() {
    xscale = yscale = 2;
}

void LevelChooseButton::onPress() {
    menus::closePanel();
    rt::audio().setMasterGain(1);
    menus::underline(*this);
}

void LevelChooseButton::onTimer0() {
    stopPanelPaused();
    rt::game().goTo("chapters");
}

void LevelChooseButton::onStep() {
    if (!rt::exists(kind::continue_button)) destroy();
}

// --- help and the legend page

void HelpButton::onCreate() {
    ready = 1;
    xscale = yscale = 2;
}

void HelpButton::onRelease() {
    if (ready == 1) menus::underline(*this);
}

void HelpButton::onTimer0() {
    alpha = 0;
    ready = 0;
    menus::destroyAll(kind::podkresl1);
    rt::world().deactivateAll(this);
    rt::world().activate(kind::game_options);  // its motes go on over the page
    for (double y : kLegendRowsY) menus::createIfBuilt(kind::help_stoper, kLegendStopX, y);
    for (size_t i = 0; i < kLegendRows.size(); ++i)
        menus::createIfBuilt(kLegendRows[i], kLegendStartX, kLegendRowsY[i]);
}

void HelpButton::onStep() {
    // The first release on the page lets the rows slide on; the panel returns once, in timer 1.
    if (ready != 0 || timer[1] > 0 || !rt::input().released()) return;
    menus::destroyAll(kind::help_stoper);
    timer[1] = kLegendLeaves;
}

void HelpButton::onTimer1() {
    alpha = 1;
    ready = 1;
    for (rt::KindName k : kPanelButtons) rt::world().activate(k);
}

// --- the pointer at the pencil counter

void Arrow::onCreate() {
    frameSpeed = 0.3;
    xscale = -3;
    yscale = 3;
    if (rt::Instance* counter = rt::first(kind::pencil_number_menu)) {
        x = counter->x + 150;
        y = counter->y;
    }
}

void Arrow::onStep() {
    if (!rt::exists(kind::next_level_buy) && !rt::exists(kind::wall_crusher_buy)) destroy();
}

void registerPausePanel(rt::Registry& r) {
    r.kind<GameOptions>(kind::game_options);
    r.kind<Podkresl1>(kind::podkresl1);
    r.kind<ContinueButton>(kind::continue_button);
    r.kind<ResetButton>(kind::reset);
    r.kind<PanelMenuButton>(kind::menu_button);
    r.kind<ExitButton>(kind::exit_button);
    r.kind<LevelChooseButton>(kind::level_choose_button);
    r.kind<HelpButton>(kind::help_button).field("ready", &HelpButton::ready);
    r.kind<Arrow>(kind::arrow);
}

}  // namespace game

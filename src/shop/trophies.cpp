/*
 * Runs the trophy room from constant tables: one row per trophy, one per hint, one per statistic.
 * Registration hands each trophy or hint kind the address of its row, so one class serves all the
 * trophies and another all the hints. A trophy reads the save once, when created, and turns the
 * result into its frame. That frame is then the shared state: the final trophy and the hints look
 * at live trophies, not at the save, so the trophies they ask about must already exist. A tap
 * creates the hint, which fixes its wording at that moment.
 */
#include "shop/trophies.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "common/sound.hpp"
#include "platform/util/geom.hpp"
#include "shop/shop_common.hpp"

namespace game {

namespace {

using TK = TrophyKind;
// Caption offset of the achievement trophies. Trophy::onDrawEnd takes its x straight from here and
// not from the row, so giving one achievement its own offset means changing that branch as well.
constexpr rt::Vec2 kAchCaption{-60, 0};

// The final trophy comes last: it reads the others' states.
constexpr TrophyRow kTrophies[] = {
    {kind::trophy_point_man,
     TK::Achievement,
     save::Aczki,
     save::PointMan,
     1,
     "POINT MAN!",
     kind::point_man_text,
     {-70, 45},
     kAchCaption},
    {kind::trophy_pointer_man,
     TK::Achievement,
     save::Aczki,
     save::PointerMan,
     1,
     "POINTER MAN!",
     kind::pointer_man_text,
     {-140, 45},
     kAchCaption},
    {kind::trophy_pointest_man,
     TK::Achievement,
     save::Aczki,
     save::PointestMan,
     1,
     "POINTEST MAN!",
     kind::pointest_man_text,
     {-70, 45},
     kAchCaption},
    {kind::trophy_tap_tap,
     TK::Achievement,
     save::Aczki,
     save::TapTapTap,
     1,
     "TAP TAP TAP!",
     kind::tap_tap_text,
     {-140, 45},
     kAchCaption},
    {kind::trophy_galaxy,
     TK::Achievement,
     save::Aczki,
     save::GalaxyAch,
     1,
     "GALAXY!",
     kind::galaxy_text,
     {-70, 45},
     kAchCaption},
    {kind::trophy_combo,
     TK::Achievement,
     save::Aczki,
     save::ComboAch,
     1,
     "CCCCOMBO!",
     kind::combo_text,
     {-70, 45},
     kAchCaption},
    {kind::trophy_master_of_time,
     TK::Achievement,
     save::Aczki,
     save::MasterOfTime,
     1,
     "MASTER OF TIME!",
     kind::master_of_time_text,
     {-140, 45},
     kAchCaption},
    {kind::trophy_U_stinky,
     TK::Achievement,
     save::Aczki,
     save::UStinky,
     1,
     "YOU STINKY!",
     kind::stinky_text,
     {-140, 45},
     kAchCaption},
    {kind::trophy_builder,
     TK::Achievement,
     save::Aczki,
     save::BuilderAch,
     1,
     "BUILDER!",
     kind::builder_text,
     {-70, 45},
     kAchCaption},
    {kind::trophy_playground,
     TK::Mode,
     save::POINTS,
     save::PLAYGROUND,
     2000,
     "PLAYGROUND MASTER!",
     kind::playground_text,
     {-40, 100},
     {-80, 60}},
    {kind::trophy_cannon,
     TK::Mode,
     save::POINTS,
     save::CANNON,
     2000,
     "CANNON MASTER!",
     kind::cannon_text,
     {-80, 100},
     {-40, 60}},
    {kind::trophy_grav,
     TK::Mode,
     save::POINTS,
     save::GRAVITY,
     2000,
     "GRAVITY MASTER!",
     kind::grav_text,
     {-40, 70},
     {-40, 60}},
    {kind::trophy_bugs,
     TK::Mode,
     save::POINTS,
     save::BUGS,
     1000,
     "BUG HUNTER!",
     kind::bugs_text,
     {-40, 70},
     {-40, 60}},
    {kind::final_trophy, TK::Final, "", "", 0, "TROPHY GOD!", kind::god_text, {-70, 110}, {-80, 60}},
};

// The eleven trophies the final one asks for (point man and pointer man come before pointest man).
constexpr rt::KindName kForFinal[] = {
    kind::trophy_playground,     kind::trophy_cannon,   kind::trophy_grav,   kind::trophy_bugs,
    kind::trophy_pointest_man,   kind::trophy_tap_tap,  kind::trophy_galaxy, kind::trophy_combo,
    kind::trophy_master_of_time, kind::trophy_U_stinky, kind::trophy_builder};

// Opposite corners of the hint ellipse, relative to the hint's position. An achievement hint at
// (100, 200) spans (70, 185) to (400, 225); mode hints are 60 high instead of 40.
constexpr rt::Vec2 kAchFrom{-30, -15}, kAchTo{300, 25}, kModeFrom{-40, -15}, kModeTo{300, 45};

// Partners are mutual: where one hint names another, that one names it back, so whichever of the
// two is opened removes the other. An empty partner means nothing is removed. The amounts in the
// texts are plain wording, not taken from the thresholds in kTrophies, so the two have to be
// changed together. The last two numbers are the line separation and then the wrap width.
constexpr HintRow kHints[] = {
    {kind::point_man_text,
     kind::trophy_point_man,
     kind::tap_tap_text,
     "GET 1000 POINTS TO UNLOCK!",
     "UNLOCKED!1000 POINTS GAINED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::pointer_man_text,
     kind::trophy_pointer_man,
     kind::galaxy_text,
     "GET 5000 POINTS TO UNLOCK!",
     "UNLOCKED!5000 POINTS GAINED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::pointest_man_text,
     kind::trophy_pointest_man,
     kind::stinky_text,
     "GET 10000 POINTS TO UNLOCK!",
     "UNLOCKED!10000 POINTS GAINED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::tap_tap_text,
     kind::trophy_tap_tap,
     kind::point_man_text,
     "GET 10000 TAPS TO UNLOCK!",
     "UNLOCKED!10000 TAPS GAINED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::galaxy_text,
     kind::trophy_galaxy,
     kind::pointer_man_text,
     "GET 100 GALAXY BONUS TO UNLOCK!",
     "UNLOCKED!100 GALAXY GAINED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::combo_text,
     kind::trophy_combo,
     kind::master_of_time_text,
     "GET 400 COMBO BONUS TO UNLOCK!",
     "UNLOCKED!400 COMBO GAINED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::master_of_time_text,
     kind::trophy_master_of_time,
     kind::combo_text,
     "SPEND 4 HOURS PLAYING!",
     "UNLOCKED!4 HOURS PLAYED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::stinky_text,
     kind::trophy_U_stinky,
     kind::pointest_man_text,
     "GET 100 STINKY PENALTY TO UNLOCK!",
     "UNLOCKED!100 STINKY GAINED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::builder_text,
     kind::trophy_builder,
     {},
     "GET 10 BUILDERS  TO UNLOCK!",
     "UNLOCKED!10 BUILDERS GAINED!",
     kAchFrom,
     kAchTo,
     {0, 0},
     40,
     700},
    {kind::playground_text,
     kind::trophy_playground,
     kind::cannon_text,
     "GET 2000 POINTS IN PLAYGROUND TO UNLOCK!",
     "UNLOCKED!2000 POINTS GAINED!",
     kModeFrom,
     kModeTo,
     {0, 0},
     40,
     500},
    {kind::cannon_text,
     kind::trophy_cannon,
     kind::playground_text,
     "GET 2000 POINTS IN CANNON ARENA TO UNLOCK!",
     "UNLOCKED!2000 POINTS GAINED!",
     kModeFrom,
     kModeTo,
     {0, 0},
     40,
     500},
    {kind::grav_text,
     kind::trophy_grav,
     kind::bugs_text,
     "GET 2000 POINTS IN GRAVITY CHAMBER TO UNLOCK!",
     "UNLOCKED!2000 POINTS GAINED!",
     kModeFrom,
     kModeTo,
     {-20, 0},
     30,
     600},
    {kind::bugs_text,
     kind::trophy_bugs,
     kind::grav_text,
     "SHOOT 1000 BUGS IN BUGS DEFENCE TO UNLOCK!",
     "UNLOCKED!1000 BUGS SHOOTED!",
     kModeFrom,
     kModeTo,
     {-20, 0},
     30,
     600},
    {kind::god_text,
     kind::final_trophy,
     {},
     "UNLOCK ALL TROPHIES !",
     "ALL TROPHIES UNLOCKED !!",
     {-40, -15},
     {300, 25},
     {0, 0},
     30,
     600},
};

struct StatLine {
    // Empty for the three time rows, whose label is supplied when the line is drawn.
    const char* label;
    const char* section;
    const char* key;
};
// The order is a contract with ThropyList: row i fills numbers[i], rows 0 to 5 become a line each,
// rows 6 to 8 merge into one time line, and rows 9 to 12 follow. A new row needs the array size
// and the loop bounds changed too.
constexpr StatLine kStats[] = {
    {"ALL POINTS EVER: ", save::Wyniki, save::w_punkty},
    {"ALL TAPS EVER: ", save::Wyniki, save::w_taps},
    {"ALL GALAXY EVER: ", save::Wyniki, save::w_galaxy},
    {"ALL COMBOS EVER: ", save::Wyniki, save::w_combo},
    {"ALL STINKY EVER: ", save::Wyniki, save::w_stinky},
    {"ALL BUILDERS EVER: ", save::Wyniki, save::w_builder},
    {"", save::CZAS, save::GODZINY},
    {"", save::CZAS, save::MINUTY},
    {"", save::CZAS, save::SEKUNDY},
    {"PLAYGROUND POINTS:", save::POINTS, save::PLAYGROUND},
    {"CANNON ARENA :", save::POINTS, save::CANNON},
    {"GRAVITY CHAMBER :", save::POINTS, save::GRAVITY},
    {"BUGS SHOOTED :", save::POINTS, save::BUGS},
};

// Drops the fraction towards zero, so 12.9 gives "12"; converting the double directly would print
// six decimals.
std::string whole(double v) {
    return std::to_string(static_cast<long long>(v));
}

// Judges by the frame that Trophy::onCreate set, where 0 is earned. A trophy with no instance in
// the room counts as not earned, so the final trophy stays locked without it.
bool trophyEarned(rt::KindName k) {
    rt::Instance* t = rt::first(k);
    return t && t->frame == 0;
}

}  // namespace

// The values are read once here and kept, so drawing each frame does not touch the save; the board
// shows the state at its creation.
void ThropyList::onCreate() {
    auto s = rt::save().open();
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = s.readReal(kStats[i].section, kStats[i].key, 0);
}

void ThropyList::onDraw() {
    rt::draw().self(*this);
    std::array<std::string, 11> lines;
    for (size_t i = 0; i < 6; ++i) lines[i] = kStats[i].label + whole(numbers[i]);
    // The parts are not padded with zeros: 3 hours, 5 minutes and 9 seconds show as 3:5:9.
    lines[6] = "TIME PLAYED " + whole(numbers[6]) + ":" + whole(numbers[7]) + ":" + whole(numbers[8]);
    for (size_t i = 9; i < 13; ++i) lines[i - 2] = kStats[i].label + whole(numbers[i]);
    // Lines stand 20 apart, from y - 90 for the first to y + 110 for the eleventh.
    for (size_t i = 0; i < lines.size(); ++i)
        shop::drawText(lines[i], x - 100, y - 90 + 20.0 * static_cast<double>(i), 0.5, colours::navy);
}

void Trophy::onCreate() {
    // The frames are states, not an animation; with a running speed the picture would alternate
    // between earned and locked.
    frameSpeed = 0;
    if (row->type == TK::Final) {
        // Starts as earned, and a single trophy that is missing or locked clears it.
        earned = 1;
        for (rt::KindName k : kForFinal)
            if (!trophyEarned(k)) earned = 0;
    } else {
        auto s = rt::save().open();
        double v = s.readReal(row->section, row->key, 0);
        // An achievement flag must be exactly 1, while a mode score only has to reach the
        // threshold: with 2000 asked for, 1999 stays locked and 2000 or 2500 is earned.
        earned = row->type == TK::Achievement ? (v == 1 ? 1 : 0) : (v >= row->threshold ? 1 : 0);
    }
    frame = earned == 1 ? 0 : 1;
}

// While the hint is on show another tap neither adds a second one nor restarts its timer, but the
// sound still plays. With an offset of (-70, 45), a trophy at (200, 300) puts its hint at (130,
// 345).
void Trophy::onRelease() {
    if (!rt::exists(row->hint)) rt::create(row->hint, x + row->hintOffset.x, y + row->hintOffset.y);
    sfx("snd_select");
}

// Draws the sprite itself because onDraw is overridden to do nothing; the caption follows so that
// it lies on top of the sprite.
void Trophy::onDrawEnd() {
    rt::draw().self(*this);
    switch (row->type) {
        case TK::Achievement:
            // Achievement captions show in both states and only the colour tells them apart; the
            // mode and final captions below appear only once earned.
            shop::drawText(row->caption, x + kAchCaption.x, y, 0.5,
                           earned == 1 ? colours::blue : colours::black, 400, 20);
            break;
        case TK::Mode:
            if (frame == 0)
                shop::drawText(row->caption, x + row->captionAt.x, y + row->captionAt.y, 0.6, colours::blue,
                               200, 40);
            break;
        case TK::Final:
            if (frame == 0)
                shop::drawText(row->caption, x + row->captionAt.x, y + row->captionAt.y, 0.6, colours::red,
                               200, 40);
            break;
    }
}

void TrophyHint::onCreate() {
    timer[0] = 90;
    // Chosen once from the trophy's present frame; the text does not change while the hint is up.
    text = trophyEarned(row->trophy) ? row->earned : row->locked;
    // Only the paired hint is removed, so hints of other pairs can stay on show together until
    // their own timers end.
    if (row->partner) shop::destroyAll(row->partner);
}

void TrophyHint::onDraw() {
    // The ellipse goes first, since the text is drawn over it.
    rt::draw().ellipse(x + row->ellipseFrom.x, y + row->ellipseFrom.y, x + row->ellipseTo.x,
                       y + row->ellipseTo.y, colours::red, colours::yellow, 0.6, false);
    shop::drawText(text, x + row->textAt.x, y + row->textAt.y, 0.5, colours::black, row->wrap, row->sep);
}

void registerTrophies(rt::Registry& r) {
    r.kind<ThropyList>(kind::thropy_list);
    // Instances keep the row's address, so the tables must outlive them; as namespace constants
    // they do. The field call makes the member reachable by name through the registry.
    for (const TrophyRow& t : kTrophies) r.kind<Trophy>(t.kind, "", &t).field("earned", &Trophy::earned);
    for (const HintRow& h : kHints) r.kind<TrophyHint>(h.kind, "", &h).field("text", &TrophyHint::text);
}

}  // namespace game

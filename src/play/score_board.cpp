/*
 * Runs the end of a level: a board counts the level's figures up, draws them and banks them in the
 * save file. Timers set at creation drive it: a voice at 2 s, buttons and score at 3 s, lifetime
 * totals and achievements at 3.1 s. The 3 s step holds file writes and `bankStatistics` releases
 * them, called by the last timer or by the room end, whichever comes first. Meanwhile the effects
 * kind clears the walls and shakes the screen, and the buttons restart or lead on.
 */
#include "play/score_board.hpp"

#include <algorithm>

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "common/services.hpp"
#include "platform/util/geom.hpp"
#include "play/play_common.hpp"
#include "play/shake.hpp"

namespace game {

namespace {

constexpr double kBoardX = 512, kBoardY = 460;

// `picture` and `number` are offsets from the board's own position, and `tint` is in BGR order,
// which `onDraw` converts with `fromBgr`.
struct ShapeRow {
    PointCounter::Figure figure;
    const char* sprite;
    int tint;
    double scale;
    rt::Vec2 picture, number;
};
// The column of shapes beside the board: picture, tint, scale and where picture and number stand.
constexpr ShapeRow kShapeRows[] = {
    {PointCounter::Circles, "spr_circle", colour::red, 1.4, {-250, -230}, {-210, -240}},
    {PointCounter::Triangles, "spr_triangle", colour::green, 1.4, {-250, -185}, {-210, -195}},
    {PointCounter::Squares, "spr_square", colour::blue, 1.4, {-250, -145}, {-210, -155}},
    {PointCounter::GiantSquare, "spr_big_square", colour::grey, 1.1, {-250, -85}, {-210, -100}},
    {PointCounter::MadBalls, "spr_speed_ball", colour::orange, 1.4, {-250, -15}, {-210, -25}},
    {PointCounter::GiantBall, "spr_big_circle", colour::orange, 1.1, {-250, 45}, {-210, 45}},
    {PointCounter::GiantTriangle, "spr_big_triangle", colour::yellow, 1.1, {-250, 105}, {-210, 105}},
};

struct BonusRow {
    PointCounter::Figure figure;
    const char* label;
    double dy;
};
// Bonus lines, shown only when the level earned some.
constexpr BonusRow kBonusRows[] = {
    {PointCounter::Galaxy, "GALAXY BLOCKS: ", -75},      {PointCounter::Cristal, "CRISTAL POINTS: ", -35},
    {PointCounter::Mistery, "MISTERY BOX: ", 5},         {PointCounter::Builders, "BUILDERS: ", 45},
    {PointCounter::GravityStars, "GRAVITY STARS: ", 85}, {PointCounter::Stinky, "STINKY: ", 125},
};

// Rooms whose next button earns the following chapter and leads to the chapters screen.
struct ChapterEnd {
    const char* room;
    int chapter;
};
// `chapter` is the one being earned, not the one finished: releasing the button in room_29 writes
// chapter 2.
constexpr ChapterEnd kChapterEnds[] = {{"room_29", 2}, {"room_59", 3}, {"room_91", 4}, {"room_124", 5}};

void text(const std::string& s, double x, double y) {
    rt::TextStyle st;
    st.corners = {rt::Colour::Black, rt::Colour::Black, rt::Colour::Black, rt::Colour::Black};
    rt::draw().text("font0", s, x, y, st);
}

// Adds the level's figure to a lifetime counter within an open session; returns the new total.
double accumulate(rt::SaveStore::Session& s, const char* section, const char* key, double add) {
    double total = s.readReal(section, key, 0) + add;
    s.writeReal(section, key, total);
    return total;
}

// Writes an achievement the first time its condition holds, with its pop-up unless none is shown.
void achieve(rt::SaveStore::Session& s, const char* key, bool condition, rt::KindName popup) {
    // Any stored value but 0 counts as earned, so later levels neither write nor announce it
    // again. An empty `popup` still writes the achievement, which the room end relies on.
    if (!condition || s.readReal(save::Aczki, key, 0) != 0) return;
    s.writeReal(save::Aczki, key, 1);
    if (popup) createIfBuilt(popup, 770, 550);
}

}  // namespace

// These names must match the `modes` table in `onTimer0`: a room listed only here would get the
// mode's restart button but no mode total.
bool isModeRoom(const std::string& room) {
    return room == "random_playground" || room == "cannon_arena" || room == "bugs_defence" ||
           room == "gravity_chamber";
}

// Reads the globals at each call, so a figure that still grows while the board is up is followed.
// An index without a case, such as `FigureCount`, gives 0.
double PointCounter::levelFigure(int f) {
    Globals& g = G();
    switch (f) {
        case Score:
            return g.punkty;
        case Taps:
            return g.tap;
        case Combos:
            return g.bonus;
        case Circles:
            return g.circles;
        case Triangles:
            return g.triangles;
        case Squares:
            return g.squares;
        case GiantSquare:
            return g.giant_square;
        case MadBalls:
            return g.mad_balls;
        case GiantBall:
            return g.giant_ball;
        case GiantTriangle:
            return g.giant_triangle;
        case Galaxy:
            return g.galaxy;
        case Cristal:
            return g.cristal_points;
        case Mistery:
            return g.mistery_box;
        case Builders:
            return g.builder_count;
        case GravityStars:
            return g.gravity_star_count;
        case Stinky:
            return g.stinky_count;
        default:
            return 0;
    }
}

void PointCounter::onCreate() {
    rt::game().randomize(rt::RngStream::looks);
    voice = "snd_congratulation_" + std::to_string(rt::rng(rt::RngStream::looks).irandom(1, 4));
    int sec = rt::game().roomSpeed();
    // At a room speed of 60 these are 180, 120 and 186 frames. Timer 2 must come after timer 0,
    // whose held writes it releases. Multiplying by 31 before dividing keeps the tenth of a second
    // in integer arithmetic.
    timer[0] = 3 * sec;
    timer[1] = 2 * sec;
    timer[2] = sec * 31 / 10;
    rated = false;
    scoreBanked = statisticsBanked = false;
    roomEndWhileInactive = true;  // a restart from the pause panel still banks the level
    // 0 stands for `circle_dance` and 1 to `kDanceFigures` for the numbered figures, which
    // `registerScoreBoard` registers over the same range.
    int pick = rt::rng(rt::RngStream::looks).irandom(0, kDanceFigures);
    createIfBuilt(pick == 0 ? rt::KindRef(kind::circle_dance) : rt::KindRef::named(danceFigureKind(pick)),
                  870, 350);
    shown.fill(0);
}

void PointCounter::onStep() {
    // Each figure climbs on its own: a score of 300 takes 300 frames, while 4 taps are done after
    // 4.
    for (int f = 0; f < FigureCount; ++f)
        if (shown[static_cast<size_t>(f)] < levelFigure(f)) shown[static_cast<size_t>(f)] += 1;
}

void PointCounter::rateTaps() {
    // Set before the `double_tap` test, so a level that gets no rating is not tried again on the
    // next draw.
    rated = true;
    if (G().double_tap != 0) return;
    double taps = G().tap;
    // 1 tap gives `god`, 10 `master` and 30 `pro`; 31 or more leaves an empty name, which makes no
    // pop-up.
    rt::KindName popup = taps <= 1    ? kind::god
                         : taps <= 10 ? kind::master
                         : taps <= 30 ? kind::pro
                                      : rt::KindName{};
    if (popup) createIfBuilt(popup, x + 130, y - 230);
}

void PointCounter::onDraw() {
    if (!rated) rateTaps();
    Globals& g = G();
    text("SCORE: " + rt::fmtNum(shown[Score]), x - 280, y - 290);
    text("TIME:" + rt::fmtNum(g.godziny) + ":" + rt::fmtNum(g.minuty) + ":" + rt::fmtNum(g.sekundy), x,
         y - 290);
    text("TAPS: " + rt::fmtNum(shown[Taps]), x - 120, y - 240);
    text("COMBOS: " + rt::fmtNum(shown[Combos]), x - 120, y - 155);
    for (const auto& b : kBonusRows)
        if (levelFigure(b.figure) > 0) text(b.label + rt::fmtNum(shown[b.figure]), x - 120, y + b.dy);
    for (const auto& r : kShapeRows) {
        if (levelFigure(r.figure) <= 0) continue;
        rt::draw().sprite(r.sprite, 0, x + r.picture.x, y + r.picture.y, r.scale, r.scale, 0,
                          rt::Colour::fromBgr(r.tint), 1);
        text(rt::fmtNum(shown[r.figure]), x + r.number.x, y + r.number.y);
    }
    if (g.wall_crusher_used == 1) rt::draw().sprite("spr_wall_crusher_shop", 8, x - 30, y + 130);
}

void PointCounter::onTimer1() {
    sfx(voice);
}

void PointCounter::onTimer0() {
    Globals& g = G();
    // Ad pacing: the longer since the last interstitial and the longer the level, the likelier one.
    g.reklama -= 5;
    if (g.minuty >= 2) g.reklama = 0;
    // A value of 5 or less makes the test pass on every draw: 10 falls to 5, so nothing above 5
    // can come up. `max` keeps the upper bound from going below 0 after the subtraction.
    if (rt::rng().irandom(0, static_cast<int>(std::max(g.reklama, 0.0))) <= 5)
        createIfBuilt(kind::ini_ads, x, y);
    const std::string& room = rt::game().roomName();
    if (isModeRoom(room)) {
        createIfBuilt(kind::random_reload, x + 130, y + 160);
    } else {
        createIfBuilt(kind::good_job, x + 130, y + 177);
        createIfBuilt(kind::reload, x - 230, y + 177);
    }
    // The banked score and the lifetime totals six frames later reach the file as one write, so a
    // kill in between leaves neither, never the one without the other.
    rt::save().holdWrites();
    double banked;
    {
        auto s = rt::save().open();
        banked = s.readReal(save::POINTS, save::FINAL, 0);
    }
    {
        auto s = rt::save().open();
        s.writeReal(save::POINTS, save::FINAL, banked + g.punkty);
    }
    // From here on `onRoomEnd` has to bank the statistics if timer 2 has not, since only
    // `bankStatistics` releases the held writes.
    scoreBanked = true;
    struct ModeTotal {
        const char* room;
        const char* key;
        double* result;
    } modes[] = {{"random_playground", save::PLAYGROUND, &g.playground},
                 {"cannon_arena", save::CANNON, &g.cannon},
                 {"gravity_chamber", save::GRAVITY, &g.grav},
                 {"bugs_defence", save::BUGS, &g.bugs}};
    // At most one row matches, and none in an ordinary level. `bugs_defence` counts
    // `red_bug_frozen` instances instead of the score, so 7 of them add 7.
    for (const auto& m : modes) {
        if (room != m.room) continue;
        *m.result = room == "bugs_defence" ? rt::count(kind::red_bug_frozen) : g.punkty;
        auto s = rt::save().open();
        accumulate(s, save::POINTS, m.key, *m.result);
    }
}

void PointCounter::onTimer2() {
    bankStatistics(true);
}

void PointCounter::onRoomEnd() {
    // Before the 3 s mark nothing is banked or held, so leaving then adds nothing. After timer 2
    // the call returns at once.
    if (scoreBanked) bankStatistics(false);
}

void PointCounter::bankStatistics(bool popUps) {
    if (statisticsBanked) return;
    // Keeps the timer and the room end from both adding the level, and pairs the one `holdWrites`
    // with one `releaseWrites`.
    statisticsBanked = true;
    Globals& g = G();
    auto popUp = [popUps](rt::KindName popup) { return popUps ? popup : rt::KindName{}; };
    {
        auto s = rt::save().open();
        // One level can pass several marks: 900 stored plus 4200 gives 5100 and earns the first
        // two. The tests are strict, so exactly 1000 earns nothing.
        double points = accumulate(s, save::Wyniki, save::w_punkty, g.punkty);
        achieve(s, save::PointMan, points > 1000, popUp(kind::ach_point_man));
        achieve(s, save::PointerMan, points > 5000, popUp(kind::ach_pointer_man));
        achieve(s, save::PointestMan, points > 10000, popUp(kind::ach_pointest_man));
        // `accumulate` runs as an argument, before `achieve` checks anything, so the total keeps
        // growing after the achievement is earned.
        achieve(s, save::GalaxyAch, accumulate(s, save::Wyniki, save::w_galaxy, g.galaxy) >= 100,
                popUp(kind::ach_galaxy));
        achieve(s, save::ComboAch, accumulate(s, save::Wyniki, save::w_combo, g.bonus) >= 400,
                popUp(kind::ach_combo));
        achieve(s, save::TapTapTap, accumulate(s, save::Wyniki, save::w_taps, g.tap) >= 10000,
                popUp(kind::ach_tap_tap_tap));
    }
    {
        auto s = rt::save().open();
        double sec = s.readReal(save::CZAS, save::SEKUNDY, 0) + g.sekundy;
        double min = s.readReal(save::CZAS, save::MINUTY, 0) + g.minuty;
        double hours = s.readReal(save::CZAS, save::GODZINY, 0) + g.godziny;
        // One carry each is enough: every stored and level value is below 60.
        if (sec >= 60) sec -= 60, min += 1;
        // Minutes are carried after seconds because seconds can fill the hour: 59 min 40 s plus 30
        // s becomes 60 min 10 s, then one more hour, 0 min and 10 s.
        if (min >= 60) min -= 60, hours += 1;
        s.writeReal(save::CZAS, save::SEKUNDY, sec);
        s.writeReal(save::CZAS, save::MINUTY, min);
        s.writeReal(save::CZAS, save::GODZINY, hours);
        achieve(s, save::MasterOfTime, hours == 4, popUp(kind::ach_master_of_time));
    }
    {
        auto s = rt::save().open();
        achieve(s, save::UStinky, accumulate(s, save::Wyniki, save::w_stinky, g.stinky_count) >= 100,
                popUp(kind::ach_U_stinky));
    }
    {
        auto s = rt::save().open();
        achieve(s, save::BuilderAch, accumulate(s, save::Wyniki, save::w_builder, g.builder_count) >= 10,
                popUp(kind::ach_builder));
    }
    // Ends the hold taken in `onTimer0`, so it must follow the last session here.
    rt::save().releaseWrites();
}

void PointCounterEffects::onCreate() {
    partStart(*this);
    partStart2(*this);
    xscale = yscale = 2;
    alpha = 0.9;
    counter = 0;
    // The fixed walls and machines make way for the board.
    for (rt::KindName k : {kind::static_parent, kind::solid_square_solid, kind::mobile_static_parent,
                           kind::zbijak_1_parent, kind::maszynki_parent})
        rt::with(k, [](rt::Instance& i) { i.destroy(); });
}

void PointCounterEffects::onStep() {
    counter += 1;
    // The shake keeper resets view 0 only while `shaked` is 0, so the flag is raised along with
    // each of the nine shakes.
    if (counter <= 9) {
        G().shaked = 1;
        screenShake(-65, 65);
    }
    partFlyingSquares(*this);
}

void PointCounterEffects::onRoomEnd() {
    partEnd(*this);
    partEnd2(*this);
}

void GoodJob::onCreate() {
    xscale = yscale = 2.3;
    frameSpeed = 0.1;
    sfx("snd_win");
}

// The button appears at 3 s, so a quick release can leave the room before timer 2; the board's
// `onRoomEnd` then banks the rest.
void GoodJob::onRelease() {
    const std::string& room = rt::game().roomName();
    for (const auto& c : kChapterEnds) {
        if (room != c.room) continue;
        {
            auto s = rt::save().open();
            s.writeReal(save::Chapters, save::keyChapter(c.chapter).c_str(), 1);
        }
        rt::game().goTo("chapters");
        // Without this return the fade would be made on top of the change to the chapters screen.
        return;
    }
    createIfBuilt(kind::fade, x, y);
}

void Reload::onCreate() {
    xscale = yscale = 2.7;
    frameSpeed = 0.1;
}

void RandomReload::onCreate() {
    xscale = yscale = 2.7;
    frameSpeed = 0.1;
    sfx("snd_win");
}

void registerScoreBoard(rt::Registry& r) {
    r.kind<PointCounter>(kind::point_counter);
    r.kind<PointCounterEffects>(kind::point_counter_effects);
    r.kind<CircleDance>(kind::circle_dance);
    for (int n = 1; n <= kDanceFigures; ++n) r.kind<DanceFigure>(danceFigureKind(n));
    r.kind<GoodJob>(kind::good_job);
    r.kind<Reload>(kind::reload);
    r.kind<RandomReload>(kind::random_reload);
}

}  // namespace game

// The table of the 56 hint banners: what each says, where it comes from, how its box and figure
// stand, and which elements it marks.
#include "common/kinds.hpp"
#include "guidance/banners.hpp"

namespace game {

namespace {

// Builds the row of a ring marker, unturned and fixed in place. Scales left at 0 keep the ring's
// own 1.2. For example, ring(bomb, 1, {0, 10}, 1.5, 1.5) puts a ring 10 px below the first bomb at
// scale 1.5.
MarkerRow ring(rt::KindName k, int n, rt::Vec2 off = {}, double sx = 0, double sy = 0) {
    // Filled by position, so the order must match the fields of MarkerRow. The turn and the two
    // scales are all doubles, and the compiler would not notice if they changed places.
    return {k, n, false, off, 0, sx, sy};
}
// Unlike ring, this takes the turn before the scales, so an arrow that sets scales has to spell
// out its turn: the arguments {}, 2, 2 mean scale 2 both ways for a ring, but a turn of 2 degrees
// and only a horizontal scale of 2 for an arrow. The turn goes with the side the arrow stands on:
// the arrow 100 px left of the magnet has turn 0, the one 100 px below the menu maker 90, the one
// 100 px above the cannon 270.
MarkerRow arrowOn(rt::KindName k, int n, rt::Vec2 off = {}, double turn = 0, double sx = 0, double sy = 0) {
    return {k, n, true, off, turn, sx, sy};
}
// Turns a fixed marker into a moving one by changing its own copy of the row, so it can wrap
// either ring or arrowOn. The offset given there is added again each frame. Axes names the one
// direction that is followed: with Down only y is updated and x stays where the marker was made,
// with Across only x is. The arrow on wtyczka2 therefore keeps its first x, 70 px left of the
// element, and moves up and down with it.
MarkerRow follows(MarkerRow m, Follow f, Axes a = Axes::Both) {
    m.follow = f;
    m.axes = a;
    return m;
}
// One centred ring for each of the first count instances of a kind, all at the same scale. A count
// above what the room holds does no harm, since makeMarkers skips an ordinal it finds no element
// for; a count of 0 gives an empty list.
std::vector<MarkerRow> rings(rt::KindName k, int count, double sx = 0, double sy = 0) {
    std::vector<MarkerRow> out;
    // Starts at 1 because ordinals do: 1 is the first of its kind.
    for (int n = 1; n <= count; ++n) out.push_back(ring(k, n, {}, sx, sy));
    return out;
}
// The same for arrows, with one offset and turn shared by all. There is no scale argument, so
// these arrows keep the marker's own scale of 2. The four on kwiat_open each stand 40 px above
// their own element, turned 270 degrees.
std::vector<MarkerRow> arrows(rt::KindName k, int count, rt::Vec2 off, double turn = 0) {
    std::vector<MarkerRow> out;
    for (int n = 1; n <= count; ++n) out.push_back(arrowOn(k, n, off, turn));
    return out;
}

// Short names for the fromLeft column. In Banner::onStep, L gives direction 1: the box enters in
// steps of +16 and leaves in steps of -18; R mirrors both. Leaving lasts 40 frames, so the box is
// moved by 40 x 18 = 720 in all before it is removed.
constexpr bool L = true, R = false;

}  // namespace

// clang-format off
const std::vector<BannerRow>& bannerRows() {
    using namespace kind;
    // Each level may appear only once, because the level makes the banner's kind name and
    // findBannerRow stops at the first match. A figure scale of 0 leaves the figure as it is; any
    // other value, also a negative one, is assigned to its horizontal scale. As an example, level
    // 33 has a box at scale 1.2, text starting 40 px left of and 15 px above the box's position,
    // wrapped at 380, the figure 200 px to the left at its own scale, 420 frames on the timer and
    // one ring at scale 2.5.
    static const std::vector<BannerRow> rows = {
        // level, text, from the left, box scale, text offset, wrap, figure offset, figure scale, timer, markers
        {1, "TAP PUDO FOR OPTIONS MENU", L, 2, 2, {-100, -45}, 420, -200, 0, 420, {arrowOn(menu_maker, 1, {0, 100}, 90)}},
        {5, "SOME BLOCKS CAN DESTROY SPECIAL ELEMENTS", R, 2, 2, {-100, -45}, 420, -200, 0, 420, rings(ball_wall, 3)},
        {7, "SOME OF THE WALLS CAN BE MOVED", R, 2, 2, {-100, -45}, 350, -200, 0, 420, {}},
        {9, "USE BUTTON!", L, 2, 2, {-100, -44}, 320, -200, -2, 420, {ring(przycisk, 1)}},
        {11, "MORPHING BLOCKS - TRY HOW IT WORKS", R, 2, 2, {-100, -44}, 320, -200, 0, 420, rings(solid_square_solid, 2)},
        {12, "WATCH OUT FOR JELLYFISH!", R, 2, 2, {-100, -45}, 320, -200, 0, 420, rings(Rope_Holder, 3)},
        {13, "YOU KNOW HOW THE WEIGHT WORKS?", R, 2, 2, {-100, -45}, 320, -200, 0, 420,
         {arrowOn(wga2, 1, {150, 0}, 180), arrowOn(wga1, 1, {-110, 0})}},
        {14, "TOUCH SWITCH DIFFRENT BLOCKS AND SEE WHAT HAPPENS", R, 2, 2, {-100, -50}, 380, -200, 0, 420, {ring(ghost_trigger, 1)}},
        {17, "LEECHES CAN STICK TO THINGS", R, 2, 2, {-100, -50}, 380, -200, -2, 420,
         {arrowOn(wtyczka1, 1, {-150, 60}), arrowOn(klatka, 1, {0, -150}, 270)}},
        {19, "BOMB CAN BLOW GLASS BLOCKS", R, 2, 2, {-100, -50}, 380, -200, 0, 420, {ring(bomb, 1, {0, 10}, 1.5, 1.5)}},
        {20, "LOAD,AIM,DESTROY", L, 2, 2, {-100, -50}, 380, -200, 0, 420, {arrowOn(armata, 1, {0, -100}, 270)}},
        {27, "BEWARE OF THE MAGNET!", R, 2, 2, {-100, -50}, 380, -200, 0, 420, {arrowOn(magnes, 1, {-100, 0}, 0, 1.5, 1.5)}},
        {29, "LIGHTS OFF!", R, 2, 2, {-100, -50}, 380, -200, 0, 120, {}},
        {30, "CURE INFECTED BLOCKS", L, 2, 2, {-100, -50}, 380, -200, -2, 420, {ring(stone_machine, 1, {}, 2, 2)}},
        {31, "TURN THE WHEEL TO MOVE", R, 2, 2, {-100, -50}, 380, -200, 0, 420, {arrowOn(dzwigar, 1, {0, 120}, 90)}},
        {33, "INFLAME!", R, 1.2, 1.2, {-40, -15}, 380, -200, 0, 420, {ring(fire_not, 1, {}, 2.5, 2.5)}},
        {36, "CRAZY BALLS ARE HARD TO CONTROL!", R, 2, 2.6, {-100, -65}, 380, -230, 0, 420, {arrowOn(speed_ball, 1, {-60, 0})}},
        {38, "BLOKERS STOPS SELECTED TYPE OF BLOCKS!", R, 2, 2.6, {-100, -65}, 380, -230, 0, 420,
         {ring(bloker_kwadrat, 1), ring(bloker_kolo, 1), ring(bloker_kolo, 3), ring(bloker_triojkat, 1), ring(bloker_triojkat, 3)}},
        {39, "USE MORPHING BLOCK TO OPEN THE GATE!", L, 2, 2.7, {-103, -55}, 380, -200, -2, 420,
         {follows(arrowOn(zawias, 1, {-100, 0}), Follow::Made)}},
        {48, "BEWARE OF MONSTER!!", L, 2.5, 1.5, {-70, -30}, 380, -200, -2, 420, {ring(snake_head, 1, {}, 2.5, 2.5)}},
        {49, "TRAP MONSTER WITH LEECHES!!", L, 2.5, 1.5, {-110, -25}, 380, -200, -2, 420, rings(snake_head, 2, 2.5, 2.5)},
        {50, "HAMMER TIME!! ", L, 2, 1.2, {-70, -15}, 380, -200, -2, 420, arrows(mlotek2, 4, {-70, 0})},
        {51, "YOU CAN SHOOT MONSTERS ,BUT WATCH OUT FOR HIS HEAD!! ", L, 2.3, 2.1, {-110, -55}, 380, -200, -2, 420,
         {arrowOn(armata, 1, {-70, 0})}},
        {53, "YOU CANT MOVE BLOCKS UNTIL DESTROY ALL THE DIAMONDS!!", L, 2, 2.7, {-103, -55}, 380, -200, -2, 420,
         {follows(ring(diamond, 1), Follow::Made)}},
        {55, "BEWARE OF SUNDEW! IT WILL NOT LET YOU OUT!", L, 2, 2.7, {-103, -55}, 375, -200, -2, 420,
         arrows(kwiat_open, 4, {0, -40}, 270)},
        {60, "BEWARE OF BATTERY!  KNOW THAT YOU CAN OVERLOAD IT! ", L, 2.3, 2.1, {-110, -55}, 380, -200, -2, 420,
         {arrowOn(lighting, 1, {-70, 0})}},
        {61, "USE LEECHES AS A PLUG! ", R, 2, 1.6, {-95, -30}, 380, -200, -2, 420,
         {arrowOn(akumulator, 1, {-70, 0}), follows(arrowOn(wtyczka2, 1, {-70, 0}), Follow::First, Axes::Down)}},
        {62, "USE LEECHES AS A ENERGY WEAPON! ", L, 2, 1.6, {-95, -30}, 380, -200, 2, 420,
         {arrowOn(lighting, 1, {-70, 0}), follows(arrowOn(wtyczka2, 1, {-70, 0}), Follow::First, Axes::Down)}},
        {63, "CONNECT THE POWER SUPPLY!", R, 2, 2.6, {-100, -65}, 380, -230, 0, 420, {}},
        {65, "USE ROPE TO MOVE BLOCKS! ", L, 2, 1.6, {-105, -30}, 380, -200, -2, 420, {arrowOn(linka1, 1, {200, -50}, 270)}},
        {67, "ONLY A VERY FAST MOVING BLOCKS CAN GO TROUGHT SPEED STOPERS! ", L, 2.5, 2.3, {-105, -60}, 420, -200, -2, 420,
         rings(speed_stoper, 6)},
        {69, "USE BUTTONS TO CONTROL THE CRANE", R, 2, 2, {-100, -50}, 380, -200, 2, 420,
         {ring(dzwig_move_right, 1), ring(dzwig_move_left, 1), ring(dzwig_move_up, 1), ring(dzwig_move_down, 1)}},
        {70, "GIVE POWER TO TELEPORTER!", L, 2, 2, {-100, -50}, 380, -200, -2, 420, {ring(portal_engine, 1, {}, 2, 2)}},
        {74, "BURN THE FIREBALL!", R, 2, 2, {-100, -50}, 380, -200, 0, 420, rings(wegiel_no_fire, 3)},
        {77, "CREATE A FLAMETHROWER!!", R, 2, 2, {-100, -50}, 380, -200, 0, 420, {}},
        {78, "WATCH OUT FOR BUGS!", R, 2, 2, {-100, -50}, 380, -200, 0, 420, {}},
        {82, "YELLOW TRIANGLE IS DOING CHAOTIC MOVES!", R, 2, 2, {-100, -50}, 380, -200, 0, 420,
         {follows(ring(big_triangle, 1, {}, 3, 3), Follow::First)}},
        {83, "MAKE A WARP BALL!", R, 2, 2, {-100, -50}, 380, -200, 0, 420, {ring(white1, 1), ring(white2, 1)}},
        {88, "TRY CREATE A BIG BOMB!", R, 2, 2, {-100, -50}, 380, -200, 0, 420, {ring(bomb_cover, 1)}},
        {92, "THE BASE IS INFECTED!TRY TO DESTROY THE INFECTION!", R, 2.6, 2.3, {-130, -50}, 470, -200, 0, 420,
         {ring(stoned_block_base_off, 1)}},
        {95, "BEWARE!CARNIVORE IS VERY AGGRESSIVE!", R, 2.2, 2.3, {-100, -50}, 470, -200, 0, 420,
         {arrowOn(roslinka, 1, {0, -100}, 270)}},
        {96, "FIND YOUR WAY THROUGHT THE WINDMILLS", L, 2, 2, {-100, -50}, 380, -200, -2, 420, {}},
        {100, "AIM THE LASER USING CRISTALS!", L, 2.2, 2, {-100, -50}, 380, -200, -2, 420,
         {ring(laser_cannon, 1, {}, 2, 2), follows(ring(laser_target, 1), Follow::First, Axes::Down)}},
        {103, "MORPHING BLOCKS CAN STOP LASER!", L, 2.2, 2, {-100, -50}, 380, -200, -2, 420, rings(solid_square_solid, 2)},
        {107, "DO NOT TOUCH THE FREEZING BALLS!", R, 2.2, 2, {-100, -50}, 380, -200, 0, 420, {ring(blue_fire, 1)}},
        {108, "YOU CAN DEFROST BLOCKS USING FIRE!", L, 2.2, 2, {-100, -50}, 380, -200, -2, 420, {ring(wegiel_fire, 1)}},
        {112, "USE A MAGNETRON TO CONTROL THE FROZEN BLOCKS", L, 2.5, 2, {-100, -50}, 380, -200, -2, 420,
         {ring(magnetron, 1, {}, 2, 1.2)}},
        {113, "BEWARE OF THE FLUID, IT CAN BLOCK YOU!", R, 2.5, 2, {-100, -50}, 380, -230, 0, 420,
         {ring(water_maker, 1, {}, 2, 1.2)}},
        {119, "BEWARE!PREDATOR WILL HUNT BLOCKS!", R, 2.5, 2, {-100, -50}, 380, -230, 0, 420,
         {follows(arrowOn(predator, 1, {0, -50}, 270), Follow::First, Axes::Across)}},
        {124, "MAGNET SNAKE WILL NOT LET YOU GO!", L, 2.2, 2, {-100, -50}, 380, -200, -2, 420,
         {follows(ring(push_head, 1, {}, 2, 2), Follow::First)}},
        {125, "NEAR THE EYE BLOCKS ARE INVISIBLE!", R, 2.5, 2, {-100, -50}, 380, -230, 0, 420, {ring(eye, 1)}},
        {131, "MATCH THE COLORS TO UNLOCK THE WALL!", R, 2.5, 2, {-100, -50}, 380, -230, -2, 420,
         {ring(match_1, 1), ring(match_2, 1), ring(match_3, 1)}},
        {133, "USE ELECTRON TO PARALYZE MONSTERS!", L, 2.5, 2, {-100, -50}, 380, -230, -2, 420,
         {ring(elektron, 1, {}, 2, 1.2)}},
        {136, "TURN ON GRAVITRON AND ROTATE THE PHONE TO CONTROL GRAVITY!", R, 2, 2.6, {-100, -65}, 380, -230, 0, 420,
         {ring(gravitron, 1, {}, 2, 1.2)}},
        {141, "HUGE BLOCK IS VERY HEAVY!", L, 2.5, 2, {-100, -50}, 380, -230, -2, 420, {ring(green_ball, 1, {}, 2, 1.2)}},
        {146, "STELL BALLS ARE VERY HEAVY AND CAN BLOCK YOU!", R, 2, 2.6, {-100, -65}, 380, -230, 0, 420,
         {arrowOn(glut_maker, 1, {-60, -50})}},
    };
    // Handed out by reference, never as a copy: registerBanners gives each kind the address of its
    // row, and a banner's marks point at the marker rows inside it. The static table is built on
    // the first call and then stays put, which keeps those pointers valid.
    return rows;
}
// clang-format on

const BannerRow* findBannerRow(int level) {
    // The loop variable must stay a reference, since the address returned is that of the row in
    // the table. The scan does not rely on the rows being sorted.
    for (const BannerRow& r : bannerRows())
        if (r.level == level) return &r;
    // Reached for level 2, for example, so a caller has to test the result before using it.
    return nullptr;
}

// Level 5 gives "help_5", without padding. The level is not checked against the table: 2 gives
// "help_2", though registerBanners makes no such kind.
std::string bannerKindName(int level) {
    return "help_" + std::to_string(level);
}

}  // namespace game

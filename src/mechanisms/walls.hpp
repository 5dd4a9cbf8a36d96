#pragma once
// Walls: the plain wall `map` and its variants, which break into debris pieces, burn into burnt walls
// and vanish in the big bomb's blast; the bumper; and the magic wall, which sparkles into a plain wall.
// The breakable kinds are one struct over a table of what each kind does; so are the debris pieces
// and the burnt walls.
#include <string_view>

#include "platform/runtime/game.hpp"

namespace game {

// What a breakable wall kind does and leaves behind.
struct WallRow {
    rt::KindName name;
    int looks;             // picture frames, one drawn at creation
    rt::KindName debris;   // the piece left when it breaks
    rt::KindName burnt;    // the burnt wall left when it burns; nullptr: it does not burn
    double cannonDivisor;  // the shot's speed over this is the piece's speed
    bool translucent;      // drawn at alpha 0.6 while its body is inactive
    bool bigBomb;          // vanishes in the big bomb's blast
    bool hammer;           // breaks under the hammer head
    bool warp;             // opens for the active warp ball
};
// The row of a breakable wall kind; nullptr for any other kind.
const WallRow* findWallRow(std::string_view kind);

inline constexpr int kBumperLooks = 5;
inline constexpr int kMagicWallWait = 60;     // frames before the sparkle
inline constexpr int kMagicWallSparkle = 30;  // frames of sparkle before the wall stands
inline constexpr int kWarpOpenSeconds = 4;    // a wall stays passable this long after the warp ball

// Shows frame `look` of the piece's picture and keeps it there: wall looks never animate. Creators of
// pieces (breaking walls, ghost walls, random boards) set the look with this.
void setLook(rt::Instance& piece, int look);
// A look drawn at creation, 0 .. looks - 1, from the looks stream: how a level plays never hangs on it.
int drawLook(int looks);

// `static_parent`: the fixed walls and solids. Everything the finger moves bumps into them.
struct StaticParent : rt::Instance {
    void collideOnly(rt::Instance&) {}
};

// `map` and its variants, by their row of the table.
struct Wall : StaticParent {
    explicit Wall(const WallRow* s) : row(s) {}
    const WallRow* row;

    int look() const { return static_cast<int>(frame); }
    void onCreate() override;
    void onStep() override;    // translucency, big bomb, impact explosion, fire: each that holds acts
    void onTimer0() override;  // the warp ball's opening ends
    void hammer(rt::Instance& head);
    void warp(rt::Instance& ball);
    void escort(rt::Instance& escort);
    // Leaves the debris piece with the wall's rotation and look, moving at minus the nearest speed
    // source's horizontal speed over the divisor (no source: at rest), and removes the wall.
    void breakUp(rt::KindName speedSource, double divisor);
};

// `map_brick`, `map_big_brick`, `map_long_brick`, `map_small_triangle_brick`: loose pieces.
struct Debris : rt::Instance {
    explicit Debris(int n) : looks(n) {}
    int looks;

    void onCreate() override;
    void onStep() override;  // the big bomb's blast
    void onRoomEnd() override;
    // The portal transfer: a fresh piece of the same kind at the exit portal `portal2`. The entry
    // waits while the game has no portals.
    void portal(rt::Instance& entry);
    void bigFire(rt::Instance& fire);
    void flameShot(rt::Instance& shot);
    void collideOnly(rt::Instance&) {}
    void remove();  // releases the effect slot, then goes
};

// `map_round_brick`, `map_skos_brick`: loose pieces without handlers of their own; the look their
// creator gives them stays.
struct InertDebris : rt::Instance {
    InertDebris() { frameSpeed = 0; }
    void collideOnly(rt::Instance&) {}
};

// `map_wasted`, `map_round_wasted`: shatter near a bomb's blast, crumble at the first touch.
struct BurntWall : StaticParent {
    void onCreate() override;
    void onStep() override;
    void crumbleLoud(rt::Instance& other);
    void crumbleQuiet(rt::Instance& other);
    void crumble(bool sound);
    void shatter();
};

// `map_long_wasted`, `map_big_wasted`, `map_small_triangle_wasted`: burnt walls that only stand.
struct InertBurnt : StaticParent {};

// `map_bumper`: throws bodies back (body data) and sounds on contact.
struct Bumper : StaticParent {
    void onCreate() override;
    void hit(rt::Instance& other);
};

// `magic_wall`: waits, sparkles, then a plain wall stands in its place.
struct MagicWall : rt::Instance {
    bool sparkling = false;
    void onCreate() override;
    void onTimer0() override;
    void onStep() override;
    void onTimer1() override;
};

void registerWalls(rt::Registry& r);

}  // namespace game

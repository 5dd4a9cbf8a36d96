#pragma once
// Morphing blocks: a tap switches a block between soft, a loose body the finger moves, and solid, a
// fixed body that stands in the way like a wall and burns in a fire cell. Three forms, square,
// rectangle and triangle; a tap keeps the form and the rotation. The state is the kind: a tap
// replaces the block by a fresh one of the other state's kind, at rest.
//
// The rectangle and triangle count as the square of their state for every partner that names the
// square (the finger power and the block mascot's lock, the portal engine, burnt walls, creatures,
// fire, laser, leeches, buttons): their kinds are members of the square's kind, so every search and
// touch entry for the square finds them too.
#include "mechanisms/walls.hpp"
#include "platform/runtime/game.hpp"

namespace game {

// One form: its soft, solid and burnt kinds.
struct MorphRow {
    rt::KindName soft;
    rt::KindName solid;
    rt::KindName burnt;
};
// The rows of the three forms, the square first; nullptr for a kind of no form.
const MorphRow* findMorphRow(std::string_view kind);

inline constexpr double kMorphFrameSpeed = 0.1;

// `blocks_parent`: the soft morphing blocks (the block mascot lives while one exists).
struct BlocksParent : rt::Instance {};

// `solid_square`, `solid_rectangle`, `solid_triangle`.
struct SoftBlock : BlocksParent {
    explicit SoftBlock(const MorphRow* r) : row(r) {}
    const MorphRow* row;
    void onCreate() override;
    void onPress() override;  // turns solid
    void portal(rt::Instance& entry);
    void bigFire(rt::Instance& fire);
};

// `solid_square_solid`, `solid_rectangle_solid`, `solid_triangle_solid`: fixed, like the walls.
struct SolidBlock : StaticParent {
    explicit SolidBlock(const MorphRow* r) : row(r) {}
    const MorphRow* row;
    void onCreate() override;
    void onStep() override;   // a fire cell burns it
    void onPress() override;  // turns soft
};

// `solid_wasted`: the burnt square crumbles at the first touch of a movable body.
struct BurntBlock : StaticParent {
    void crumble(rt::Instance& body);
};

void registerMorphing(rt::Registry& r);

}  // namespace game

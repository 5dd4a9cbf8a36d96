#pragma once
// Pieces that hang, swing or turn on joints: the pendulum on its wall, the pinned triangle and
// diamond, the swing arm, the windmill, the gate hinged on a wall and its cap, the hammer with its
// striking head, and the double hinge. Each builds its joints when it is created; the shapes push
// them and they push the shapes back.
#include "platform/runtime/game.hpp"

namespace game {

// What a piece does in the big bomb's blast and at the level's end.
struct HingedRow {
    rt::KindName name;
    int looks;                 // picture frames, one drawn at creation (0: the picture keeps its frame)
    bool blast;                // goes within 50 px of the big bomb, with a firework
    rt::Colour firework;       // of that firework
    bool levelEnd;             // removes itself once the score board stands
    rt::KindName hangsFrom{};  // a pendulum: the wall kind whose nearest one it hangs from
};
const HingedRow* findHingedRow(rt::KindName kind);

// The family's rules, by the row: the look, the blast, the level's end.
struct Hinged : rt::Instance {
    explicit Hinged(const HingedRow* row) : row(row) {}
    const HingedRow* row;
    void onCreate() override;
    void onStep() override;
    void collideOnly(rt::Instance&) {}
    // The blast and the level's end; true when the piece went.
    bool blastOrEnd();
};

// `wahadlo`, `wahadlo_random`: hangs on a rope from the nearest wall of its row's kind (the plain
// wall, the small random wall) at its creation; without one it is a free body.
struct Pendulum : Hinged {
    using Hinged::Hinged;
    rt::InstanceRef wall;
    rt::JointH rope;
    double lina = 0;  // 1 while the rope holds
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

// `map_triangle`, `map_diamond`: pinned at their centre to a pin point they make there.
struct PinnedPiece : Hinged {
    using Hinged::Hinged;
    void onCreate() override;
};

// `srodek_wahadla`: the fixed centre of a swing arm; makes the arm and its bulb, one rigid piece.
struct SwingArmCentre : rt::Instance {
    void onCreate() override;
};

// `windmill`: the fixed hub of four arms locked into one cross that turns freely about it.
struct Windmill : Hinged {
    using Hinged::Hinged;
    void onCreate() override;
};

// `zawias`: a gate hinged on its wall; loose once the wall is gone.
struct HingedGate : Hinged {
    using Hinged::Hinged;
    rt::InstanceRef wall;
    rt::JointH hinge;
    void onCreate() override;
    void onStep() override;
};

// `zawias_kolo`: the cap over a hinge; goes with its wall.
struct HingeCap : Hinged {
    using Hinged::Hinged;
    rt::InstanceRef wall;
    void onCreate() override;
    void onStep() override;
};

// `mlotek`: the hammer's handle; makes its pivot and its head, one rigid piece swinging freely.
struct Hammer : Hinged {
    using Hinged::Hinged;
    void onCreate() override;
};

// `mlotek2`: the hammer head. Walls break under it; a hit shakes the view for ten frames.
struct HammerHead : Hinged {
    using Hinged::Hinged;
    double hit = 0;
    double shake = 0;  // 0 to 1 in tenths
    void onStep() override;
    void wall(rt::Instance& wall);
    void snake(rt::Instance& part);
};

// Pieces that only stand or hang where their builder put them: the pin point, the arm and bulb,
// the windmill arms, the hammer's pivot. Their builders give them nothing to do but turn.
struct HingedPart : rt::Instance {
    void collideOnly(rt::Instance&) {}
};

void registerHinged(rt::Registry& r);

}  // namespace game

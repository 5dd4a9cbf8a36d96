#pragma once
// The jellyfish: a body that hangs a springy rope of 31 links, ending in a sting. The sting drifts
// toward any movable body, brick or soft square within 45 px and holds the first it touches on a
// stiff spring until every such piece is more than 5 px away. It never loses the level by itself:
// it keeps pieces from their bases. Each jellyfish draws its rope in one colour.
#include "creatures/creature_rules.hpp"

namespace game {

// `Rope_Holder`: the jellyfish body, in one of three colours (its picture frame).
struct RopeHolder : rt::Instance {
    void onCreate() override;
};

// `Rope`: one rope link, drawn in its jellyfish's colour with a line to what it hangs from.
struct Rope : rt::Instance {
    rt::InstanceRef holder, parent;
    double kolor = 0;  // the jellyfish's frame: 0 red, 1 purple, 2 green
    void onCreate() override;
    void onDraw() override;
};

// `rope_end`: the sting. Hidden while it holds a piece.
struct JellySting : rt::Instance {
    double catch_ = 0;
    rt::JointH link;  // the spring that holds the piece
    rt::InstanceRef mover, brick, soft;
    void onStep() override;
    void holdBody(rt::Instance& other);
    void holdBrick(rt::Instance& other);
    void holdSoft(rt::Instance& other);

private:
    void hold(const rt::InstanceRef& piece);
};

inline constexpr int kJellyLinks = 31;
inline constexpr double kJellyLinkMetres = 0.2;  // in the physics world's own unit
inline constexpr double kJellyFrequency = 10;
inline constexpr double kStingFrequency = 100;
inline constexpr double kStingLetGo = 5;  // px: every piece this far away, and the sting lets go

// The rope colour of a jellyfish frame.
rt::Colour ropeColour(int frame);

void registerJellyfish(rt::Registry& r);

}  // namespace game

#pragma once
// The carnivorous plants. The sundew's open flower snaps shut on the first brick, red bug or
// movable body that touches its mouth, closing a cage of four walls around the catch; a caught
// body loses the level 180 frames later. The carnivore grows four tentacles on springs whose tips
// lunge at the nearest movable body, grab it and drag it home; a tip that has held a catch for 240
// frames loses the level. Neither plant spares the level for a stone machine or an infected base.
#include <array>

#include "creatures/creature_rules.hpp"

namespace game {

// `kwiat_open`: the open flower, with its mouth and two side colliders.
struct KwiatOpen : rt::Instance {
    std::array<rt::InstanceRef, 2> sides;
    void onCreate() override;
};

// `kwiat_center`: the mouth. It records what is nearest each frame and catches once.
struct KwiatCenter : rt::Instance {
    rt::InstanceRef flower, mover, bug, brick;
    void onCreate() override;
    void onStep() override;
    void catchBody(rt::Instance& other);
    void catchBug(rt::Instance& other);
    void catchBrick(rt::Instance& other);

private:
    void snap(const rt::InstanceRef& caught, bool losesLevel);
};

// `kwiat_closed`: the closed flower and its cage.
struct KwiatClosed : rt::Instance {
    void onCreate() override;
};

// `kwiat_fail`: loses the level when its timer runs out.
struct KwiatFail : rt::Instance {
    void onCreate() override;
    void onTimer0() override;
};

// `kwiat_kolizja`, `kwiat_kolizja2`, `kwiat_wall1`, `kwiat_wall2`: fixed bodies without handlers.
struct PlantWall : rt::Instance {};

// `roslinka`: the carnivore plant; grows its four tentacles.
struct Roslinka : rt::Instance {
    void onCreate() override;
};

// `mother_macka`: the root of one tentacle; grows five links and the tip.
struct MotherMacka : rt::Instance {
    void onCreate() override;
};

// `roslinka_macka`: one tentacle link, drawn with a black line to what it hangs from.
struct RoslinkaMacka : rt::Instance {
    rt::InstanceRef parent;
    void onDraw() override;
};

// `macka_end`: the tip. It hunts the nearest movable body within reach, grabs it and drags it.
struct MackaEnd : rt::Instance {
    double catch_ = 0;   // 1 once it has grabbed a body
    double licznik = 0;  // frames spent holding, never reset
    rt::InstanceRef target;
    rt::JointH hold;
    void onStep() override;
    void grab(rt::Instance& other);
};

inline constexpr int kTentacles = 4;
inline constexpr int kTentacleLinkCount = 5;
inline constexpr double kTipDrag = 100;
inline constexpr double kTipGrabKick = 10;

void registerPlants(rt::Registry& r);

}  // namespace game

#pragma once
// The teleporter: the portal engine powers the entry and exit portals while a shape or a morphing
// square stands near it; the switch markers take the portals out of the level while it is unpowered.
// A teleportable body that touches the entry portal leaves through the exit portal as a fresh body
// of its kind. And the warp ball, gathered from its two halves, opens plain walls once it has been
// through the teleporter.
#include "common/portal.hpp"
#include "platform/runtime/game.hpp"
#include "play/shapes.hpp"

namespace game {

inline constexpr double kEngineReach = 60;   // a candidate nearer than this powers the teleporter
inline constexpr double kScatterReach = 40;  // the exit portal throws bodies nearer than this
inline constexpr double kScatterImpulse = 40;

// `portal_engine`: powers the teleporter before anything else acts in the frame.
struct PortalEngine : rt::Instance {
    rt::InstanceRef target;  // the first candidate within reach this frame, drawn to with bolts
    void onCreate() override;
    void onBeginStep() override;
    void onDraw() override;
};

// `portal1_off`, `portal2_off`: take their portals out of the level while the teleporter is off.
struct PortalSwitch : rt::Instance {
    explicit PortalSwitch(rt::KindName p) : portalKind(p) {}
    rt::KindName portalKind;
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;  // releases the slots of its portals, switched off or not
};

// `portal1`: the entry portal.
struct EntryPortal : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    void arrival(rt::Instance& body);  // a shape or a plain bomb touches it
};

// `portal2`: the exit portal; throws the bodies that arrive away from itself.
struct ExitPortal : rt::Instance {
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    void scatter();
};

// `white1`, `white2`: the two halves of the warp ball, movable bodies of the shapes' family; brought
// together they make one.
struct WarpHalf : DynamicParent {
    bool joined = false;  // this half has gone into a warp ball
    void onCreate() override;
    void gather(rt::Instance& other);
};

// `whitehole`: the warp ball. Inert until it has been through the teleporter; then it opens the
// plain walls it touches. The finger moves it like any movable body.
struct WarpBall : MobileParent {
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    void portal(rt::Instance& entry);
    void wall(rt::Instance& wall);
};

void registerTeleporter(rt::Registry& r);

}  // namespace game

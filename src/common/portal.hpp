#pragma once
// The portal transfer: a teleportable body that touches the entry portal `portal1` leaves through
// the exit portal `portal2` as a fresh body of its kind. Every teleportable kind's touch handler for
// the entry portal is one call to portalTransfer, whichever folder the kind lives in.
#include "platform/runtime/instance.hpp"

namespace game {

// Where the transfer's marks (a blue ring at the exit portal, a purple ellipse where the body was)
// are shown.
enum class TransferMarks {
    OnTransfer,         // once, when the body goes through
    EveryContact,       // on every frame of contact, also when the body is too far to go through
    AtExitEveryContact  // both at the exit portal, on every frame of contact (the warp ball)
};

inline constexpr double kTransferReach = 50;  // box gap to the nearest entry portal

// A body whose box is closer than 50 px to the nearest entry portal releases its effect slots and
// goes; a fresh instance of its kind, at rest and unrotated, stands at the exit portal. With no
// active exit portal the body stays where it is and nothing is made or shown. Returns the new
// instance, or nullptr when nothing went through.
rt::Instance* portalTransfer(rt::Instance& body, TransferMarks marks = TransferMarks::OnTransfer);

}  // namespace game

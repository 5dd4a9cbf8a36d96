#pragma once
// Select-then-confirm: the first release on an open item puts the marker `map_get` on it, a release
// on the marker sets `level` to 1, and the item under that same release then enters its room.
#include <functional>
#include <string_view>

#include "common/kinds.hpp"
#include "platform/runtime/game.hpp"

namespace game {

// The selection marker. It stands exactly on its item's position and never moves, so readers may
// compare positions for equality.
struct MapGet : rt::Instance {
    int claimedFrame = -1;  // the frame in which an item or arrow acted through it
    void onCreate() override;
    void onStep() override;
    void onRelease() override;
};

// The release rule of every selectable item (level buttons, chapter and mode cards). `confirm`
// runs only when the item is open, `level` is 1 and the marker stands on this very item: the
// enlarged marker may reach a neighbour, which must never be entered through it.
void releaseSelectable(rt::Instance& item, bool open, const std::function<void()>& confirm);

// At most one room change (or story entry) per release: the first item or arrow to act takes it.
bool claimEntry();

// The drawn frame of an instance: 0 open, 1 locked (a pulsing picture passes through both).
int shownFrame(const rt::Instance& inst);

void registerSelection(rt::Registry& r);

}  // namespace game

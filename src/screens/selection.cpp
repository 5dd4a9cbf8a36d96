/*
 * Choosing an item takes two releases that share two pieces of state: the marker, whose position
 * says which item is chosen, and G().level, which says whether it was confirmed. Creating the
 * marker clears the level and a release on it sets 1. releaseSelectable then reads both and asks
 * claimEntry before it confirms.
 */
#include "screens/selection.hpp"

#include <cmath>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "platform/particles/one_shot.hpp"

namespace game {

namespace {
// The low byte is red and the high byte blue, so 255 is pure red.
constexpr rt::Colour kRed = rt::Colour::fromBgr(255);
constexpr rt::Colour kBlue = rt::Colour::fromBgr(16711680);
}  // namespace

void MapGet::onCreate() {
    // On the level maps the first focus owns the view while `mouse_view` lives.
    std::string_view room = rt::game().roomName();
    if (room == "chapters" || room == "shop" || !rt::exists(kind::mouse_view))
        rt::world().view0().follow = this;
    rt::game().effects().effect(rt::OneShotKind::Explosion, x, y, 0.5, kRed, rt::Layer::Above);
    rt::game().effects().effect(rt::OneShotKind::Ring, x, y, 1, kBlue, rt::Layer::Above);
    frameSpeed = 0.5;
    xscale = yscale = 1.5;
    // A 1 left from an earlier choice would otherwise confirm this item without a second release.
    G().level = 0;
}

void MapGet::onStep() {
    // A finger on the screen takes the view back from whatever it follows, for good.
    if (rt::input().held()) rt::world().view0().follow = {};
}

void MapGet::onRelease() {
    G().level = 1;
}

bool claimEntry() {
    rt::Instance* m = rt::first(kind::map_get);
    if (!m) return true;
    auto& marker = m->as<MapGet>();
    int now = rt::game().frame();
    // After a claim in frame 500, further claims in that frame fail and frame 501 is open again.
    // Without a marker there is nothing to stamp, and the claim succeeds.
    if (marker.claimedFrame == now) return false;
    marker.claimedFrame = now;
    return true;
}

void releaseSelectable(rt::Instance& item, bool open, const std::function<void()>& confirm) {
    // At level 0 the marker moves to the released item. At level 1 it stays: with the marker at x
    // 100, an item at x 300 fails the position test below and does nothing.
    if (open && rt::exists(kind::map_get) && G().level == 0)
        rt::with(kind::map_get, [](rt::Instance& m) { m.destroy(); });
    if (open && !rt::exists(kind::map_get)) rt::create(kind::map_get, item.x, item.y);
    if (!open || G().level != 1) return;
    rt::Instance* m = rt::first(kind::map_get);
    if (m && m->x == item.x && m->y == item.y && claimEntry()) confirm();
}

int shownFrame(const rt::Instance& inst) {
    return static_cast<int>(std::floor(inst.frame));
}

void registerSelection(rt::Registry& r) {
    r.kind<MapGet>(kind::map_get);
}

}  // namespace game

#include "screens/room_start.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "common/sound.hpp"
#include "screens/level_buttons.hpp"

namespace game {

namespace {

// Kinds that read their travel from a start value and have none of their own (the battery machine
// sets both to 0 at creation, so either one gives it its way).
struct NeedsDirection {
    rt::KindName kind;
    std::array<std::string_view, 2> anyOf;
};
constexpr std::array<NeedsDirection, 3> kNeedsDirection{{
    {kind::zastawka, {"kierunek_x", ""}},
    {kind::zastawka_y, {"kierunek_y", ""}},
    {kind::elektro_machine, {"kierunek_x", "kierunek_y"}},
}};

void levelRoomStart(int n) {
    if (n >= 2) {
        auto s = rt::save().open();
        s.writeReal(save::Levels, save::keyL(n), 1);
    }
    for (const std::string& m : missingDirections(rt::game().room())) rt::game().log(m);
}

}  // namespace

std::vector<std::string> missingDirections(const rt::RoomDef& room) {
    std::vector<std::string> out;
    for (const rt::PlacedInstance& pi : room.instances) {
        for (const NeedsDirection& need : kNeedsDirection) {
            if (pi.kind != need.kind.view()) continue;
            bool given = std::any_of(pi.properties.begin(), pi.properties.end(), [&](const auto& p) {
                return p.first == need.anyOf[0] || (!need.anyOf[1].empty() && p.first == need.anyOf[1]);
            });
            if (!given)
                out.push_back(room.file + ": object " + std::to_string(pi.id) + " (" + pi.kind +
                              ") has no start value " + std::string(need.anyOf[0]) +
                              (need.anyOf[1].empty() ? "" : " or " + std::string(need.anyOf[1])) +
                              ", so it stands still");
        }
    }
    return out;
}

void registerRoomStart(rt::Game& g) {
    // Every start of the room counts, a restart included; level 1 has no key but is checked alike.
    for (int n = 1; n <= kLastLevel; ++n)
        g.addRoomStartCode("room_" + std::to_string(n), [n] { levelRoomStart(n); });
    g.addRoomStartCode("level_choose", [] { sfx("snd_paper"); });
}

}  // namespace game

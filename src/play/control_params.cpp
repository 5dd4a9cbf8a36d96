// The level controller's values of the variant parameters: the power table, the end rule, the
// mascot table, the furniture.
#include "play/control.hpp"
#include "common/kinds.hpp"
#include "play/shapes.hpp"

namespace game {

const ControlParams& ControlParams::level() {
    static const ControlParams p = [] {
        ControlParams c;
        // Under "none" and "leech" one leech plug moves: the first while it is not welded, else the second.
        const PowerCall plug1{kind::wtyczka1, 42, 35, 0}, plug2{kind::wtyczka2, 42, 35, 1};
        c.powerTable = {
            {"none", {{kind::mobile_parent}, {kind::solid_square}, plug1, plug2}},
            {"circle", {{kind::circle}}},
            {"triangle", {{kind::triangle}}},
            {"mad_circle", {{kind::speed_ball}}},
            {"square", {{kind::block}}},
            {"big_square", {{kind::block_big}}},
            {"huge", {{kind::green_ball}}},
            {"giant_circle", {{kind::big_ball}}},
            {"bomb", {{kind::bomb_parent}}},
            {"block", {{kind::solid_square}}},
            {"leech", {plug1, plug2}},
            {"fireball", {{kind::wegiel_fire}}},
            {"cristal", {{kind::laser_target}}},
            {"warp", {{kind::whitehole}}},
        };
        c.endKinds.assign(std::begin(kShapeEndKinds), std::end(kShapeEndKinds));
        // No row for the big ball, the big triangle or the diamond: they have no mascot here.
        c.mascots = {
            {{kind::block}, kind::m_square, {160, 0}},
            {{kind::circle}, kind::m_circle, {200, 0}},
            {{kind::triangle}, kind::m_triangle, {240, 0}},
            {{kind::block_big}, kind::m_giantblock, {280, 0}},
            {{kind::speed_ball}, kind::mad_circle, {320, 0}},
            {{kind::green_ball}, kind::huge_mascot, {256, -30}},
            {{kind::bomb_parent}, kind::bomb_mascot, {180, 0}},
            {{kind::wegiel_fire}, kind::fireball_mascot, {180, -30}},
            {{kind::blocks_parent}, kind::block_mascot, {300, 0}},
            {{kind::wtyczka1}, kind::m_leech, {150, -20}},
            {{kind::laser_target}, kind::cristal_mascot, {150, -20}},
            {{kind::whitehole, kind::white1}, kind::warp_mascot, {180, -20}},
        };
        return c;
    }();
    return p;
}

std::optional<int> backgroundForMaps(const std::string& maps) {
    static const std::pair<const char*, int> table[] = {
        {"BASIC", 0},   {"TABLICA", 6}, {"RYSUNEK1", 7}, {"RYSUNEK2", 8}, {"PAPIRUS", 9},
        {"KRATKA", 10}, {"KWIAT", 11},  {"SERCA", 12},   {"BOISKO", 13},  {"KRATA", 14},
    };
    for (const auto& [name, picture] : table)
        if (maps == name) return picture;
    return std::nullopt;
}

}  // namespace game

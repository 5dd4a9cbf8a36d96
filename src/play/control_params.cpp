// The level controller's values of the variant parameters: the power table, the end rule, the
// mascot table, the furniture.
#include "play/control.hpp"
#include "play/shapes.hpp"

namespace game {

const ControlParams& ControlParams::level() {
    static const ControlParams p = [] {
        ControlParams c;
        // Under "none" and "leech" one leech plug moves: the first while it is not welded, else the second.
        const PowerCall plug1{"wtyczka1", 42, 35, 0}, plug2{"wtyczka2", 42, 35, 1};
        c.powerTable = {
            {"none", {{"mobile_parent"}, {"solid_square"}, plug1, plug2}},
            {"circle", {{"circle"}}},
            {"triangle", {{"triangle"}}},
            {"mad_circle", {{"speed_ball"}}},
            {"square", {{"block"}}},
            {"big_square", {{"block_big"}}},
            {"huge", {{"green_ball"}}},
            {"giant_circle", {{"big_ball"}}},
            {"bomb", {{"bomb_parent"}}},
            {"block", {{"solid_square"}}},
            {"leech", {plug1, plug2}},
            {"fireball", {{"wegiel_fire"}}},
            {"cristal", {{"laser_target"}}},
            {"warp", {{"whitehole"}}},
        };
        c.endKinds.assign(std::begin(kShapeEndKinds), std::end(kShapeEndKinds));
        // No row for the big ball, the big triangle or the diamond: they have no mascot here.
        c.mascots = {
            {{"block"}, "m_square", {160, 0}},
            {{"circle"}, "m_circle", {200, 0}},
            {{"triangle"}, "m_triangle", {240, 0}},
            {{"block_big"}, "m_giantblock", {280, 0}},
            {{"speed_ball"}, "mad_circle", {320, 0}},
            {{"green_ball"}, "huge_mascot", {256, -30}},
            {{"bomb_parent"}, "bomb_mascot", {180, 0}},
            {{"wegiel_fire"}, "fireball_mascot", {180, -30}},
            {{"blocks_parent"}, "block_mascot", {300, 0}},
            {{"wtyczka1"}, "m_leech", {150, -20}},
            {{"laser_target"}, "cristal_mascot", {150, -20}},
            {{"whitehole", "white1"}, "warp_mascot", {180, -20}},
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

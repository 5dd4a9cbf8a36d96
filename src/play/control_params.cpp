// The level controller's values of the variant parameters: the power table, the end rule and the
// mascot table, whose shape rows come from the shape families.
#include "common/kinds.hpp"
#include "play/control.hpp"
#include "play/shape_families.hpp"

namespace game {

const ControlParams& ControlParams::level() {
    static const ControlParams p = [] {
        ControlParams c;
        // Under "none" and "leech" one leech plug moves: the first while it is not welded, else the second.
        const PowerCall plug1{kind::wtyczka1, 42, 35, 0}, plug2{kind::wtyczka2, 42, 35, 1};
        c.powerTable = {
            {"none", {{kind::mobile_parent}, {kind::solid_square}, plug1, plug2}},
            {"bomb", {{kind::bomb_parent}}},
            {"block", {{kind::solid_square}}},
            {"leech", {plug1, plug2}},
            {"fireball", {{kind::wegiel_fire}}},
            {"cristal", {{kind::laser_target}}},
            {"warp", {{kind::whitehole}}},
        };
        // The level goes on while a shape or one of its forms is left; every frozen form is one family.
        c.endKinds.push_back(kind::frozen_parent);
        for (const ShapeFamilyRow& f : kShapeFamilies) {
            if (f.lock) c.powerTable.push_back({f.lock, {{f.shape, f.push, f.pull}}});
            c.endKinds.push_back(f.shape);
            if (f.stoned) c.endKinds.push_back(f.stoned);
            if (f.controlMakesMascot) c.mascots.push_back({{f.shape}, f.mascot, f.mascotAt});
        }
        // The other mascots after the shapes' ones: the controller brings them in table order.
        c.mascots.insert(c.mascots.end(),
                         {
                             {{kind::bomb_parent}, kind::bomb_mascot, {180, 0}},
                             {{kind::wegiel_fire}, kind::fireball_mascot, {180, -30}},
                             {{kind::blocks_parent}, kind::block_mascot, {300, 0}},
                             {{kind::wtyczka1}, kind::m_leech, {150, -20}},
                             {{kind::laser_target}, kind::cristal_mascot, {150, -20}},
                             {{kind::whitehole, kind::white1}, kind::warp_mascot, {180, -20}},
                         });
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

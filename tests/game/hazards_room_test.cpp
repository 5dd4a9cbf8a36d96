// The hazards' fixture room holds every bomb, fire and freezing kind, none starting inside another.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "hazards_helpers.hpp"

namespace {

TEST(HazardsRoom, HoldsEveryKindWithNoPieceInsideAnother) {
    test::TestGame g;
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/hazards_all.json", err);
    ASSERT_TRUE(def) << err;
    ASSERT_TRUE(g.game().startWith(*def, err)) << err;
    std::set<std::string> placed;
    std::set<std::tuple<std::string, double, double>> where;
    for (const auto& pi : def->instances) placed.insert(pi.kind), where.insert({pi.kind, pi.x, pi.y});
    for (const char* k :
         {"bomb", "bomb_green", "bomb_red", "bomb_cover", "bomb_cover_red", "bomb_cover_green",
          "bomb_complete", "bomb_bam", "fire_flame", "fire", "wegiel_fire", "fire_not", "wegiel_no_fire",
          "fire_lighter", "rests", "blue_fire", "blue_flame"})
        EXPECT_TRUE(placed.count(k)) << k;
    const auto& all = g.game().world().ordered();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            rt::Box a = all[i]->bbox(), b = all[j]->bbox();
            double w = std::min(a.r, b.r) - std::max(a.l, b.l), h = std::min(a.b, b.b) - std::max(a.t, b.t);
            // A made piece (the big fire's own cell, a rest's second) stands where its maker does.
            bool made = !where.count({all[i]->kindName(), all[i]->x, all[i]->y}) ||
                        !where.count({all[j]->kindName(), all[j]->x, all[j]->y});
            EXPECT_FALSE(w > 1 && h > 1 && !made)
                << all[i]->kindName() << " and " << all[j]->kindName() << " start inside each other";
        }
}

}  // namespace

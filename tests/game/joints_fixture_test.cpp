// The fixture room of every jointed piece runs 2,000 frames while the pieces that hold joints are
// removed from under them, one kind at a time: nothing may crash or leak (run it under the
// sanitizers), and what stays keeps running.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace {

TEST(JointsFixture, RunsTwoThousandFramesWhilePiecesGoFromUnderTheirJoints) {
    test::TestGame g;
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/joints_all.json", err);
    ASSERT_TRUE(def) << err;
    ASSERT_TRUE(g.game().startWith(*def, err)) << err;
    const int joints = rt::physics().world()->GetJointCount();
    ASSERT_GT(joints, 100) << "every piece built its joints";
    // Walls under pendulum and gate, the pan and counterweight, links of both ropes and the double
    // wall, the rail points, the hubs and pivots, a see-saw segment, the plugs and the cage, a piece
    // of each curtain.
    const char* removed[] = {"zaslona_2",
                             "map",
                             "wga2",
                             "lina_wtyczki",
                             "double_wall_line",
                             "rail",
                             "windmill_arm",
                             "double_wall_zawias",
                             "waga_2",
                             "wga1",
                             "centrum",
                             "wtyczka2",
                             "rope_linka",
                             "klatka",
                             "double_wall_1",
                             "bulwa_wahacza",
                             "zaslona_square",
                             "map_triangle_point",
                             "map_bumper",
                             "wtyczka1",
                             "windmill",
                             "mlotek"};
    size_t next = 0;
    for (int f = 1; f <= 2000; ++f) {
        if (f % 90 == 0 && next < std::size(removed)) {
            rt::Instance* i = g.first(removed[next++]);
            if (i) i->destroy();
        }
        g.run(1);
    }
    EXPECT_EQ(next, std::size(removed));
    EXPECT_LT(rt::physics().world()->GetJointCount(), joints) << "joints went with their bodies";
    EXPECT_GT(g.count("wahadlo"), 0) << "the rest runs on";
}

}  // namespace

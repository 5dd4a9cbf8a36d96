// The ad set-up at game start, the banner of the level rooms and the paced interstitial, against
// the fake network's record of calls.
#include "shop/ads_survey.hpp"
#include "shop_helpers.hpp"

using shop_test::net;

namespace {

// Enters rooms and creates ad instances, then reads the fake network's call list, where order
// matters for the set-up and counts matter for the rest. The length is asserted first because the
// first four entries are read by index. The reklama global starts at 40 and drops to 20 after an
// interstitial.
TEST(Ads, TheFirstRoomSetsTheNetworksUpInOrder) {
    test::TestGame g;
    g.room("intro_R4");
    g.run(1);
    const std::vector<std::string> expected = {"banner.setup", "banner.load_interstitial", "video.setup"};
    ASSERT_GE(net(g).calls().size(), 4u);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(net(g).calls()[i], expected[i]);
    EXPECT_EQ(net(g).calls()[3], "interstitial_video.setup");
    EXPECT_EQ(g.globals().reklama, 40);
    EXPECT_EQ(g.count("survey_control"), 1);
}

TEST(Ads, ALevelShowsABannerUntilItsRoomEnds) {
    test::TestGame g;
    g.room(test::RoomBuilder("room_t").place("banner_ads", 0, 0));
    EXPECT_TRUE(net(g).bannerShown());
    // 1024 / 2.3 is about 445 and 768 / 35 about 22.
    EXPECT_EQ(net(g).count("banner.add 1 445,22"), 1) << "at (display width / 2.3, height / 35)";
    g.room(test::RoomBuilder("room_u"));
    EXPECT_FALSE(net(g).bannerShown());
}

TEST(Ads, AnInterstitialResetsThePacing) {
    test::TestGame g;
    g.room(test::RoomBuilder("room_t"));
    int shown = 0;
    for (int i = 0; i < 14; ++i) {
        // Set to 3 again in each round, so the 20 below cannot be left over from the round before.
        g.globals().reklama = 3;
        rt::create(game::kind::ini_ads, 0, 0);
        EXPECT_EQ(g.globals().reklama, 20);
        shown = net(g).count("banner.show_interstitial") + net(g).count("interstitial_video.show");
        EXPECT_EQ(shown, i + 1) << "one ad each, from one network or the other";
    }
    // Which network shows the ad varies from round to round; 14 rounds have to include both.
    EXPECT_GT(net(g).count("banner.show_interstitial"), 0);
    EXPECT_GT(net(g).count("interstitial_video.show"), 0);
}

}  // namespace

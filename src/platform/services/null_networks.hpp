#pragma once
// The services of the desktop game: there is no ad or survey network on this machine, so every
// network answers as one that cannot be reached. Nothing is sent anywhere; no video or survey is
// ever available, and no banner is drawn.
#include <deque>

#include "platform/services/networks.hpp"

namespace rt {

class UnreachableNetworks : public BannerAds,
                            public RewardedVideo,
                            public InterstitialVideo,
                            public SurveyNetwork,
                            public Device {
public:
    void setUp(const std::string&) override {}
    void loadInterstitial() override {}
    void showInterstitial() override {}
    void addBanner(const std::string&, int, Vec2) override {}
    void removeBanner() override {}

    void setUp(const std::string&, const std::string&, const std::string&) override {}
    bool videoAvailable() const override { return false; }
    void showVideo(const std::string&) override {}
    bool takeCompletedVideo() override { return false; }

    void setUpGame(const std::string&) override {}
    void showAd() override {}

    void showSurvey() override {}
    std::vector<StatusMessage> takeStatuses(int) override;
    void putBack(std::vector<StatusMessage> statuses) override;

    bool networkConnected() const override { return false; }
    Vec2 displaySize() const override { return {1024, 768}; }

protected:
    std::deque<StatusMessage> waiting_;
};

}  // namespace rt

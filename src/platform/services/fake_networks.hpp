#pragma once
// A scriptable stand-in for every outside network, for the tests and `--fake-network`: connected,
// with videos, every call written down, and survey statuses that arrive at given frames. In its
// playing mode (the command-line flag) the survey network offers a survey soon after the start and
// answers each request with "opened", then "completed", then a new offer.
#include <deque>
#include <string>
#include <vector>

#include "platform/services/networks.hpp"

namespace rt {

class FakeNetworks : public BannerAds,
                     public RewardedVideo,
                     public InterstitialVideo,
                     public SurveyNetwork,
                     public Device {
public:
    // Playing mode: the answers a player would see from a friendly network.
    bool answersOnItsOwn = false;
    int answerDelay = 30;  // frames from a survey request to its completion, in playing mode
    bool connected = true;
    bool videos = true;
    bool videosWatchedToTheEnd = true;
    int videoLength = 60;  // frames from the request to the video's end

    // Scripted statuses: delivered on the first frame at or after `atFrame`.
    void queueStatus(int atFrame, StatusMessage msg);
    void queueStatus(int atFrame, const std::string& type) {
        queueStatus(atFrame, StatusMessage{{"type", type}});
    }

    // Every call the game made, in order ("banner.add 445,22", "survey.show" ...).
    const std::vector<std::string>& calls() const { return calls_; }
    int count(const std::string& call) const;
    bool bannerShown() const { return banner_; }

    void setUp(const std::string& interstitialUnit) override;
    void loadInterstitial() override;
    void showInterstitial() override;
    void addBanner(const std::string& bannerUnit, int type, Vec2 at) override;
    void removeBanner() override;

    void setUp(const std::string& appId, const std::string& zoneId, const std::string& options) override;
    bool videoAvailable() const override { return videos; }
    void showVideo(const std::string& zoneId) override;
    bool takeCompletedVideo() override;

    void setUpGame(const std::string& gameId) override;
    void showAd() override;

    void showSurvey() override;
    std::vector<StatusMessage> takeStatuses(int frame) override;
    void putBack(std::vector<StatusMessage> statuses) override;

    bool networkConnected() const override { return connected; }
    Vec2 displaySize() const override { return {1024, 768}; }

private:
    struct Item {
        int frame;
        StatusMessage msg;
    };
    std::deque<Item> queue_;
    std::deque<int> videoEnds_;  // frames at which a shown video is watched to the end
    std::vector<std::string> calls_;
    int now_ = 0;
    bool banner_ = false;
    bool offered_ = false;
};

}  // namespace rt

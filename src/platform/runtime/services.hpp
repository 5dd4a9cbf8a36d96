#pragma once
// Outside services: the four networks (platform/services), the device's answers and the debug log,
// under one roof that the game owns. The plain services are those of the desktop game, which
// reaches no network; the fake ones (tests, --fake-network) answer as a scripted, connected network.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/fake_networks.hpp"
#include "platform/services/null_networks.hpp"
#include "platform/util/vec2.hpp"

namespace rt {

class Services {
public:
    Services();
    virtual ~Services() = default;
    BannerAds& banner() { return *banner_; }
    RewardedVideo& video() { return *video_; }
    InterstitialVideo& interstitialVideo() { return *interstitialVideo_; }
    SurveyNetwork& survey() { return *survey_; }
    const Device& device() const { return *device_; }
    bool networkConnected() const { return device_->networkConnected(); }
    Vec2 displaySize() const { return device_->displaySize(); }
    // The one line the game logs (survey statuses); goes to stderr or --log FILE.
    void debugLog(const std::string& line);
    // The statuses to deliver this frame (phase 0 takes them, phase 4 hands them out); those that
    // found no active receiver go back and wait.
    std::vector<StatusMessage> takeAsync(int frame) { return survey_->takeStatuses(frame); }
    void putBackAsync(std::vector<StatusMessage> statuses) { survey_->putBack(std::move(statuses)); }
    const std::vector<std::string>& logLines() const { return log_; }
    void setLogSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

protected:
    template <class N>
    void use(N& n) {
        banner_ = &n, video_ = &n, interstitialVideo_ = &n, survey_ = &n, device_ = &n;
    }

private:
    UnreachableNetworks unreachable_;
    BannerAds* banner_;
    RewardedVideo* video_;
    InterstitialVideo* interstitialVideo_;
    SurveyNetwork* survey_;
    Device* device_;
    std::vector<std::string> log_;
    std::function<void(const std::string&)> sink_;
};

// Connected, with every call recorded and survey statuses that arrive at given frames.
class FakeServices : public Services {
public:
    FakeServices() { use(fake_); }
    FakeNetworks& fake() { return fake_; }
    void queueAsync(int atFrame, StatusMessage msg) { fake_.queueStatus(atFrame, std::move(msg)); }

private:
    FakeNetworks fake_;
};

}  // namespace rt

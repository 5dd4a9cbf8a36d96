#pragma once
// Outside services: ads, the survey network, the network-connected query, display size and the
// debug log. The null services have no network; the fake ones (tests, --fake-network) answer
// with scripted asynchronous messages.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/util/vec2.hpp"

namespace rt {

enum class AdNetwork { BannerInterstitial, Video };

class Services {
public:
    virtual ~Services() = default;
    // Ads. This machine reaches no ad network: the calls are counted (tests read them) and do nothing.
    virtual void showInterstitial(AdNetwork network) { ++interstitials_[static_cast<int>(network)]; }
    int interstitialsShown(AdNetwork network) const { return interstitials_[static_cast<int>(network)]; }
    virtual bool networkConnected() const { return false; }
    virtual Vec2 displaySize() const { return {1024, 768}; }
    // The one line the game logs (survey statuses); goes to stderr or --log FILE.
    virtual void debugLog(const std::string& line);
    // Messages to deliver this frame (phase 0 takes them, phase 4 hands them out).
    virtual std::vector<std::map<std::string, std::string>> takeAsync(int frame);
    const std::vector<std::string>& logLines() const { return log_; }
    void setLogSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

protected:
    int interstitials_[2] = {0, 0};
    std::vector<std::string> log_;
    std::function<void(const std::string&)> sink_;
};

// Connected, with messages that arrive at given frames.
class FakeServices : public Services {
public:
    bool networkConnected() const override { return true; }
    void queueAsync(int atFrame, std::map<std::string, std::string> msg) {
        queue_.push_back({atFrame, std::move(msg)});
    }
    std::vector<std::map<std::string, std::string>> takeAsync(int frame) override;

private:
    struct Item {
        int frame;
        std::map<std::string, std::string> msg;
    };
    std::deque<Item> queue_;
};

}  // namespace rt

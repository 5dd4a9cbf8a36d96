#pragma once
// The outside services the game talks to, one interface each: the banner-and-interstitial ad
// network, the rewarded-video network, the interstitial-video network, the rewarded-survey network
// and the device's own answers (connection, display size). The game makes exactly these calls and
// waits for none of them; the survey network answers later, with status messages that the frame
// loop hands to the game.
#include <map>
#include <string>
#include <vector>

#include "platform/util/vec2.hpp"

namespace rt {

// A survey status: a map whose entry "type" names the status.
using StatusMessage = std::map<std::string, std::string>;

class BannerAds {
public:
    virtual ~BannerAds() = default;
    virtual void setUp(const std::string& interstitialUnit) = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    // Display pixels; type 1 is the only banner the game asks for.
    virtual void addBanner(const std::string& bannerUnit, int type, Vec2 at) = 0;
    virtual void removeBanner() = 0;
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void setUp(const std::string& appId, const std::string& zoneId, const std::string& options) = 0;
    virtual bool videoAvailable() const = 0;
    virtual void showVideo(const std::string& zoneId) = 0;
    // True once for each video shown that was watched to the end; a video closed early never is.
    virtual bool takeCompletedVideo() = 0;
};

class InterstitialVideo {
public:
    virtual ~InterstitialVideo() = default;
    virtual void setUpGame(const std::string& gameId) = 0;
    virtual void showAd() = 0;
};

class SurveyNetwork {
public:
    virtual ~SurveyNetwork() = default;
    virtual void showSurvey() = 0;
    // The statuses due by this frame, oldest first; each is handed out once.
    virtual std::vector<StatusMessage> takeStatuses(int frame) = 0;
    // Statuses that found no one to take them: they wait, ahead of newer ones.
    virtual void putBack(std::vector<StatusMessage> statuses) = 0;
};

class Device {
public:
    virtual ~Device() = default;
    virtual bool networkConnected() const = 0;
    virtual Vec2 displaySize() const = 0;
};

// The status names the survey network sends in "type".
namespace survey_status {
inline constexpr const char* Available = "survey_available";
inline constexpr const char* NotAvailable = "survey_not_available";
inline constexpr const char* Opened = "survey_opened";
inline constexpr const char* Closed = "survey_closed";
inline constexpr const char* NotEligible = "user_not_eligible";
inline constexpr const char* Completed = "survey_completed";
}  // namespace survey_status

}  // namespace rt

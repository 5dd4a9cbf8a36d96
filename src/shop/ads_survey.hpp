#pragma once
// The ad set-up at game start, the banner of the level and mode rooms, the paced interstitial, and
// the reward controller `survey_control` with its watchers: the survey network's statuses become
// 15 pencils or the opening of a chapter or a mode, and a video watched to the end pays 3 pencils.
#include "platform/runtime/game.hpp"
#include "shop/unlocks.hpp"

namespace game {

struct LoadAds : rt::Instance {  // `load_ads`: in the first room
    void onGameStart() override;
    void onDraw() override {}
};

struct BannerAds : rt::Instance {  // `banner_ads`
    void onCreate() override;
    void onRoomEnd() override;
    void onDraw() override {}
};

struct DestroyAd : rt::Instance {  // `destroy_ad`: takes the banner down
    void onCreate() override;
    void onDraw() override {}
};

struct IniAds : rt::Instance {  // `ini_ads`: one interstitial, and the pacing counter back to 20
    void onCreate() override;
    void onDraw() override {}
};

struct NetCheck : rt::Instance {  // `net_check`: a connection caption nothing draws
    std::string napis;
    void onStep() override;
    void onDraw() override {}
};

// `survey_control`: one for the whole game. Its statuses arrive through the frame loop; one that
// arrives while it is frozen behind a dialog waits for it.
struct SurveyControl : rt::Instance {
    double survey_available = 0;
    double can_reward = 0;
    SurveyPurpose purpose;  // of the survey last asked for
    void onCreate() override;
    void onStep() override;  // pays the videos watched to the end
    void onAsync(const rt::AsyncMessage& msg) override;
    void onUser(int n) override;
    void onDraw() override {}
};

// `reward`, `reward_chapters`, `reward_chapters_special`: hand a completed survey to the controller
// as user event 2, 3 or 4.
struct RewardWatcher : rt::Instance {
    explicit RewardWatcher(int e) : event(e) {}
    int event;
    void onStep() override;
    void onDraw() override {}
};

struct ShowSurvey : rt::Instance {  // `show`: a survey button without a watcher
    double survey_available = 0;
    void onStep() override;
    void onRelease() override;
};

void registerAdsAndSurveys(rt::Registry& r);

}  // namespace game

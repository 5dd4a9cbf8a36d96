/*
 * Starts the ad networks, shows banners and interstitials, and turns finished videos and surveys
 * into rewards. Survey statuses arrive at SurveyControl, which records whether a survey can be
 * opened and whether a completed one awaits its reward. A RewardWatcher polls that second flag and
 * sends its user event back to the controller, which pays pencils or unlocks a target. The purpose
 * stored when a survey is requested decides which watcher may claim it.
 */
#include "shop/ads_survey.hpp"

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "shop/ad_settings.hpp"
#include "shop/shop_common.hpp"

namespace game {

namespace {

constexpr double kSurveyPencils = 15, kVideoPencils = 3;

rt::Services& net() {
    return rt::game().services();
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const AdSettings& adSettings() {
    static const AdSettings settings;
    return settings;
}

// --- ads

void LoadAds::onGameStart() {
    const AdSettings& a = adSettings();
    net().banner().setUp(a.interstitialUnit);
    net().banner().loadInterstitial();
    G().reklama = 40;
    net().video().setUp(a.videoAppId, a.videoZone, a.videoOptions);
    net().interstitialVideo().setUpGame(a.interstitialGameId);
}

void BannerAds::onCreate() {
    rt::Vec2 d = net().displaySize();
    // The position scales with the display: on 1024 by 768 it is about (445, 22).
    net().banner().addBanner(adSettings().bannerUnit, 1, {d.x / 2.3, d.y / 35});
}

void BannerAds::onRoomEnd() {
    net().banner().removeBanner();
}

void DestroyAd::onCreate() {
    net().banner().removeBanner();
}

void IniAds::onCreate() {
    // Three in seven from the banner-and-interstitial network, else the interstitial-video one; no
    // second try when the network has nothing to show.
    if (rt::rng().irandom(0, 6) <= 2)
        net().banner().showInterstitial();
    else
        net().interstitialVideo().showAd();
    G().reklama = 20;
}

void NetCheck::onStep() {
    napis = net().networkConnected() ? "INTERNET OK!" : "INTERNET NIE DZIALA!";
}

// --- the reward controller

void SurveyControl::onCreate() {
    // One for the whole game: a second one, placed or made later, gives way to the first.
    if (rt::count(kind::survey_control) > 1) destroy();
    survey_available = 0;
    can_reward = 0;
}

void SurveyControl::onStep() {
    // Drains the completed videos, so two that finish between steps pay 6 pencils in one step.
    while (net().video().takeCompletedVideo()) {
        shop::changePencils(kVideoPencils);
        shop::burstCounters();
    }
}

void SurveyControl::onAsync(const rt::AsyncMessage& msg) {
    auto it = msg.fields.find("type");
    // A message without a type changes nothing and is not logged.
    if (it == msg.fields.end()) return;
    const std::string& type = it->second;
    namespace st = rt::survey_status;
    if (type == st::Available)
        survey_available = 1;
    else if (type == st::NotAvailable)
        survey_available = 0;
    else if (type == st::Completed)
        onUser(15);
    else if (type != st::Opened && type != st::Closed && type != st::NotEligible)
        return;
    net().debugLog("survey: " + type);
}

void SurveyControl::onUser(int n) {
    switch (n) {
        case 1:
            net().survey().showSurvey();
            break;
        case 2:
            // Lowering the flag before paying makes one completed survey pay once, since watchers
            // test it on their steps.
            can_reward = 0;
            shop::changePencils(kSurveyPencils);
            shop::burstCounters();
            purpose = {};
            break;
        case 3:
        case 4: {
            can_reward = 0;
            // The target is copied out because purpose is cleared before the unlock.
            int t = purpose.target;
            if (t < 0)  // a survey opened with no purpose: the card under the unlock button
                if (rt::Instance* b = rt::first(n == 3 ? kind::survey_unlock : kind::survey_unlock_special))
                    t = targetAt(b->x, b->y, n == 4);
            purpose = {};
            unlock(t);
        } break;
        case 15:
            can_reward = 1;
            // The finished survey is used up; the buttons stay off until the network reports
            // another as available.
            survey_available = 0;
            break;
        default:
            break;
    }
}

void RewardWatcher::onStep() {
    rt::Instance* c = rt::first(kind::survey_control);
    if (!c) return;
    auto& control = c->as<SurveyControl>();
    // The reward goes to what the survey was opened for; a survey opened from nothing that names a
    // purpose goes to the first watcher that checks.
    int wanted = control.purpose.event;
    // With a stored event of 3, the watcher for 3 claims the reward while those for 2 and 4 leave
    // it alone.
    if (control.can_reward == 1 && (wanted == 0 || wanted == event)) rt::sendUser(control, event);
}

void ShowSurvey::onStep() {
    rt::Instance* c = rt::first(kind::survey_control);
    // Without a controller this reads 0, so the button is drawn half transparent and ignores
    // releases.
    survey_available = c ? c->as<SurveyControl>().survey_available : 0;
    alpha = survey_available == 1 ? 1 : 0.5;
}

void ShowSurvey::onRelease() {
    if (survey_available != 1) return;
    requestSurvey({});
}

void registerAdsAndSurveys(rt::Registry& r) {
    r.kind<LoadAds>(kind::load_ads);
    r.kind<BannerAds>(kind::banner_ads);
    r.kind<DestroyAd>(kind::destroy_ad);
    r.kind<IniAds>(kind::ini_ads);
    r.kind<NetCheck>(kind::net_check).field("napis", &NetCheck::napis);
    r.kind<SurveyControl>(kind::survey_control)
        .field("survey_available", &SurveyControl::survey_available)
        .field("can_reward", &SurveyControl::can_reward);
    // The last argument is the user event the watcher sends: 2 pays pencils, 3 unlocks a chapter,
    // 4 a mode.
    r.kind<RewardWatcher>(kind::reward, "", 2);
    r.kind<RewardWatcher>(kind::reward_chapters, "", 3);
    r.kind<RewardWatcher>(kind::reward_chapters_special, "", 4);
    r.kind<ShowSurvey>(kind::show).field("survey_available", &ShowSurvey::survey_available);
}

}  // namespace game

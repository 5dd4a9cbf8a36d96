/*
 * Plays the part of the banner, video and survey services by noting each request as text in calls_
 * and making up the answers. Its clock is the frame last passed to takeStatuses(), so without that
 * call neither videos nor surveys move on. Survey statuses wait in a queue sorted by frame, and
 * finished videos in a list of end frames.
 */
#include "platform/services/fake_networks.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

void FakeNetworks::queueStatus(int atFrame, StatusMessage msg) {
    // Kept in frame order; equal frames keep the order they were queued in.
    auto it = std::upper_bound(queue_.begin(), queue_.end(), atFrame,
                               [](int f, const Item& i) { return f < i.frame; });
    queue_.insert(it, Item{atFrame, std::move(msg)});
}

int FakeNetworks::count(const std::string& call) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const std::string& c) {
        // The space keeps longer names apart: "banner.add" matches "banner.add 2 11,20", but
        // "banner.show" does not match "banner.show_interstitial".
        return c == call || c.rfind(call + " ", 0) == 0;
    }));
}

void FakeNetworks::setUp(const std::string&) {
    calls_.push_back("banner.setup");
}
void FakeNetworks::loadInterstitial() {
    calls_.push_back("banner.load_interstitial");
}
void FakeNetworks::showInterstitial() {
    calls_.push_back("banner.show_interstitial");
}
void FakeNetworks::addBanner(const std::string&, int type, Vec2 at) {
    banner_ = true;
    calls_.push_back("banner.add " + std::to_string(type) + " " + std::to_string(std::lround(at.x)) + "," +
                     std::to_string(std::lround(at.y)));
}
void FakeNetworks::removeBanner() {
    banner_ = false;
    calls_.push_back("banner.remove");
}
void FakeNetworks::setUp(const std::string&, const std::string&, const std::string&) {
    calls_.push_back("video.setup");
}
void FakeNetworks::showVideo(const std::string&) {
    calls_.push_back("video.show");
    if (videosWatchedToTheEnd) videoEnds_.push_back(now_ + videoLength);
}

bool FakeNetworks::takeCompletedVideo() {
    // A video ends on its frame, not after it: shown at 100 with a length of 50, it can be taken
    // from 150. Each call takes one.
    if (videoEnds_.empty() || videoEnds_.front() > now_) return false;
    videoEnds_.pop_front();
    return true;
}
void FakeNetworks::setUpGame(const std::string&) {
    calls_.push_back("interstitial_video.setup");
}
void FakeNetworks::showAd() {
    calls_.push_back("interstitial_video.show");
}

void FakeNetworks::showSurvey() {
    calls_.push_back("survey.show");
    if (!answersOnItsOwn) return;
    // Shown at frame 100 with an answerDelay of 10, the survey opens at 101, completes at 110 and
    // is offered again at 170.
    queueStatus(now_ + 1, survey_status::Opened);
    queueStatus(now_ + answerDelay, survey_status::Completed);
    queueStatus(now_ + answerDelay + 60, survey_status::Available);
}

std::vector<StatusMessage> FakeNetworks::takeStatuses(int frame) {
    now_ = frame;
    if (answersOnItsOwn && !offered_) {
        offered_ = true;
        queueStatus(frame + 30, survey_status::Available);
    }
    std::vector<StatusMessage> out;
    while (!queue_.empty() && queue_.front().frame <= frame) {
        out.push_back(std::move(queue_.front().msg));
        queue_.pop_front();
    }
    return out;
}

void FakeNetworks::putBack(std::vector<StatusMessage> statuses) {
    // Pushing to the front in reverse keeps the order: for A, B, first B goes in, then A before
    // it. Stamped with the current frame, they are due again at the next take.
    for (auto it = statuses.rbegin(); it != statuses.rend(); ++it)
        queue_.push_front(Item{now_, std::move(*it)});
}

}  // namespace rt

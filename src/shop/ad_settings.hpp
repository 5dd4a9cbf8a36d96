#pragma once
// The identifiers the ad networks are set up with. They belong to the game's configuration, not to
// its code paths: placeholders here, never shown, drawn, logged or saved.
#include <string>

namespace game {

struct AdSettings {
    std::string interstitialUnit = "ca-app-pub-0000000000000000/0000000000";
    std::string bannerUnit = "ca-app-pub-0000000000000000/0000000001";
    std::string videoAppId = "app000000000000000000";
    std::string videoZone = "vz000000000000000000";
    std::string videoOptions;
    std::string interstitialGameId = "0000000";
};

const AdSettings& adSettings();

}  // namespace game

/*
 * An achievement shows as two instances: a caption, which creates a badge beside itself, and the
 * badge, which brings the sound and the particles. After that they share nothing. Each counts its
 * own steps, fades and destroys itself, so their timings can be changed separately.
 */
#include "shop/achievements.hpp"

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"

namespace game {

namespace {
struct Popup {
    rt::KindName kind;
    const char* caption;
};
constexpr Popup kPopups[] = {
    {kind::ach_point_man, "POINT MAN!"},
    {kind::ach_pointer_man, "POINTER MAN!"},
    {kind::ach_pointest_man, "POINTEST MAN!"},
    {kind::ach_galaxy, "GALAXY!"},
    {kind::ach_combo, "CCCCOMBO!"},
    {kind::ach_tap_tap_tap, "TAP TAP TAP!"},
    {kind::ach_master_of_time, "MASTER OF TIME!"},
    {kind::ach_U_stinky, "You Stinky!"},
    {kind::ach_builder, "BUILDER!"},
};
}  // namespace

void AchievementPopup::onCreate() {
    age = 0;
    captionAlpha = 1;
    rt::create(kind::achievement, x + 90, y);
}

void AchievementPopup::onStep() {
    // Full strength for 180 steps, then about 90 steps of fading until the alpha drops below 0.1,
    // so the caption lasts some 270 steps.
    if (++age > 180) captionAlpha -= 0.01;
    if (captionAlpha < 0.1) destroy();
}

void AchievementPopup::onDraw() {
    rt::TextStyle st;
    // Pure blue above, blue at half strength (128 of 255) below.
    rt::Colour top = rt::Colour::fromBgr(16711680), bottom = rt::Colour::fromBgr(8388608);
    st.corners = {top, top, bottom, bottom};
    st.alpha = captionAlpha;
    rt::draw().text("font0", caption, x, y, st);
}

void AchievementBadge::onCreate() {
    age = 0;
    sfx("snd_achievement");
    partStart(*this);
}

void AchievementBadge::onStep() {
    partArch(*this);
    // From alpha 1 the fade takes about 50 steps, so the badge is gone near step 170, well before
    // its caption.
    if (++age > 120) {
        alpha -= 0.02;
        if (alpha <= 0) {
            // The effect slot is released while the badge still exists.
            partEnd(*this);
            destroy();
        }
    }
}

void registerAchievements(rt::Registry& r) {
    // One class serves all the popup kinds; the table's caption goes to the constructor and is the
    // only difference between them.
    for (const auto& p : kPopups) r.kind<AchievementPopup>(p.kind, "", std::string(p.caption));
    r.kind<AchievementBadge>(kind::achievement);
}

}  // namespace game

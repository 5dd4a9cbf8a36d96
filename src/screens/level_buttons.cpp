/*
 * Shows each level button as open or locked and starts its level on release. The saved value is
 * read once at creation and turned into a picture frame, and from then on that frame, not the
 * save, decides the click, the label and the release.
 */
#include "screens/level_buttons.hpp"

#include <string>

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "common/sound.hpp"
#include "screens/selection.hpp"

namespace game {

void LevelParent::onPress() {
    if (shownFrame(*this) == 0) sfx("snd_level_click");
}

void LevelParent::onRoomEnd() {
    rt::draw().flushTextures();
}

void LevelButton::onCreate() {
    // The story and level 1 are always open; every other level opens once its room has started.
    if (number <= 1) {
        unlocked = 1;
        return;
    }
    frameSpeed = 0;
    {
        auto s = rt::save().open();
        unlocked = s.readReal(save::Levels, save::keyL(number), 0);
    }
    // Frame 1 is the locked picture; the animation speed of 0 set above keeps it there.
    if (unlocked == 0) frame = 1;
}

bool LevelButton::open() const {
    // Buttons 0 and 1 return from onCreate before their animation is stopped, so their frame may
    // pass through 1 and must not be read as locked.
    return number <= 1 || shownFrame(*this) != 1;
}

void LevelButton::onRelease() {
    releaseSelectable(*this, open(), [this] {
        if (number == 0)
            createIfBuilt(kind::story_unfade, x, y);
        else
            rt::game().goTo("room_" + std::to_string(number));
    });
}

void LevelButton::onDraw() {
    rt::draw().self(*this);
    if (number == 0 || !open()) return;
    std::string label = std::to_string(number);
    rt::TextStyle st;
    st.xs = st.ys = 0.75;
    st.corners.fill(rt::Colour{40, 40, 60});
    rt::Vec2 size = rt::draw().textSize("font0", label, st);
    // Half the measured size is taken off to centre the label: 40 wide at x 100, it starts at 80.
    rt::draw().text("font0", label, x - size.x / 2, y - size.y / 2, st);
}

void registerLevelButtons(rt::Registry& r) {
    r.family<LevelParent>(kind::level_parent);
    for (int n = 0; n <= kLastLevel; ++n)
        r.kind<LevelButton>("O_L_" + std::to_string(n), kind::level_parent, n)
            .field("unlocked", &LevelButton::unlocked);
}

}  // namespace game

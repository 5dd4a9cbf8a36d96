// The level maps' buttons and the select-then-confirm marker: which buttons open, how a first tap
// selects and a second enters, and that a confirmation never reaches a locked or unmarked item.
#include <set>

#include "common/kinds.hpp"
#include "screens/level_buttons.hpp"
#include "screens/selection.hpp"
#include "screens_helpers.hpp"

using screens_test::addRoom;
using screens_test::frameOf;
using screens_test::tapOn;
using screens_test::tapRoom;

namespace {

// The level maps are opened over chosen saves, their buttons tapped through the view, and picture,
// marker, view and room checked. A first tap on an open button puts the map_get marker on it; a
// second that hits both marker and button enters the level. The level global carries the
// confirmation: 0 while an item is merely selected, 1 once the marker is hit. It outlives the
// room, so a 1 left from an earlier entry has to be cleared by the next selection.
struct MapRange {
    const char* room;
    int first, last;
};
// The ranges include both ends and join without gaps: 30 + 30 + 32 + 33 + 26 = 151 buttons, the
// total the first test counts.
constexpr MapRange kMaps[] = {{"level_choose", 0, 29},
                              {"level_choose2", 30, 59},
                              {"level_choose3", 60, 91},
                              {"level_choose4", 92, 124},
                              {"level_choose5", 125, 150}};

std::string button(int n) {
    return "O_L_" + std::to_string(n);
}

TEST(LevelButtons, FreshSaveOpensOnlyTheStoryAndLevelOneOnTheirMaps) {
    int total = 0;
    for (const MapRange& m : kMaps) {
        test::TestGame g;
        g.room(m.room);
        g.run(1);
        // Every number is looked for on every map, so a button on the wrong map or placed twice
        // fails as well as one left out.
        for (int n = 0; n <= game::kLastLevel; ++n) {
            bool here = n >= m.first && n <= m.last;
            ASSERT_EQ(g.count(button(n)), here ? 1 : 0) << button(n) << " on " << m.room;
            if (!here) continue;
            ++total;
            EXPECT_EQ(frameOf(g, button(n)), n <= 1 ? 0 : 1) << button(n);
        }
        EXPECT_EQ(g.count("mouse_view"), 1) << m.room;
        EXPECT_EQ(g.count("prv"), 1) << m.room;
    }
    EXPECT_EQ(total, 151);
}

TEST(LevelButtons, TheEnlargedMarkerNeverCoversANeighbouringButton) {
    for (const MapRange& m : kMaps) {
        test::TestGame g;
        g.room(m.room);
        g.run(1);
        for (int n = m.first; n <= m.last; ++n) {
            rt::Instance* b = g.first(button(n));
            rt::Instance& marker = rt::create(game::kind::map_get, b->x, b->y);
            int covered = 0;
            for (rt::Instance* other : g.game().world().all(game::kind::level_parent))
                if (other != b && g.game().world().overlaps(marker, other->kind->id)) ++covered;
            EXPECT_EQ(covered, 0) << "the marker on " << button(n) << " in " << m.room;
            EXPECT_TRUE(g.game().world().overlaps(marker, rt::KindRef::named(button(n))))
                << "the marker covers its own button";
            marker.destroy();
        }
    }
}

TEST(LevelButtons, EachButtonReadsOnlyItsOwnKey) {
    test::TestGame g;
    // L7=2 opens its level just as L12=1 does, while L5=0 is as locked as no key at all. Levels
    // 11, 13 and 2 lie close to 12 in value or digits and must not pick up its key.
    g.saveFile("[Levels]\nL12=1\nL5=0\nL7=2\n");
    g.room("level_choose");
    g.run(1);
    struct Case {
        int n, frame;
    } cases[] = {{12, 0}, {11, 1}, {13, 1}, {5, 1}, {7, 0}, {2, 1}};
    for (const Case& c : cases) EXPECT_EQ(frameOf(g, button(c.n)), c.frame) << button(c.n);
    EXPECT_EQ(g.first(button(12))->frameSpeed, 0) << "a button's picture stands still";
    EXPECT_EQ(g.first(button(12))->as<game::LevelButton>().unlocked, 1);
}

TEST(LevelButtons, TapTapOnAnOpenLevelSelectsThenEnters) {
    test::TestGame g;
    g.room("level_choose");
    addRoom(g, "room_1");
    g.run(11);  // the first focus is over
    tapOn(g, "O_L_1");
    rt::Instance* b = g.first("O_L_1");
    rt::Instance* m = g.first("map_get");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, b->x);
    EXPECT_EQ(m->y, b->y);
    EXPECT_EQ(m->xscale, 1.5);
    EXPECT_EQ(g.globals().level, 0);
    EXPECT_EQ(g.game().world().view0().follow.get(), m)
        << "with the first focus over, the marker takes the view";
    // The newest two effects are read from the end, so at least two must exist, or the index
    // size() - 2 would wrap around.
    ASSERT_GE(g.effects().size(), 2u);
    const auto& fx = g.effects();
    EXPECT_EQ(fx[fx.size() - 2].kind, rt::OneShotKind::Explosion);
    // In BGR order the low byte is red, so 255 is pure red, and 16711680 = 255 * 65536 is pure
    // blue.
    EXPECT_EQ(fx[fx.size() - 2].colour, rt::Colour::fromBgr(255));
    EXPECT_EQ(fx[fx.size() - 2].size, 0.5);
    EXPECT_EQ(fx.back().kind, rt::OneShotKind::Ring);
    EXPECT_EQ(fx.back().colour, rt::Colour::fromBgr(16711680));
    EXPECT_EQ(g.roomName(), "level_choose");
    // Taken before the confirming tap, so that flushes from the selection do not count as the
    // room's end.
    int flushes = g.game().draw().textureFlushes();
    tapOn(g, "O_L_1");
    EXPECT_EQ(g.roomName(), "room_1");
    EXPECT_EQ(g.globals().level, 1);
    EXPECT_GT(g.game().draw().textureFlushes(), flushes)
        << "the buttons give their textures back at room end";
}

TEST(LevelButtons, DuringTheFirstFocusAMarkerLeavesTheView) {
    test::TestGame g;
    g.room("level_choose");
    g.run(2);
    // Tapped after 2 frames instead of 11, the button gets its marker while mouse_view still holds
    // the view.
    tapOn(g, "O_L_1");
    EXPECT_EQ(g.game().world().view0().follow.get(), g.first("mouse_view"));
    g.script().press(g.frame() + 1, {900, 700});
    g.run(1);
    EXPECT_FALSE(g.game().world().view0().follow) << "a finger on the screen takes the view from anyone";
}

TEST(LevelButtons, MovingTheSelectionThenConfirmingEntersTheLastItem) {
    test::TestGame g;
    g.saveFile("[Levels]\nL2=1\nL3=1\n");
    g.room("level_choose");
    addRoom(g, "room_3");
    g.run(11);
    tapOn(g, "O_L_2");
    // A tap on another open button moves the one marker and confirms nothing, so it takes a third
    // tap, on level 3 again, to enter.
    tapOn(g, "O_L_3");
    ASSERT_EQ(g.count("map_get"), 1);
    EXPECT_EQ(g.first("map_get")->x, g.first("O_L_3")->x);
    EXPECT_EQ(g.first("map_get")->y, g.first("O_L_3")->y);
    tapOn(g, "O_L_3");
    EXPECT_EQ(g.roomName(), "room_3");
}

TEST(LevelButtons, BackOnAMapAfterAnEntryTheFirstTapOnlySelects) {
    test::TestGame g;
    g.room("level_choose");
    g.run(11);
    g.globals().level = 1;  // kept from the last confirmation
    tapOn(g, "O_L_1");
    EXPECT_EQ(g.roomName(), "level_choose");
    EXPECT_EQ(g.count("map_get"), 1);
    EXPECT_EQ(g.globals().level, 0);
}

TEST(LevelButtons, ConfirmingOnTheMarkersRimEntersNothingThenTheMarkedButtonEnters) {
    test::TestGame g;
    g.room("level_choose");
    addRoom(g, "room_1");
    g.run(11);
    tapOn(g, "O_L_1");
    // 46 px to the side the tap hits the marker but not the button, so level becomes 1 and nothing
    // is entered. The confirmation then waits: a tap on another open button is ignored until the
    // marked one is hit.
    tapOn(g, "O_L_1", {46, 0});  // on the enlarged marker, beside the button
    EXPECT_EQ(g.globals().level, 1);
    EXPECT_EQ(g.roomName(), "level_choose");
    tapOn(g, "O_L_0");  // confirmed elsewhere: another open item neither moves nor enters
    EXPECT_EQ(g.first("map_get")->x, g.first("O_L_1")->x);
    EXPECT_EQ(g.roomName(), "level_choose");
    tapOn(g, "O_L_1");
    EXPECT_EQ(g.roomName(), "room_1");
}

// Buttons packed closer than any map places them, so that the enlarged marker reaches neighbours:
// a locked one under it and an open one that is not the marked item must never be entered.
TEST(LevelButtons, AConfirmationEntersOnlyTheOpenMarkedItemOnce) {
    test::TestGame g;
    g.saveFile("[Levels]\nL2=1\nL4=1\n");
    // Level 2 gets the marker, with the locked level 3 50 px to its right and the open level 4 50
    // px below. The tap at x 340 is 40 px from 2 and 10 from 3, and enters neither. The tap at y
    // 328 is 28 px from 2 and 22 from 4, yet the marked level 2 is entered.
    g.room(test::RoomBuilder("t").place("O_L_4", 300, 350).place("O_L_2", 300, 300).place("O_L_3", 350, 300));
    for (const char* r : {"room_2", "room_3", "room_4"}) addRoom(g, r);
    g.run(1);
    ASSERT_EQ(frameOf(g, "O_L_3"), 1);
    tapRoom(g, {300, 300});
    ASSERT_EQ(g.count("map_get"), 1);
    tapRoom(g, {340, 300});  // on the marker and the locked level 3 only
    EXPECT_EQ(g.globals().level, 1);
    EXPECT_EQ(g.roomName(), "t");
    tapRoom(g, {300, 328});  // on the marker, the marked level 2 and the open level 4
    EXPECT_EQ(g.roomName(), "room_2");
}

TEST(LevelButtons, TheClickSoundsOnlyOnAnOpenButtonWithSoundOn) {
    struct Case {
        double fx;
        const char* kind;
        bool click;
    } cases[] = {{1, "O_L_1", true}, {1, "O_L_2", false}, {0, "O_L_1", false}, {0, "O_L_2", false}};
    for (const Case& c : cases) {
        test::TestGame g;
        g.room("level_choose");
        g.run(11);
        g.globals().fx = c.fx;
        rt::Instance* b = g.first(c.kind);
        // The click needs a press and no release. The view's position is taken off because the
        // script works in screen coordinates, not room ones.
        g.script().press(g.frame() + 1, rt::Vec2{b->x, b->y} - g.game().world().view0().pos);
        g.run(1);
        EXPECT_EQ(g.sounds().count("snd_level_click", rt::AudioAction::Play), c.click ? 1 : 0)
            << c.kind << " with fx " << c.fx;
    }
}

struct StoryFade : rt::Instance {};

TEST(LevelButtons, ConfirmingTheStoryButtonStartsTheStoryFadeAtIt) {
    test::Options o;
    o.kinds = [](rt::Registry& r) { test::standIn<StoryFade>(r, game::kind::story_unfade); };
    test::TestGame g(o);
    g.room("level_choose");
    g.run(11);
    tapOn(g, "O_L_0");
    // This second tap confirms the story button, which creates the fade at its own place and
    // leaves the map as the current room.
    tapOn(g, "O_L_0");
    ASSERT_EQ(g.count("story_unfade"), 1);
    EXPECT_EQ(g.first("story_unfade")->x, g.first("O_L_0")->x);
    EXPECT_EQ(g.roomName(), "level_choose");
}

}  // namespace

// The whole tutorial as a new player meets it: from the level-0 button through the story and every
// tutorial room into the first level, by taps and drags, each made once the screen has shown what it
// asks for.
#include "common/kinds.hpp"
#include "guidance/tutorial_boxes.hpp"
#include "support/harness.hpp"

namespace {

class Player {
public:
    explicit Player(test::TestGame& game) : g(game) {}

    void tap(rt::Vec2 p) {
        g.script().tap(g.frame() + 1, p);
        g.run(3);
    }
    void drag(rt::Vec2 from, rt::Vec2 to, int frames) {
        const int f = g.frame() + 1;
        g.script().hold(f, from, f + frames, to).release(f + frames + 1, to);
        g.run(frames + 3);
    }
    rt::Vec2 at(std::string_view kind) {
        rt::Instance* i = g.first(kind);
        EXPECT_NE(i, nullptr) << "no " << kind << " in " << g.roomName();
        return i ? rt::Vec2{i->x, i->y} : rt::Vec2{};
    }
    // Waits for the box to show, as a player reads it before acting.
    void read(std::string_view box) {
        ASSERT_TRUE(g.runUntil([&] { return g.first(box) && g.first(box)->alpha == 1; }, 200))
            << box << " never shows in " << g.roomName();
        g.run(20);
    }
    void reach(std::string_view room, int frames) {
        ASSERT_TRUE(g.runUntil([&] { return g.roomName() == room; }, frames)) << "stuck in " << g.roomName();
        g.run(2);
    }
    // Brings every tutorial circle into the base, pulling (or pushing from behind) one at a time.
    void deliver(bool push) {
        const std::string room(g.roomName());
        for (int tries = 0; tries < 12 && g.roomName() == room && g.count("circle_tut") > 0; ++tries) {
            rt::Vec2 c = at("circle_tut"), b = at("circle_end_tut");
            if (push)
                drag({c.x - 50, c.y}, {b.x - 30, b.y}, 150);
            else
                drag({c.x + 10, c.y}, {b.x, b.y}, 130);
            g.run(10);
        }
        if (g.roomName() == room) {
            EXPECT_EQ(g.count("circle_tut"), 0) << "circles left in " << room;
        }
    }

private:
    test::TestGame& g;
};

const rt::Vec2 kAside{820, 620};  // a tap on nothing in particular

TEST(TutorialChain, ANewPlayerGoesFromTheLevelZeroButtonToTheFirstLevel) {
    test::TestGame g;
    Player p(g);
    g.room("level_choose");
    g.run(30);
    p.tap(p.at("O_L_0"));  // the first tap marks the button, the second enters it
    g.run(15);
    p.tap(p.at("O_L_0"));
    ASSERT_EQ(g.count("story_unfade"), 1);
    p.reach("room_story", 120);

    EXPECT_EQ(g.sounds().count("music_tutorial", rt::AudioAction::Play), 1);
    for (int slide = 1; slide <= 4; ++slide) {
        g.run(40);
        p.tap({512, 384});
    }
    p.reach("room_tutorial", 120);
    EXPECT_EQ(g.sounds().count("music_tutorial", rt::AudioAction::Stop), 1);

    p.read("tut_0");
    p.tap(kAside);
    g.run(1);
    EXPECT_EQ(g.first("tut_0")->as<game::TutBox>().text, "YOUR GOAL IS MOVE BLOCKS INTO THEIR BASES");
    g.run(40);
    p.tap(kAside);
    p.reach("room_tutorial1", 120);

    p.read("tut_2");
    for (int i = 0; i < 3; ++i) {
        p.tap(kAside);
        g.run(40);
    }
    p.reach("room_tutorial2", 120);

    p.read("tut_1");
    p.deliver(false);
    if (g.roomName() == "room_tutorial2") p.tap(kAside);
    p.reach("room_tutorial3", 60);

    p.read("tut_3");
    p.tap(p.at("pull_sign"));  // push, this time
    ASSERT_EQ(g.count("push_sign"), 1);
    p.deliver(true);
    if (g.roomName() == "room_tutorial3") p.tap(kAside);
    p.reach("room_tutorial4", 60);

    p.read("tut_4");
    for (int i = 0; i < 3; ++i) {
        p.tap(kAside);
        g.run(40);
    }
    p.reach("room_tutorial5", 120);

    p.read("tut_5");
    p.tap(p.at("many"));  // one circle at a time
    ASSERT_EQ(g.count("single"), 1);
    p.deliver(false);
    if (g.roomName() == "room_tutorial5") p.tap(kAside);
    p.reach("room_tutorial6", 60);

    p.read("tut_6");
    p.tap(kAside);
    g.run(30);
    p.tap(kAside);
    p.read("tut_7");
    rt::Vec2 mascot = p.at("m_circle_tut");
    p.tap({mascot.x, mascot.y + 30});  // the mascot locks the power on circles
    ASSERT_EQ(g.globals().lock, "circle");
    p.deliver(false);
    g.run(20);
    if (g.roomName() == "room_tutorial6") p.tap(kAside);
    p.reach("room_tutorial7", 60);

    p.read("tut_8a");
    g.run(30);
    p.tap(kAside);
    p.reach("room_tutorial8", 120);

    p.read("tut_end");
    p.tap(kAside);
    p.reach("room_1", 200);
}

}  // namespace

// The frame: phase order, timers, creation during a phase, removal, room changes.
#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace {

// Fixes the order and timing of the frame loop by running small rooms for a counted number of
// frames. The probe kinds record what their handlers saw in their own fields, in a shared log or
// in a global flag, and the tests read these between runs. Every test registers the same kinds
// through TestGame and places them by name. g_log points into the current fixture and is null
// outside a test, in which case note drops its text.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Answers every handler and writes down which ran.
struct Logger : rt::Instance {
    void onBeginStep() override { note("begin"); }
    void onTimer0() override { note("timer0"); }
    void onPress() override { note("press"); }
    void onGlobalPress() override { note("globalPress"); }
    void onStep() override { note("step"); }
    void onAnimationEnd() override { note("animationEnd"); }
    void onEndStep() override { note("end"); }
    void onDraw() override { note("draw"); }
    void onDrawEnd() override { note("drawEnd"); }
    void onDrawGui() override { note("drawGui"); }
    // Armed with 1 so that timer 0 fires in the first frame and takes its place in the logged
    // order.
    void onCreate() override { timer[0] = 1; }
};

struct TimerProbe : rt::Instance {
    int fired[4] = {0, 0, 0, 0};
    // The frame in which timer 0 last fired, or -1 if it has not.
    int firedAt = -1;
    int rearm = 0;  // re-arm timer 0 with this inside its own handler
    void onTimer0() override {
        ++fired[0];
        firedAt = rt::game().frame();
        // This holds only if the timer is switched off before its handler runs; clearing it
        // afterwards would wipe the new count.
        if (rearm) timer[0] = rearm;
    }
    void onTimer1() override {
        ++fired[1];
        timer[2] = 1;  // armed by a lower timer: must not lose this frame
    }
    void onTimer2() override { ++fired[2]; }
};

struct Spawner : rt::Instance {
    // -1 means no child was made, which keeps that case apart from a child that has not stepped
    // yet.
    int seenChildStep = -1;
    // Defined below Child, because it reads Child's members and needs the full type.
    void onStep() override;
};
struct Child : rt::Instance {
    bool created = false;
    int stepped = 0;
    void onCreate() override { created = true; }
    void onStep() override { ++stepped; }
};
void Spawner::onStep() {
    if (rt::game().frame() == 2) {
        Child& c = rt::create(rt::KindRef::named("child"), 10, 10).as<Child>();
        // Its creation handler ran at once, inside this one.
        EXPECT_TRUE(c.created);
        seenChildStep = c.stepped;
    }
}

// Kept outside the instance, since the instance is gone by the time the test looks.
bool g_removerFinished = false;
struct SelfRemover : rt::Instance {
    void onStep() override {
        destroy();
        g_removerFinished = true;  // the handler goes on after the removal
    }
};

struct Mover : rt::Instance {
    void onStep() override {
        // Both requests fall in the same frame, so the restart has to replace the move to
        // "second".
        if (rt::game().frame() == 3) rt::game().goTo("second");
        if (rt::game().frame() == 3) rt::game().restart();  // the last request wins
    }
};

void kinds(rt::Registry& r) {
    r.kind<Logger>("logger");
    r.kind<TimerProbe>("timer_probe");
    r.kind<Spawner>("spawner");
    r.kind<Child>("child");
    r.kind<SelfRemover>("self_remover");
    r.kind<Mover>("mover");
    r.kind<rt::Instance>("plain");
}

struct FrameTest : ::testing::Test {
    std::vector<std::string> log;
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
};

TEST_F(FrameTest, PhasesRunInTheirFixedOrder) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("logger", 100, 100));
    // The press lands on the logger itself, so the handler for its own press and the global one
    // both run in this frame.
    g.script().press(1, {100, 100});
    // Drops whatever was noted while the room was being set up, so the log holds one frame only.
    log.clear();
    g.run(1);
    std::vector<std::string> want = {"begin",        "timer0", "press", "globalPress", "step",
                                     "animationEnd", "end",    "draw",  "drawEnd",     "drawGui"};
    // Comparing whole lists also catches a handler that ran twice or not at all.
    EXPECT_EQ(log, want);
}

TEST_F(FrameTest, TimersFireAfterTheirCountAndRearm) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("timer_probe", 0, 0));
    auto& p = g.the<TimerProbe>("timer_probe");
    int start = g.frame();
    p.timer[0] = 5;  // armed outside the frame loop after frame `start`
    g.run(4);
    EXPECT_EQ(p.fired[0], 0);
    g.run(1);
    EXPECT_EQ(p.fired[0], 1);
    EXPECT_EQ(p.firedAt, start + 5);
    EXPECT_EQ(int(p.timer[0]), -1) << "a timer is off after firing";

    // Re-arming before it fires starts the count anew.
    p.timer[0] = 3;
    g.run(2);
    // Two frames have used up 2 of the 3, so the old count would fire in the next frame. Starting
    // anew, it takes three more.
    p.timer[0] = 3;
    g.run(2);
    EXPECT_EQ(p.fired[0], 1);
    g.run(1);
    EXPECT_EQ(p.fired[0], 2);

    // Set again inside its own handler: fires again after the new count.
    p.rearm = 2;
    p.timer[0] = 1;
    g.run(1);
    EXPECT_EQ(p.fired[0], 3);
    // Cleared after the handler has armed the timer with 2, so the firing two frames later does
    // not arm it again.
    p.rearm = 0;
    g.run(2);
    EXPECT_EQ(p.fired[0], 4);

    // 0 switches off silently.
    p.timer[0] = 2;
    p.timer[0] = 0;
    g.run(5);
    EXPECT_EQ(p.fired[0], 4);
}

TEST_F(FrameTest, TimerArmedByALowerTimerDoesNotLoseAFrame) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("timer_probe", 0, 0));
    auto& p = g.the<TimerProbe>("timer_probe");
    // Timer 1 fires in the first frame and arms timer 2 with 1, which then fires in the second
    // frame.
    p.timer[1] = 1;
    g.run(1);
    EXPECT_EQ(p.fired[1], 1);
    EXPECT_EQ(p.fired[2], 0) << "armed this frame: not counted down this frame";
    g.run(1);
    EXPECT_EQ(p.fired[2], 1);
}

TEST_F(FrameTest, TimersStopWhileInactive) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("timer_probe", 0, 0));
    auto& p = g.the<TimerProbe>("timer_probe");
    p.timer[0] = 3;
    g.run(1);
    g.game().world().deactivate(p);
    g.run(10);
    EXPECT_EQ(p.fired[0], 0);
    // One active frame took the count from 3 to 2 and the ten inactive ones took nothing, so two
    // more active frames are needed.
    g.game().world().activate(p);
    g.run(1);
    EXPECT_EQ(p.fired[0], 0);
    g.run(1);
    EXPECT_EQ(p.fired[0], 1) << "the count goes on where it stood";
}

TEST_F(FrameTest, CreatedInstanceRunsCreationAtOnceAndJoinsNextPhase) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("spawner", 0, 0));
    // Two frames, because the spawner creates its child in frame 2.
    g.run(2);
    auto& s = g.the<Spawner>("spawner");
    auto& c = g.the<Child>("child");
    EXPECT_EQ(s.seenChildStep, 0);
    EXPECT_EQ(c.stepped, 0) << "not in the step phase that created it";
    g.run(1);
    EXPECT_EQ(c.stepped, 1);
}

TEST_F(FrameTest, SelfRemovalFinishesTheHandlerAndFreesAtFrameEnd) {
    test::TestGame g({.kinds = kinds});
    g.room(test::RoomBuilder("t").place("self_remover", 0, 0).place("plain", 0, 0));
    // Taken before the run, while the instance still exists, to see what the reference reads once
    // it is gone.
    rt::InstanceRef ref(g.first("self_remover"));
    g_removerFinished = false;
    g.run(1);
    EXPECT_TRUE(g_removerFinished);
    EXPECT_FALSE(ref) << "a stale reference reads as absent";
    EXPECT_EQ(g.count("self_remover"), 0);
    EXPECT_EQ(g.count("plain"), 1);
}

TEST_F(FrameTest, RoomChangesApplyAtFrameEndAndTheLastRequestWins) {
    test::TestGame g({.kinds = kinds});
    g.game().rooms().add(test::RoomBuilder("second").place("plain", 0, 0).def());
    g.room(test::RoomBuilder("first").place("mover", 0, 0));
    // Three frames, because the mover makes its requests in frame 3.
    g.run(3);
    EXPECT_EQ(g.roomName(), "first") << "restart came last";
    EXPECT_EQ(g.count("mover"), 1);
    g.game().goTo("second");
    // Placed between two room requests, so a plain rule of the last request winning would lead to
    // "first" and not end the game.
    g.game().endGame();
    g.game().goTo("first");
    g.run(1);
    EXPECT_TRUE(g.game().ended()) << "a game end wins over every room change";
}

TEST_F(FrameTest, UnknownRoomFallsBackWithAMessage) {
    test::TestGame g({.kinds = kinds});
    // The fallback goes to the room named "menu", so that room has to be registered without being
    // entered.
    g.game().rooms().add(test::RoomBuilder("menu").place("plain", 0, 0).def());
    g.room(test::RoomBuilder("first").place("plain", 0, 0));
    g.game().goTo("no_such_room");
    g.run(1);
    EXPECT_EQ(g.roomName(), "menu");
    bool named = false;
    for (const auto& l : g.debugLog()) named |= l.find("no_such_room") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace

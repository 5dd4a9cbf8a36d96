// Mascots: the power lock a tap takes and gives back, the locked kind alone under the finger, the
// cheer on their kind's flag, leaving after ten frames without their kind, the skins, the drift.
#include <gtest/gtest.h>

#include <cmath>

#include "common/kinds.hpp"
#include "play/control.hpp"
#include "play/mascots.hpp"
#include "play_helpers.hpp"

namespace {

using playtest::begin;
using playtest::flatRoom;

// The cast matters: g.first hands back a plain rt::Instance, while these tests read fields of
// game::Mascot such as row, obrazek and end_timer.
game::Mascot& mascot(test::TestGame& g, const char* kind) {
    return g.the<game::Mascot>(kind);
}

// A tap on the mascot's body, which hangs below its origin.
void tapMascot(test::TestGame& g, const char* kind) {
    // A failed ASSERT here leaves only this helper, not the test that called it. A missing mascot
    // therefore shows up as this failure followed by the caller's own failed checks on the lock.
    rt::Instance* m = g.first(kind);
    ASSERT_NE(m, nullptr) << kind;
    rt::Box b = m->bbox();
    // The tap aims at the middle of the box, because the origin lies above the body. The press
    // falls on the next frame and the release two frames later, so the three frames run below end
    // just as the release has been handled.
    g.script().tap(g.frame() + 1, {(b.l + b.r) / 2, (b.t + b.b) / 2});
    g.run(3);
}

rt::SpriteId pictureOf(test::TestGame& g, const std::string& name) {
    return g.game().sprites().find(name);
}

// No random bonus may wander into these tests: the idle gate holds the spawn schedule.
void holdSpawns(test::TestGame& g) {
    // Call it after the room has begun, as it writes into the "control" instance placed there.
    // That is why each room built in these tests places one, even where nothing else needs it.
    g.the<game::Control>("control").level_timer = 1e9;
}

TEST(Mascots, TheLockTableOfTaps) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 500, 400).place("circle", 600, 400).place("control", 980, 740));
    holdSpawns(g);
    // Neither mascot is placed by the room: the controller brings one for each kind it finds, here
    // from the block and the circle. Without these two checks the taps below would have nothing to
    // hit.
    ASSERT_EQ(g.count("m_square"), 1);
    ASSERT_EQ(g.count("m_circle"), 1);
    struct Step {
        const char* tapped;
        const char* lock;
    } steps[] = {
        {"m_circle", "circle"},                          // a release on a mascot locks its kind
        {"m_circle", "none"},                            // a second release unlocks
        {"m_circle", "circle"}, {"m_square", "square"},  // another mascot moves the lock
        {"m_circle", "circle"},                          // the first one locks again rather than releasing
    };
    // Sounds pile up over the whole test, so the running number of taps is also the expected
    // number of freeze sounds, the unlocking tap included.
    int n = 0;
    for (const Step& s : steps) {
        tapMascot(g, s.tapped);
        ++n;
        EXPECT_EQ(g.globals().lock, s.lock) << "after tap " << n << " on " << s.tapped;
        EXPECT_EQ(g.sounds().count("snd_freeze", rt::AudioAction::Play), n)
            << "every tap plays the freeze sound";
        // Both mascots are checked after each tap, not just the tapped one. After the fourth tap
        // the lock is "square", so the circle's mascot must have gone back to its normal picture
        // although the finger did not touch it then.
        for (const char* k : {"m_circle", "m_square"}) {
            game::Mascot& m = mascot(g, k);
            bool locked = g.globals().lock == m.row->lock;
            EXPECT_EQ(m.sprite, pictureOf(g, locked ? m.obrazek_frozen : m.obrazek))
                << k << " after tap " << n
                << (locked ? " shows its locked picture" : " shows its normal picture");
        }
    }
    // The counter takes all five steps, also the second one, which only gives the lock back.
    EXPECT_EQ(g.globals().mascot_tap, 5);
}

TEST(Mascots, TheLockedKindAloneMovesUnderTheFinger) {
    test::TestGame g;
    // The two shapes stand 30 px either side of x = 500. The hold at (500, 470) is then about 76
    // px from each (30 across, 70 down), so distance cannot explain why only one of them moves.
    begin(g, flatRoom().place("block", 470, 400).place("circle", 530, 400).place("control", 980, 740));
    holdSpawns(g);
    tapMascot(g, "m_circle");
    ASSERT_EQ(g.globals().lock, "circle");
    rt::Instance* square = g.first("block");
    rt::Instance* circle = g.first("circle");
    // Positions are taken after the tap, so nothing the tap itself did counts as a pull. The
    // circle's height is not saved but compared with its placed 400.
    double sx = square->x, cx = circle->x;
    g.script().hold(g.frame() + 1, {500, 470}, g.frame() + 30);  // the pull sign: both within reach
    // The hold lasts 30 frames and the run 31, which leaves the finger up again before the next
    // tap is scripted.
    g.run(31);
    EXPECT_GT(std::hypot(circle->x - cx, circle->y - 400), 5) << "the circle is pulled";
    EXPECT_EQ(square->x, sx) << "the square stays: the lock holds the power on circles";
    // Released: the finger moves every kind again.
    tapMascot(g, "m_circle");
    ASSERT_EQ(g.globals().lock, "none");
    double sy = square->y;
    // This time the finger is straight below the square, 70 px down, so the pull shows in y alone
    // and is measured there.
    g.script().hold(g.frame() + 1, {square->x, square->y + 70}, g.frame() + 30);
    g.run(31);
    EXPECT_GT(square->y - sy, 5);
}

TEST(Mascots, AMascotLeavesAfterTenFramesWithoutItsKindAndGivesUpItsLock) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 500, 400).place("circle", 600, 400).place("control", 980, 740));
    holdSpawns(g);
    tapMascot(g, "m_square");
    ASSERT_EQ(g.globals().lock, "square");
    g.first("block")->destroy();
    // The count goes up by one for each frame without a block: nine frames leave the mascot in
    // place with end_timer at 9 and the lock still held. The tenth frame removes it and frees the
    // lock together.
    g.run(9);
    ASSERT_EQ(g.count("m_square"), 1);
    EXPECT_EQ(mascot(g, "m_square").end_timer, 9);
    EXPECT_EQ(g.globals().lock, "square");
    g.run(1);
    EXPECT_EQ(g.count("m_square"), 0) << "gone on the tenth frame without a square";
    EXPECT_EQ(g.globals().lock, "none") << "a mascot leaving with the lock gives it back";
    // The controller brings a fresh one when a square is back.
    rt::create(game::kind::block, 300, 400);
    // One frame is enough for the controller to notice the new block. The mascot is a new
    // instance, so its count starts from 0 instead of carrying on from the old one.
    g.run(1);
    ASSERT_EQ(g.count("m_square"), 1);
    EXPECT_EQ(mascot(g, "m_square").end_timer, 0);
}

// The limit of ten is for the sum of all absences: 4 frames, then 20 with a circle present that
// change nothing, then 5 more make 9 and the mascot is still there. The next frame makes 10 and it
// goes.
TEST(Mascots, AbsencesAddUpOverTheMascotsLife) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 500, 400).place("circle", 600, 400).place("control", 980, 740));
    holdSpawns(g);
    g.first("circle")->destroy();
    g.run(4);
    rt::create(game::kind::circle, 600, 400);
    g.run(20);
    EXPECT_EQ(mascot(g, "m_circle").end_timer, 4) << "the count never falls back";
    g.first("circle")->destroy();
    g.run(5);
    EXPECT_EQ(g.count("m_circle"), 1);
    g.run(1);
    EXPECT_EQ(g.count("m_circle"), 0) << "gone on the sixth frame of the second absence";
    EXPECT_EQ(g.globals().lock, "none") << "a mascot leaving without the lock leaves it alone";
}

TEST(Mascots, TheCheerPlaysOnceOnItsFlagAndClearsItAtTheAnimationsEnd) {
    // Each row pairs a mascot with the kind that brings it and with the global flag that sets off
    // its cheer, held as a pointer to member so one loop can raise and read a different flag each
    // time. The speeds are picture frames per game frame.
    struct Case {
        const char* mascot;
        const char* trigger;
        double game::Globals::*flag;
        double cheer, rest;
    } cases[] = {
        {"m_circle", "circle", &game::Globals::circle_pressed, 0.3, 0},
        {"m_square", "block", &game::Globals::square_pressed, 0.3, 0},
        {"m_triangle", "triangle", &game::Globals::triangle_pressed, 0.3, 0},
        {"m_giantblock", "block_big", &game::Globals::giant_square_pressed, 0.3, 0},
        {"mad_circle", "speed_ball", &game::Globals::mad_circle_pressed, 0.5, 0.1},
        {"m_giant_circle", "big_ball", &game::Globals::giant_circle_pressed, 0.3, 0},
    };
    for (const Case& c : cases) {
        test::TestGame g;
        begin(g, flatRoom().place(c.trigger, 500, 400).place("control", 980, 740));
        holdSpawns(g);
        if (g.count(c.mascot) == 0)
            rt::create(rt::KindRef::named(c.mascot), 300, 0);  // the big ball has no row in the table
        g.run(2);
        game::Mascot& m = mascot(g, c.mascot);
        EXPECT_DOUBLE_EQ(m.frameSpeed, c.rest) << c.mascot << " at rest";
        // Starting from picture 0 makes the length of the pass known. It matters most for the
        // mascot with a rest speed of 0.1, which has already moved on during the frames before.
        m.frame = 0;
        g.globals().*(c.flag) = 1;
        // The frame count is behaviour: one pass through the picture at the cheer speed.
        int frames = g.game().sprites().get(m.sprite).frames;
        // A picture of 10 frames at 0.3 needs 33.3 steps, so its end is reached on the 34th. The
        // tiny subtraction keeps a quotient that should be whole from being rounded up by one when
        // the division lands a hair above it.
        int pass = static_cast<int>(std::ceil(frames / c.cheer - 1e-9));
        g.run(pass - 1);
        EXPECT_EQ(g.globals().*(c.flag), 1) << c.mascot << " still cheering";
        EXPECT_DOUBLE_EQ(m.frameSpeed, c.cheer) << c.mascot;
        g.run(1);
        EXPECT_EQ(g.globals().*(c.flag), 0) << c.mascot << ": cleared at the end of its animation";
        // The flag falls on the last frame of the pass, but the speed is checked one frame later,
        // when the mascot has stepped with the flag down.
        g.run(1);
        EXPECT_DOUBLE_EQ(m.frameSpeed, c.rest) << c.mascot << " stands again";
    }
}

TEST(Mascots, TheLeechMascotAnimatesWhileAPlugHoldsAndNeverLeaves) {
    test::TestGame g;
    begin(g, flatRoom().place("block", 500, 400).place("control", 980, 740));
    holdSpawns(g);
    rt::create(game::kind::m_leech, 150, -20);
    // Twenty frames is twice the absence that removes the other mascots, so surviving it shows
    // that the ten-frame rule does not apply here.
    g.run(20);
    ASSERT_EQ(g.count("m_leech"), 1) << "no leech plug in the room, yet it stays";
    game::Mascot& m = mascot(g, "m_leech");
    EXPECT_EQ(m.frameSpeed, 0);
    // The two plugs are raised in turn, with the first put back to 0 before the second goes up, so
    // each must be enough by itself.
    for (double game::Globals::*plug : {&game::Globals::plugged, &game::Globals::plugged2}) {
        g.globals().*plug = 1;
        g.run(1);
        EXPECT_EQ(g.globals().leech_pressed, 1);
        EXPECT_DOUBLE_EQ(m.frameSpeed, 0.3);
        g.run(40);
        EXPECT_EQ(g.globals().leech_pressed, 1) << "its own flag: the animation's end leaves it up";
        g.globals().*plug = 0;
        g.run(1);
        EXPECT_EQ(g.globals().leech_pressed, 0);
        EXPECT_EQ(m.frameSpeed, 0) << "stops at once when no plug holds";
    }
}

TEST(Mascots, SkinsChooseThePictures) {
    struct Case {
        const char* skin;  // MASKOTKI/OBRAZEK, "" for no save file
        const char* mascot;
        const char* trigger;
        const char* picture;
    } cases[] = {
        {"", "m_circle", "circle", "spr_m_circle"},
        {"BARON", "m_giantblock", "block_big", "spr_m_giantblock_baron"},
        {"GLASS", "m_triangle", "triangle", "spr_m_triangle_glass"},
        {"CYBER", "m_giant_circle", "big_ball", "spr_m_giant_circle_cyber"},
        // No picture of its own under these: the BASIC pictures.
        {"MAGIC", "m_giant_circle", "big_ball", "spr_m_giant_circle"},
        {"NO SUCH SKIN", "m_square", "block", "spr_m_square"},
        // One fixed pair for every skin.
        {"WILD", "huge_mascot", "green_ball", "spr_huge_mascot"},
    };
    for (const Case& c : cases) {
        test::TestGame g;
        // The save is written before the room begins. The checks follow creation with no further
        // frame run, so the skin has to be known by the time a mascot is made.
        if (*c.skin) g.saveFile(std::string("[MASKOTKI]\nOBRAZEK=\"") + c.skin + "\"\n");
        begin(g, flatRoom().place(c.trigger, 500, 400).place("control", 980, 740));
        holdSpawns(g);
        if (g.count(c.mascot) == 0) rt::create(rt::KindRef::named(c.mascot), 300, 0);
        game::Mascot& m = mascot(g, c.mascot);
        EXPECT_EQ(m.obrazek, c.picture) << c.skin << " " << c.mascot;
        EXPECT_EQ(m.obrazek_frozen, std::string(c.picture) + "_lock");
        // The names could match and still point at nothing. Looking both up proves that the
        // pictures exist, and keeps the last check from passing with two missing sprites.
        EXPECT_NE(pictureOf(g, m.obrazek), rt::kNoSprite) << c.picture;
        EXPECT_NE(pictureOf(g, m.obrazek_frozen), rt::kNoSprite) << c.picture << "_lock";
        EXPECT_EQ(m.sprite, pictureOf(g, c.picture));
    }
}

TEST(Mascots, TheFixtureLevelShowsItsMascotsAndATapLocksThePower) {
    test::TestGame g;
    std::string err;
    auto def = g.game().rooms().loadFile(test::dataDir() + "/rooms/dev/mascots_lock.json", err);
    ASSERT_TRUE(def) << err;
    g.game().rooms().add(*def);
    g.room(def->name);
    g.run(12);
    holdSpawns(g);
    for (const char* k : {"m_square", "m_circle", "m_triangle", "m_giantblock", "mad_circle", "huge_mascot"})
        EXPECT_EQ(g.count(k), 1) << k << ": its kind is in the level";
    // These kinds have no shape in the level to bring them, so a count of 0 shows that the
    // controller does not simply create the whole table.
    for (const char* k : {"bomb_mascot", "block_mascot", "m_leech", "warp_mascot", "cristal_mascot",
                          "fireball_mascot", "m_giant_circle"})
        EXPECT_EQ(g.count(k), 0) << k;
    tapMascot(g, "m_triangle");
    ASSERT_EQ(g.globals().lock, "triangle");
    rt::Instance* big = g.first("block_big");
    double bx = big->x;
    std::vector<double> tx;
    for (rt::Instance* t : g.game().world().all(game::kind::triangle)) tx.push_back(t->x);
    // Between the triangles and the big square, both within reach of the pull.
    g.script().hold(g.frame() + 1, {710, 470}, g.frame() + 40);
    g.run(41);
    EXPECT_NEAR(big->x, bx, 0.01) << "the big square stays";
    double moved = 0;
    std::vector<rt::Instance*> ts = g.game().world().all(game::kind::triangle);
    // Distances are added without their sign, so triangles closing in on the finger from both
    // sides do not cancel out. The index pairs each triangle with its earlier x, which relies on
    // the world listing them in the same order both times.
    for (size_t i = 0; i < ts.size() && i < tx.size(); ++i) moved += std::fabs(ts[i]->x - tx[i]);
    EXPECT_GT(moved, 5) << "the triangles come to the finger";
}

TEST(Mascots, TheyDriftAfterTheFingerAndKeepTheirHeight) {
    test::TestGame g;
    begin(g, test::RoomBuilder("t")
                 .gravity(0, 10)
                 .place("block", 500, 700)
                 .place("map", 500, 740)
                 .set("xscale", 20)
                 .place("control", 980, 740));
    holdSpawns(g);
    rt::Instance* m = g.first("m_square");
    ASSERT_NE(m, nullptr);
    double y0 = m->y;
    g.script().hold(g.frame() + 1, {900, 600}, g.frame() + 60);
    g.run(61);
    EXPECT_GT(m->phy().vx(), 0) << "toward the finger on its right";
    double x1 = m->x;
    // The second hold is twice as long as the first, because the mascot still moves right when it
    // starts and has to lose that speed before it can end up left of x1.
    g.script().hold(g.frame() + 1, {40, 600}, g.frame() + 120);
    g.run(121);
    EXPECT_LT(m->x, x1) << "and back to the left";
    EXPECT_NEAR(m->y, y0, 0.5) << "it hangs along the top edge, whatever the gravity";
}

}  // namespace

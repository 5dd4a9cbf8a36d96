#include "modes/cannon_arena.hpp"

#include "common/colours.hpp"
#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "modes/mode_controller.hpp"

namespace game {

namespace {

const ControlParams* arenaParams() {
    static const ControlParams p = [] {
        ControlParams c = modeParams(false);
        // The playground's locks, with half its pull; under "none" the soft morphing squares move too.
        c.powerTable = modePowerTable(22, 10);
        c.powerTable.front().calls.push_back({kind::solid_square, 20, 20});
        c.mascots = {{{kind::blocks_parent}, kind::block_mascot, {300, 0}}};
        c.mascotsEveryFrame = true;
        return c;
    }();
    return &p;
}

}  // namespace

ArenaController::ArenaController() : Control(arenaParams()) {}

void ArenaController::onCreate() {
    Control::onCreate();
    rt::game().randomize(rt::RngStream::board);
    rt::Rng& rng = rt::rng(rt::RngStream::board);
    board.smallWalls = 3 + rng.irandom(0, 22);
    board.bigWalls = rng.irandom(0, 16);
    board.longWalls = rng.irandom(0, 16);
    board.armouredWalls = rng.irandom(0, 16);
    board.snakes = rng.irandom(0, 2) == 2;
    timer[0] = 1;
    timer[2] = 2;
    timer[1] = 3;
    takeStartCounts();
}

void ArenaController::onTimer0() {
    if (!rt::exists(kind::circle)) return;
    rt::create(kind::m_circle, kMascotsAt.x, kMascotsAt.y);
    rt::Vec2 b = game::randomPoint(rt::rng(rt::RngStream::board), kArenaBaseArea);
    rt::create(kind::circle_end, b.x, b.y);  // awake from the start, unlike the playground's
    oneShotAt(b.x, b.y, rt::OneShotKind::Explosion, 1, colours::red);
    for (rt::Vec2 d : {rt::Vec2{0, kBaseBoxReach}, rt::Vec2{kBaseBoxReach, 0}, rt::Vec2{-kBaseBoxReach, 0},
                       rt::Vec2{0, -kBaseBoxReach}})
        rt::create(kind::map, b.x + d.x, b.y + d.y);
}

void ArenaController::onTimer1() {
    rt::Rng& rng = rt::rng(rt::RngStream::board);
    scatterWalls(kind::panzer_wall, board.armouredWalls, kArenaWallArea, *this, rng);
    // Of two overlapping armoured walls one stays: each is tested in turn against those still there.
    rt::with(kind::panzer_wall, [](rt::Instance& w) {
        if (rt::world().overlaps(w, kind::panzer_wall)) w.destroy();
    });
    scatterWalls(kind::wall1, board.smallWalls, kArenaWallArea, *this, rng);
    scatterWalls(kind::wall_big, board.bigWalls, kArenaWallArea, *this, rng);
    scatterWalls(kind::wall_long, board.longWalls, kArenaWallArea, *this, rng);
}

void ArenaController::onTimer2() {
    if (!board.snakes) return;
    rt::Rng& rng = rt::rng(rt::RngStream::board);
    int n = 1 + rng.irandom(0, 4);
    for (int i = 0; i < n; ++i) {
        rt::Vec2 p = game::randomPoint(rng, kArenaSnakeArea);
        createIfBuilt(kind::snake_head, p.x, p.y);  // each builds its own body
    }
}

void registerCannonArena(rt::Registry& r) {
    r.kind<ArenaController>(kind::cannon_arena_controller);
    // A fixed wall for whatever tests fixed walls; its own entry stands in for the family's handler.
    r.kind<ArmouredWall>(kind::panzer_wall, kind::static_parent).collideWith(kind::mobile_parent);
}

}  // namespace game

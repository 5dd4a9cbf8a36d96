#include "creatures/snakes.hpp"

#include <cmath>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "hazards/blast_readers.hpp"

namespace game {

namespace {

constexpr std::array<const char*, 3> kHeadPictures{"spr_snake_head", "spr_snake_head2", "spr_snake_head3"};
constexpr std::array<const char*, 3> kBodyPictures{"spr_snake_body", "spr_snake_body2", "spr_snake_body3"};
constexpr std::array<rt::KindName, 5> kSegments{kind::snk_body1, kind::snk_body2, kind::snk_body3,
                                                kind::snk_body4, kind::snk_body5};

void showPicture(rt::Instance& i, const char* name) {
    i.sprite = rt::game().sprites().find(name);
}

// Present: it exists and is not switched out of the room by a dialog.
bool present(const rt::InstanceRef& r) {
    rt::Instance* i = r.get();
    return i && i->active;
}

// One tentacle: link 1 at `first` held by a rigid joint from `bodyAnchor` on the body, link 2 at the
// body's centre held rigidly from link 1, links 2 to 6 on ropes of 15 px. A zero-length joint between
// links that start at one point would fold them into one, so the loose links hang on ropes only.
void growTentacle(Predator& p, std::array<rt::InstanceRef, 6>& chain, rt::Vec2 first, rt::Vec2 bodyAnchor) {
    rt::Physics& ph = rt::physics();
    rt::Instance* prev = &p;
    for (int k = 0; k < kTentacleLinks; ++k) {
        rt::Vec2 at = k == 0 ? first : rt::Vec2{p.x, p.y};
        rt::Instance& link = rt::create(kind::predator_tail, at.x, at.y);
        chain[k] = &link;
        if (k == 0)
            ph.distance(p.body, link.body, {.anchorA = bodyAnchor, .anchorB = at});
        else if (k == 1)
            ph.distance(prev->body, link.body);
        else
            ph.rope(prev->body, link.body, kTentacleRope);
        prev = &link;
    }
}

}  // namespace

// --- predator ---

Predator::Predator() : SnakeCollision(creatureRow(kind::predator)) {}

void Predator::onCreate() {
    SnakeCollision::onCreate();
    frameSpeed = 0.1;
    alive = 1;
    licznik = 0;
    growTentacle(*this, a, {x - 20, y}, {x - 20, y - 20});
    growTentacle(*this, b, {x, y - 20}, {x + 20, y - 20});
    growTentacle(*this, c, {x + 20, y}, {x, y - 20});
}

void Predator::onStep() {
    SnakeCollision::onStep();
    if (removed) return;
    hunt(*this, *row, alive == 1);
    if (alive == 1) return;
    licznik += 1;
    blend = colours::grey;
    frameSpeed = 0;
    if (licznik >= kStunFrames) {
        alive = 1;
        licznik = 0;
        blend = rt::Colour::White;
        frameSpeed = 0.1;
    }
}

void Predator::stunned(rt::Instance&) {
    // A second shot during the stun flashes again but does not restart the count.
    alive = 0;
    effectAt(*this, rt::OneShotKind::Explosion, 1, colour::blue);
    sfx("snd_frozen");
}

// --- snake head ---

SnakeHead::SnakeHead() : SnakeCollision(creatureRow(kind::snake_head)) {}

void SnakeHead::onCreate() {
    SnakeCollision::onCreate();
    int look = rt::rng(rt::RngStream::looks).irandom(0, 2);
    showPicture(*this, kHeadPictures[look]);
    for (size_t k = 0; k < kSegments.size(); ++k) segments[k] = &rt::create(kSegments[k], x, y);
    for (const rt::InstanceRef& s : segments)
        if (rt::Instance* seg = s.get()) showPicture(*seg, kBodyPictures[look]);
    die_sound = 0;
    alive = 1;
    frameSpeed = 0.6;
    xscale = yscale = kSnakeScale;
    if (rt::Instance* last = rt::world().nearestByPosition(x, y, kind::snk_body5))
        rt::physics().rope(body, last->body, kSnakeRope);
}

bool SnakeHead::allSegments() const {
    for (const rt::InstanceRef& s : segments)
        if (!present(s)) return false;
    return true;
}

// While an electron stands, a held head marks itself and its segments and switches them off; a
// head switched on again clears every marker and switches its segments back on.
void SnakeHead::electronHold() {
    if (!rt::exists(kind::elektron)) return;
    if (!phy().active() && !rt::world().overlaps(*this, kind::fake_snake)) {
        rt::create(kind::fake_snake, x, y);
        for (const rt::InstanceRef& s : segments)
            if (rt::Instance* seg = s.get()) {
                seg->phy().setActive(false);
                rt::create(kind::fake_snake, seg->x, seg->y);
            }
    }
    if (phy().active()) {
        rt::with(kind::fake_snake, [](rt::Instance& m) { m.destroy(); });
        for (const rt::InstanceRef& s : segments)
            if (rt::Instance* seg = s.get()) seg->phy().setActive(true);
    }
}

void SnakeHead::onStep() {
    SnakeCollision::onStep();
    if (removed) return;
    // Segments are never made again: one lost leaves the snake dead for good.
    alive = alive == 1 && allSegments() ? 1 : 0;
    electronHold();
    hunt(*this, *row, alive == 1);
    if (alive == 1) return;
    frameSpeed = 0;
    alpha = 0.8;
    blend = colours::black;
    // The death sound waits for the sound switch.
    if (die_sound == 0 && fxOn()) {
        sfx("snd_snake_die");
        die_sound = 1;
    }
}

// --- segments ---

void SnakeBody::onCreate() {
    SnakeCollision::onCreate();
    showPicture(*this, kBodyPictures[rt::rng(rt::RngStream::looks).irandom(0, 2)]);
    if (number == 1) return;
    if (rt::Instance* prev = rt::world().nearestByPosition(x, y, kSegments[number - 2]))
        rt::physics().rope(prev->body, body, kSnakeRope);
}

void SnakeBody::onStep() {
    SnakeCollision::onStep();
    if (removed) return;
    if (const BlastReaderRow* b = blastHit(*this, kSegments[number - 1])) {
        blastBurst(*this, *b);
        remove();
    }
}

// --- registration ---

void registerSnakes(rt::Registry& r) {
    auto predator = r.kind<Predator>(kind::predator, kind::snake_collision);
    declareCreature(predator, kind::predator)
        .field<double>("alive", &Predator::alive)
        .field("licznik", &Predator::licznik);
    r.kind<PredatorTail>(kind::predator_tail);
    auto head = r.kind<SnakeHead>(kind::snake_head, kind::snake_collision);
    declareCreature(head, kind::snake_head)
        .field<double>("alive", &SnakeHead::alive)
        .field("die_sound", &SnakeHead::die_sound);
    for (size_t n = 0; n < kSegments.size(); ++n) {
        auto seg = r.kind<SnakeBody>(kSegments[n], kind::snake_collision, static_cast<int>(n + 1));
        declareCreature(seg, kSegments[n]);
    }
    r.kind<FakeSnake>(kind::fake_snake);
}

}  // namespace game

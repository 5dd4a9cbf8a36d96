// The surprise box and its outcomes, and the builder pieces that join into one block.
#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"
#include "play/bonuses.hpp"
#include "play/play_common.hpp"

namespace game {

// ---- surprise box ----

void Suprise::onCreate() {
    sfx("snd_mystic_out");
    timer[0] = kSurpriseLife;
    frameSpeed = 0.2;
    partStart(*this);
    text = "";
    on = 1;
}

// The opened box lives on while its text shows, so the mystery particles depend on `on` and stop
// with the opening.
void Suprise::onStep() {
    if (on == 1) partMystery(*this);
}

// The guard lets one touch through: `on` drops to 0 at once, so a second shape in the same frame
// neither rolls again nor raises `mistery_box`. The box is hidden by alpha 0 rather than
// destroyed, because onDraw still has to print the outcome's text until timer 1 runs out.
void Suprise::open(rt::Instance&) {
    if (on != 1) return;
    sfx("snd_mystic_in");
    G().mistery_box += 1;
    on = 0;
    alpha = 0;
    partEnd(*this);
    // Out of the physics world: it neither moves nor touches anything from now on.
    phy().setActive(false);
    oneShot(rt::OneShotKind::Explosion, x, y, 2, colour::yellow);
    int r = rt::rng(rt::RngStream::bonuses).irandom(0, 11);
    // The second number is drawn only for r = 11; the other outcomes take a single number from the
    // bonuses stream.
    int s = r == 11 ? rt::rng(rt::RngStream::bonuses).irandom(0, 5) : 0;
    surpriseOutcome(*this, r, s);
    timer[1] = 90;
}

namespace {

// The second table: a kind of shape goes, or more come, each only while its condition holds.
void secondRoll(Suprise& box, int s) {
    // `needs` is apart from `removes` because the adding rows depend on a different kind from the
    // one they make: row 3 makes five circles, but only while a `circle_end` exists.
    struct Row {
        rt::KindName needs;  // this kind must exist
        rt::KindName removes;
        rt::KindName makes;
        int count;
        const char* text;
    };
    static constexpr Row rows[] = {
        {kind::block, kind::block, {}, 0, "BLOCKS DESTROY!"},
        {kind::circle, kind::circle, {}, 0, "CIRCLE DESTROY!"},
        {kind::triangle, kind::triangle, {}, 0, "TRIANGLE DESTROY!"},
        {kind::circle_end, {}, kind::circle, 5, "MORE CIRCLES!"},
        {kind::triangle_end, {}, kind::triangle, 8, "MORE TRIANGLES!"},
        {kind::block_end, {}, kind::block, 4, "MORE BLOCKS!"},
    };
    if (s < 0 || s >= static_cast<int>(std::size(rows))) return;
    const Row& row = rows[s];
    // An unmet condition leaves the text empty, so onDraw prints nothing and the box has no
    // effect.
    if (!rt::exists(row.needs)) return;
    // Removed shapes score nothing.
    if (row.removes) rt::with(row.removes, [](rt::Instance& i) { i.destroy(); });
    // The removing rows have count 0 and skip this loop. Row 4 puts eight triangles on the same
    // spot, the box's own.
    for (int k = 0; k < row.count; ++k) rt::create(row.makes, box.x, box.y);
    box.text = row.text;
}

}  // namespace

// `p` is a reference to the global score, so each case pays directly. r = 0 and r = 1 share one
// outcome, which gives +10 two chances in twelve. With 30 points, r = 7 leaves -20 until
// Control::onStep raises it to 0.
void surpriseOutcome(Suprise& box, int r, int s) {
    double& p = G().punkty;
    // A score below 0 is the level controller's to lift, on its next frame.
    switch (r) {
        case 0:
        case 1:
            p += 10;
            box.text = "+10 POINTS!";
            break;
        case 2:
            p += 30;
            box.text = "+30 POINTS!";
            break;
        case 3:
            p += 50;
            box.text = "+50 POINTS!";
            break;
        case 4:
            p *= 2;
            box.text = "DOUBLE POINTS!";
            break;
        case 5:
            p -= 10;
            box.text = "-10 POINTS!";
            break;
        case 6:
            p -= 30;
            box.text = "-30 POINTS!";
            break;
        case 7:
            p -= 50;
            box.text = "-50 POINTS!";
            break;
        case 8:
            p = 0;
            box.text = "0 POINTS!";
            break;
        case 9:
            // One star at a time: if one is already out, the roll does nothing and the text stays
            // empty.
            if (!rt::exists(kind::gravity_star)) {
                rt::create(kind::gravity_star, box.x, box.y);
                box.text = "GRAV STAR!";
            }
            break;
        case 10:
            createIfBuilt(kind::wegiel_fire, box.x, box.y);
            box.text = "FIREBALL!";
            break;
        case 11:
            secondRoll(box, s);
            break;
        default:
            break;
    }
}

void Suprise::onDraw() {
    rt::draw().self(*this);
    // A new colour is chosen at each draw, so the text flickers. It comes from the effects stream,
    // which keeps drawing from shifting the bonus rolls.
    rt::Colour c = rt::rng(rt::RngStream::effects).choose({colours::red, colours::blue, colours::green});
    rt::TextStyle st;
    st.xs = st.ys = 1.4;
    st.wrapW = 200;
    st.sep = 30;
    st.corners = {c, c, c, c};
    st.alpha = 1;
    if (!text.empty()) rt::draw().text("font0", text, x, y, st);
}

void Suprise::onTimer1() {
    destroy();
}

// The end of a box nobody opened: it leaves with sound and explosion but no roll and no change to
// the score.
void Suprise::onTimer0() {
    sfx("snd_mystic_out");
    oneShot(rt::OneShotKind::Explosion, x, y, 2, colour::yellow);
    partEnd(*this);
    destroy();
}

// ---- builder pieces ----

namespace {

constexpr rt::KindName kSingles[] = {kind::black1, kind::black2, kind::black3, kind::black4};
// In frames: 1800, 3600 and 7200, or 30, 60 and 120 seconds at 60 frames a second. A join creates
// a new piece, so its lifetime starts afresh.
constexpr int kSingleLife = 30 * 60, kDoubleLife = 60 * 60, kBigLife = 120 * 60;

// The piece that gives itself up in a join: the sound and the small black smoke, then it goes.
void joinHit(rt::Instance& piece) {
    sfx("snd_builder_hit");
    oneShot(rt::OneShotKind::Smoke, piece.x, piece.y, 1, colour::black);
    piece.destroy();
}

}  // namespace

// Singles are registered against each other in both directions, so a touch can be reported from
// either side. The number decides who acts: when `black2` meets `black3`, the call on `black2`
// joins and the one on `black3` returns. The `removed` test stops a piece already used up in
// another join from counting twice.
void BuilderPiece::joinSingle(rt::Instance& other) {
    // The lower number makes the join; the other single only goes with it.
    if (other.removed || number >= other.as<BuilderPiece>().number) return;
    double px = x, py = y;
    joinHit(*this);
    other.destroy();
    // The first join makes `black_double1`, and one made while that exists makes `black_double2`.
    // The two names matter, as the doubles join through a touch between these two kinds.
    rt::create(rt::exists(kind::black_double1) ? kind::black_double2 : kind::black_double1, px, py);
}

// No number test is needed here, since the touch is registered on the single's side alone. The
// triple appears where the double was, not at the single.
void BuilderPiece::joinDouble(rt::Instance& other) {
    if (other.removed) return;
    joinHit(*this);
    double px = other.x, py = other.y;
    other.destroy();
    rt::create(kind::black_triple, px, py);
}

void BuilderPiece::joinTriple(rt::Instance& other) {
    if (other.removed) return;
    joinHit(*this);
    double px = other.x, py = other.y;
    other.destroy();
    rt::create(kind::black_four, px, py);
}

// The short way to the full block: two doubles make four pieces without passing through a triple.
void BuilderPiece::joinDoubles(rt::Instance& other) {
    if (other.removed) return;
    joinHit(*this);
    double px = other.x, py = other.y;
    other.destroy();
    rt::create(kind::black_four, px, py);
}

// The square base is left as it is; the block itself goes, and a `builder` appears 100 units above
// its place.
void BuilderPiece::deliver(rt::Instance&) {
    sfx("snd_builder_done");
    destroy();
    oneShot(rt::OneShotKind::Smoke, x, y, 2, colour::black);
    oneShot(rt::OneShotKind::Smoke, x, y, 1, colour::grey);
    rt::create(kind::builder, x, y - 100);
    G().builder_count += 1;
}

void registerBuilderPieces(rt::Registry& r) {
    for (int n = 1; n <= 4; ++n) {
        auto k = r.kind<BuilderPiece>(kSingles[n - 1], kind::mobile_parent, n, kSingleLife);
        // Each single gets a handler for the three other numbers. Two pieces of the same number
        // have none and do not join.
        for (int m = 1; m <= 4; ++m)
            if (m != n) k.touch(kSingles[m - 1], &BuilderPiece::joinSingle);
        k.touch(kind::black_double1, &BuilderPiece::joinDouble)
            .touch(kind::black_double2, &BuilderPiece::joinDouble)
            .touch(kind::black_triple, &BuilderPiece::joinTriple);
    }
    // The handler sits on `black_double1` alone, so one touch between the doubles gives one join.
    r.kind<BuilderPiece>(kind::black_double1, kind::mobile_parent, 0, kDoubleLife)
        .touch(kind::black_double2, &BuilderPiece::joinDoubles);
    r.kind<BuilderPiece>(kind::black_double2, kind::mobile_parent, 0, kDoubleLife);
    r.kind<BuilderPiece>(kind::black_triple, kind::mobile_parent, 0, kBigLife);
    r.kind<BuilderPiece>(kind::black_four, kind::mobile_parent, 0, kBigLife)
        .touch(kind::block_end, &BuilderPiece::deliver);
}

}  // namespace game

#include "creatures/jellyfish.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/sound.hpp"

namespace game {

namespace {

rt::Instance* nearest(const rt::Instance& self, rt::KindRef kind) {
    return rt::world().nearestByPosition(self.x, self.y, kind);
}

// Far: no such piece, or its box more than the let-go distance from the sting's.
bool far(const rt::Instance& sting, const rt::InstanceRef& piece) {
    rt::Instance* p = piece.get();
    return !p || rt::gap(sting.bbox(), p->bbox()) > kStingLetGo;
}

}  // namespace

rt::Colour ropeColour(int frame) {
    switch (frame) {
        case 1:
            return colours::purple;
        case 2:
            return colours::green;
        default:
            return colours::red;
    }
}

// --- jellyfish and rope ---

void RopeHolder::onCreate() {
    frameSpeed = 0;
    frame = rt::rng(rt::RngStream::looks).irandom(0, 2);
    rt::Physics& p = rt::physics();
    const rt::DistanceOpts spring{
        .lengthMetres = kJellyLinkMetres, .frequency = kJellyFrequency, .dampingRatio = 1};
    rt::Instance* prev = this;
    // Links 1 px apart downward; link 31 and the sting both hang from link 30.
    for (int k = 0; k < kJellyLinks; ++k) {
        rt::Instance& l = rt::create(kind::Rope, x, y + k);
        p.distance(prev->body, l.body, spring);
        l.as<Rope>().parent = prev;
        if (k < kJellyLinks - 1) prev = &l;
    }
    rt::Instance& sting = rt::create(kind::rope_end, x, y + kJellyLinks - 1);
    p.distance(prev->body, sting.body, spring);
}

void Rope::onCreate() {
    rt::Instance* h = nearest(*this, kind::Rope_Holder);
    holder = h;
    kolor = h ? h->frame : 0;
}

void Rope::onDraw() {
    if (rt::Instance* p = parent.get())
        rt::draw().line(x, y, p->x, p->y, 3, ropeColour(static_cast<int>(kolor)), 1);
    rt::draw().self(*this);
}

// --- sting ---

void JellySting::onStep() {
    const CreatureRow& row = *creatureRow(kind::rope_end);
    soft = nearest(*this, kind::solid_square);
    brick = nearest(*this, kind::brick);
    mover = nearest(*this, kind::mobile_parent);
    visible = catch_ == 0;
    // A sting switched off (by a leech's rope) hangs still: an impulse on it does nothing.
    hunt(*this, row, gateOpen(row.huntGate, 1, catch_));
    if (catch_ == 1 && far(*this, mover) && far(*this, soft) && far(*this, brick)) {
        // The spring may have gone with the piece already; ending it again does nothing.
        rt::physics().destroyJoint(link);
        link = {};
        catch_ = 0;
    }
}

void JellySting::holdBody(rt::Instance&) {
    hold(mover);
}
void JellySting::holdBrick(rt::Instance&) {
    hold(brick);
}
void JellySting::holdSoft(rt::Instance&) {
    hold(soft);
}

void JellySting::hold(const rt::InstanceRef& piece) {
    if (catch_ != 0) return;
    rt::Instance* p = piece.get();
    if (!p) return;
    link = rt::physics().distance(p->body, body,
                                  {.lengthPx = 0, .frequency = kStingFrequency, .dampingRatio = 1});
    catch_ = 1;
    sfx("snd_medusa_catch");
}

// --- registration ---

void registerJellyfish(rt::Registry& r) {
    r.kind<RopeHolder>(kind::Rope_Holder);
    r.kind<Rope>(kind::Rope).field("kolor", &Rope::kolor);
    r.kind<JellySting>(kind::rope_end)
        .touch(kind::brick, &JellySting::holdBrick)
        .touch(kind::solid_square, &JellySting::holdSoft)
        .touch(kind::mobile_parent, &JellySting::holdBody)
        .field("catch", &JellySting::catch_);
}

}  // namespace game

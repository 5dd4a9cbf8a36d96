/*
 * Links instances to the running game: references, timers, paths, masks and physics bodies. Calls
 * that may come without a game check Game::current(), and the others go through game() directly.
 * Position and angle live in the instance, and Body copies changes to physics while keeping the
 * sync fields in step. Mask tests work from the instance's placement and not from its body.
 */
#include "platform/runtime/instance.hpp"

#include "platform/physics/mask.hpp"
#include "platform/runtime/game.hpp"

namespace rt {

InstanceRef::InstanceRef(const Instance* inst) : id_(inst ? inst->id : InstanceId{}) {}

// Looks the instance up by id on every call, so no pointer is kept between calls. Gives null when
// no game is running.
Instance* InstanceRef::get() const {
    Game* g = Game::current();
    return g ? g->world().get(id_) : nullptr;
}

// Zero and negative counts are both stored as -1. The frame of arming is noted too, or -1 without
// a game.
TimerSlot& TimerSlot::operator=(int n) {
    Game* g = Game::current();
    value_ = n <= 0 ? -1 : n;  // 0 switches off silently
    armedFrame_ = g ? g->frame() : -1;
    return *this;
}

bool Instance::is(std::string_view kindOrFamily) const {
    Game* g = Game::current();
    KindId k = g ? g->kinds().find(kindOrFamily) : kNoKind;
    // The kind id is the bit index into ancestors, so an unknown name must be ruled out before the
    // test.
    return k != kNoKind && kind->ancestors.test(static_cast<size_t>(k));
}

// Replaces any path being followed and starts at distance 0. Without a usable path the instance
// stays where it is and active remains false.
void Instance::startPath(const std::string& name, double speed, EndAction, bool absolute) {
    path = PathFollow{};
    path.name = name;
    path.speed = speed;
    path.absolute = absolute;
    const Path* p = game().path(name);
    if (!p || p->empty()) {
        game().log("path '" + name + "' is not in assets/paths.json; " + kind->name + " stays put");
        return;
    }
    path.active = true;
    // For a relative path the offset keeps the instance where it stands: at (50, 20) with a first
    // point of (10, 10) it is (40, 10), which followPath adds to each point.
    path.offset = absolute ? Vec2{} : Vec2{x, y} - p->front();
    if (absolute) {
        x = p->front().x;
        y = p->front().y;
    }
}

void Instance::destroy() {
    game().world().destroy(*this);
}

void Instance::onDraw() {
    game().draw().self(*this);
}

static const MaskShape& defaultMask() {
    static const MaskShape m;  // 32 x 32 around the origin, like the fallback picture
    return m;
}

// The kind's own mask wins, then the sprite's, then the default one, so the result is never null.
// A mask may still have type None, which the tests below treat as touching nothing.
const MaskShape* Instance::mask() const {
    if (kind->data.hasMask) return &kind->data.mask;
    Game* g = Game::current();
    if (g && sprite != kNoSprite) return &g->sprites().get(sprite).mask;
    return &defaultMask();
}

// Stores the sprite, scale and angle that the bounds were worked out for. keptPoint_ is true when
// the mask gives no bounds.
void Instance::refreshBox() const {
    const MaskShape* m = mask();
    keptSprite_ = sprite;
    keptXscale_ = xscale, keptYscale_ = yscale, keptAngle_ = angle;
    keptPoint_ =
        !m || m->type == MaskShape::Type::None || !maskCache_.localBounds(*m, placement(), keptLocal_);
}

bool Instance::maskHolds(Vec2 p) const {
    const MaskShape* m = mask();
    return m && m->type != MaskShape::Type::None && maskCache_.contains(*m, placement(), p);
}

// Tests this instance as if it stood at the given placement, so a move can be tried without
// changing x or y. The other instance is taken where it is.
bool Instance::maskMeets(const Placement& at, const Instance& other) const {
    const MaskShape* ma = mask();
    const MaskShape* mb = other.mask();
    if (!ma || !mb || ma->type == MaskShape::Type::None || mb->type == MaskShape::Type::None) return false;
    // The instance's own box fits only if the placement matches exactly; otherwise the bounds are
    // worked out for the new one.
    bool here =
        at.pos.x == x && at.pos.y == y && at.xscale == xscale && at.yscale == yscale && at.angleDeg == angle;
    Box ba = here ? bbox() : maskCache_.bounds(*ma, at), bb = other.bbox();
    // Cheap box test before the exact one. Boxes that just touch, such as one ending at 64 and the
    // other starting at 64, still go on to the exact test.
    if (ba.r < bb.l || bb.r < ba.l || ba.b < bb.t || bb.b < ba.t) return false;
    return MaskCache::overlap(maskCache_, *ma, at, other.maskCache_, *mb, other.placement());
}

// The instance's own picture: drawn by name when it has none, so the labelled fallback shows.
void Draw::self(const InstanceCore& inst) {
    if (inst.sprite != kNoSprite)
        sprite(inst.sprite, inst.frame, inst.x, inst.y, inst.xscale, inst.yscale, inst.angle, inst.blend,
               inst.alpha);
    else
        sprite(inst.kind->name, inst.frame, inst.x, inst.y, inst.xscale, inst.yscale, inst.angle, inst.blend,
               inst.alpha);
}

// Keeps a reference to the instance, which must outlive this object. The handle is read from the
// instance at each call, so it stays right after a room change gives the instance a new body.
Body::Body(Instance& inst) : inst_(inst) {}
static Physics& P() {
    return game().physics();
}
bool Body::exists() const {
    return P().alive(inst_.body);
}
Vec2 Body::velocity() const {
    return P().velocity(inst_.body);
}
double Body::speed() const {
    return P().speed(inst_.body);
}
void Body::setVelocity(Vec2 v) {
    P().setVelocity(inst_.body, v);
}
double Body::angularVelocity() const {
    return P().angularVelocity(inst_.body);
}
void Body::setAngularVelocity(double v) {
    P().setAngularVelocity(inst_.body, v);
}
// Body rotation is clockwise and has the opposite sign to the instance's angle, so without a body
// the negated angle gives the same measure.
double Body::rotation() const {
    return inst_.body ? P().rotation(inst_.body) : -inst_.angle;
}
// The angle is set even without a body: 90 clockwise becomes angle -90. With a body, the transform
// also puts it at the instance's present x and y.
void Body::setRotation(double degCw) {
    inst_.angle = -degCw;
    if (inst_.body) {
        P().setTransform(inst_.body, {inst_.x, inst_.y}, degCw);
        inst_.syncAngle = inst_.angle;
    }
}
void Body::setPosition(Vec2 px) {
    inst_.x = px.x;
    inst_.y = px.y;
    if (inst_.body) {
        P().setTransform(inst_.body, px, -inst_.angle);
        // The sync fields take the position just given to the body, so this move is already
        // accounted for on both sides.
        inst_.syncX = px.x;
        inst_.syncY = px.y;
    }
}
void Body::impulseAt(Vec2 p, Vec2 v) {
    P().impulseAt(inst_.body, p, v);
}
void Body::localImpulse(Vec2 v) {
    P().localImpulse(inst_.body, v);
}
void Body::forceAt(Vec2 p, Vec2 f) {
    P().forceAt(inst_.body, p, f);
}
void Body::angularImpulse(double v) {
    P().angularImpulse(inst_.body, v);
}
// Stores the wish in the instance and leaves it to the world to apply it to the body. active()
// returns this stored flag without asking physics.
void Body::setActive(bool on) {
    inst_.bodyActive = on;
    game().world().syncBodyEnabled(inst_);
}
bool Body::active() const {
    return inst_.bodyActive;
}
void Body::setFixedRotation(bool on) {
    P().setFixedRotation(inst_.body, on);
}
void Body::setBullet(bool on) {
    P().setBullet(inst_.body, on);
}
double Body::mass() const {
    return P().mass(inst_.body);
}
// Do not keep the handle across a room change, since enterRoom gives persistent instances a new
// body.
BodyH Body::handle() const {
    return inst_.body;
}

}  // namespace rt

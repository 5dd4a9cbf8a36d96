/*
 * Runs one Box2D world for a room behind index-and-generation handles, converting between pixels
 * and metres at every crossing. createBody() fills a slot in Impl, and the slot number stored on
 * the b2Body leads back from a fixture to its owner and kind during filtering and contact
 * reporting. step() advances the world one frame, then turns the contacts that began or still
 * touch into sorted owner pairs. The world exists from the constructor on, since that calls
 * reset(), so methods use it without a null check. Input that is not finite is replaced, refused
 * or ignored before Box2D sees it.
 */
#include "platform/physics/physics.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>

#include "platform/physics/outline.hpp"
#include "platform/physics/physics_impl.hpp"
#include "platform/physics/ropes.hpp"
#include "platform/util/geom.hpp"

namespace rt {

void physicsWarning(const std::string& what) {
    std::cerr << "physics: " << what << '\n';
}

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
// Narrows to float without changing units, so it suits gravity, impulses and forces; positions go
// through Impl's metres() instead.
b2Vec2 asB2(Vec2 v) {
    return b2Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

b2BodyType b2TypeOf(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Box2D asserts on these, so a bad value from kind data becomes a plain one, said once per body.
double checked(double v, double fallback, const char* name, uint64_t owner) {
    // NaN and infinity fail isfinite(), and -0.5 fails the comparison, so all of them take the
    // fallback.
    if (std::isfinite(v) && v >= 0) return v;
    physicsWarning("body of instance " + std::to_string(owner) + ": " + name + " " + std::to_string(v) +
                   " is not a number of 0 or more; using " + std::to_string(fallback));
    return fallback;
}

// Returns a corrected copy that createBody() keeps in the slot, so rebuildFixtures() can use it
// later without checking or warning again. The fallback for density is 0, not the struct's default
// of 1.
BodyDef checkedDef(const BodyDef& def, uint64_t owner) {
    BodyDef d = def;
    d.density = checked(def.density, 0, "density", owner);
    d.friction = checked(def.friction, 0.2, "friction", owner);
    d.restitution = checked(def.restitution, 0, "restitution", owner);
    d.linearDamping = checked(def.linearDamping, 0, "linearDamping", owner);
    d.angularDamping = checked(def.angularDamping, 0, "angularDamping", owner);
    // addFixtures() narrows the group to 16 bits. Without this check 40000 would wrap to -25536
    // and turn "always collide" into "never collide".
    if (def.group < SHRT_MIN || def.group > SHRT_MAX) {
        physicsWarning("body of instance " + std::to_string(owner) + ": group " + std::to_string(def.group) +
                       " is outside -32768 to 32767; using 0");
        d.group = 0;
    }
    return d;
}

void addFixtures(b2Body* body, const std::vector<OutlinePiece>& pieces, const BodyDef& def, int kind) {
    for (const auto& piece : pieces) {
        b2FixtureDef fd;
        // CreateFixture() clones the shape, so the pointer into `pieces` need only last for the
        // call and the caller may drop the vector afterwards.
        fd.shape = &piece.get();
        fd.density = static_cast<float>(def.density);
        fd.friction = static_cast<float>(def.friction);
        fd.restitution = static_cast<float>(def.restitution);
        fd.isSensor = def.sensor;
        fd.filter.groupIndex = static_cast<int16>(def.group);
        // The kind sits on each fixture as well as in the body's slot, because ShouldCollide()
        // asks the fixtures for it; refilter() has to change both.
        fd.userData.pointer = tagOf(kind);
        body->CreateFixture(&fd);
    }
}

}  // namespace

// --- the filter and the contacts ---

bool Physics::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    // A shared non-zero group settles the matter before masks and kinds: 3 with 3 collides, -3
    // with -3 does not. Groups 3 and 4, or 0 and 0, fall through to the mask bits, which must
    // agree in both directions.
    if (fa.groupIndex == fb.groupIndex && fa.groupIndex != 0) return fa.groupIndex > 0;
    if ((fa.maskBits & fb.categoryBits) == 0 || (fb.maskBits & fa.categoryBits) == 0) return false;
    // Whatever other layers put into the world directly has no kind to ask about.
    if (!slotOf(a->GetBody()) || !slotOf(b->GetBody())) return true;
    return matrix && matrix(kindOf(a), kindOf(b));
}

// A contact may begin and end within one step (a fast body, a short graze); it still counts as a
// touch for that frame.
void Physics::Impl::BeginContact(b2Contact* c) {
    // Only the fixture pointers are noted, as the world is locked during the callback. step()
    // resolves them right after the Box2D step and empties the list, so no pointer is kept into
    // the next frame.
    begun.emplace_back(c->GetFixtureA(), c->GetFixtureB());
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {
    reset();
}
Physics::~Physics() = default;

void Physics::reset(Vec2 gravityMs2, double metresPerPixel, double roomSpeed) {
    Impl& m = *impl_;
    // Ropes are cleared while the old world still exists; the slots follow once it is gone.
    if (ropes_) ropes_->clear();
    m.world.reset();
    for (uint32_t i = 0; i < m.bodies.size(); ++i) {
        // Deleting a b2World announces nothing per body or joint, so the slots are emptied by hand
        // here. Slots already empty are skipped: their index is on the free list, and a second
        // entry would hand one slot to two bodies.
        if (!m.bodies[i].body) continue;
        m.bodies[i].body = nullptr;
        Impl::retire(m.bodies[i].gen);
        m.freeBodies.push_back(i);
    }
    for (uint32_t i = 0; i < m.joints.size(); ++i) {
        if (!m.joints[i].joint) continue;
        m.joints[i].joint = nullptr;
        Impl::retire(m.joints[i].gen);
        m.freeJoints.push_back(i);
    }
    // Written as a negated test so that NaN is caught along with zero and negative values.
    if (!(std::isfinite(metresPerPixel) && metresPerPixel > 0)) {
        physicsWarning("metres per pixel " + std::to_string(metresPerPixel) + " is not above 0; using 0.1");
        metresPerPixel = 0.1;
    }
    if (!(std::isfinite(roomSpeed) && roomSpeed > 0)) {
        physicsWarning("room speed " + std::to_string(roomSpeed) + " is not above 0; using 60");
        roomSpeed = 60;
    }
    if (!finite(gravityMs2)) {
        physicsWarning("gravity is not a number; using (0, 10)");
        gravityMs2 = {0, 10};
    }
    m.mpp = metresPerPixel;
    m.speed = roomSpeed;
    m.paused = false;
    m.pairs.clear();
    m.begun.clear();
    m.world = std::make_unique<b2World>(asB2(gravityMs2));
    // A new world knows no callbacks, so Impl is registered again each time. The collision matrix
    // lives in Impl, not in the world, and so survives the reset.
    m.world->SetContactFilter(&m);
    m.world->SetContactListener(&m);
    m.world->SetDestructionListener(&m);
}

void Physics::setGravity(Vec2 ms2) {
    if (!finite(ms2)) return;
    b2World& w = *impl_->world;
    const b2Vec2 g = asB2(ms2);
    // Compared after narrowing to float, as Box2D stores it. Without this return, setting the same
    // gravity every frame would wake every dynamic body and none could stay asleep.
    if (g == w.GetGravity()) return;
    w.SetGravity(g);
    // Box2D leaves sleeping bodies where they lie: a new gravity must reach the resting ones too.
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}
Vec2 Physics::gravity() const {
    b2Vec2 g = impl_->world->GetGravity();
    return {g.x, g.y};
}
void Physics::setPaused(bool on) {
    impl_->paused = on;
}
bool Physics::paused() const {
    return impl_->paused;
}
double Physics::metresPerPixel() const {
    return impl_->mpp;
}
double Physics::roomSpeed() const {
    return impl_->speed;
}
void Physics::setRoomSpeed(double fps) {
    if (std::isfinite(fps) && fps > 0) {
        impl_->speed = fps;
    } else {
        physicsWarning("room speed " + std::to_string(fps) + " is not above 0; kept at " +
                       std::to_string(impl_->speed));
    }
}

void Physics::step() {
    Impl& m = *impl_;
    // Cleared before the pause check, so a paused frame reports no pairs instead of repeating the
    // last ones.
    m.pairs.clear();
    if (m.paused) return;
    m.begun.clear();
    // The step lasts one frame, 1/60 s at a room speed of 60, with 8 velocity and 3 position
    // iterations.
    m.world->Step(static_cast<float>(1.0 / m.speed), 8, 3);

    auto consider = [&](b2Fixture* fa, b2Fixture* fb) {
        // A body without a slot has no owner to report, so its contacts are dropped here even
        // though they still collide.
        const Impl::BodySlot* sa = m.slotOf(fa->GetBody());
        const Impl::BodySlot* sb = m.slotOf(fb->GetBody());
        if (!sa || !sb || !sa->body->IsEnabled() || !sb->body->IsEnabled()) return;
        // Pieces of one owner touching each other are no pair. The filter is asked again so that
        // the pair is judged by the present groups and kinds.
        if (sa->owner == sb->owner || !m.ShouldCollide(fa, fb)) return;
        // Smaller id first: owners 9 and 4 give (4, 9) whichever fixture came first, which lets
        // duplicates compare equal below.
        m.pairs.emplace_back(std::min(sa->owner, sb->owner), std::max(sa->owner, sb->owner));
    };
    for (auto [fa, fb] : m.begun) consider(fa, fb);
    m.begun.clear();
    // Catches contacts that began in earlier frames and still hold, including those between
    // sleeping bodies.
    for (b2Contact* c = m.world->GetContactList(); c; c = c->GetNext()) {
        if (c->IsTouching()) consider(c->GetFixtureA(), c->GetFixtureB());
    }
    // Bodies made of several pieces can add the same pair many times; unique() removes only
    // neighbours, so the sort must come first.
    std::sort(m.pairs.begin(), m.pairs.end());
    m.pairs.erase(std::unique(m.pairs.begin(), m.pairs.end()), m.pairs.end());
}

const std::vector<std::pair<uint64_t, uint64_t>>& Physics::contactPairs() const {
    return impl_->pairs;
}

void Physics::setCollisionMatrix(std::function<bool(int, int)> collides) {
    impl_->matrix = std::move(collides);
    // Contacts already made or refused were judged by the old matrix.
    for (b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext()) {
        // Refilter() marks existing contacts for another look and touches the fixture's proxies. A
        // pair refused earlier has no contact to mark, so a search for new pairs has to follow.
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
    impl_->findNewContacts();
}

// --- bodies ---

BodyH Physics::createBody(const BodyDef& def, uint64_t owner, int kind, const MaskShape& mask,
                          const Placement& at) {
    Impl& m = *impl_;
    const MaskShape& outline = def.shape ? *def.shape : mask;
    // Built before a slot is taken, so a request without an outline returns an empty handle and
    // uses up nothing. Passing false keeps Box2D's polygon skin, unlike the exact pieces used for
    // masks.
    auto pieces = outlinePieces(outline, at.xscale, at.yscale, m.mpp, false);
    if (pieces.empty()) {
        if (outline.type != MaskShape::Type::None) {
            physicsWarning("body of instance " + std::to_string(owner) +
                           ": its polygon outline has no points; "
                           "no body");
        }
        return {};
    }
    uint32_t index;
    if (!m.freeBodies.empty()) {
        index = m.freeBodies.back();
        m.freeBodies.pop_back();
    } else {
        index = static_cast<uint32_t>(m.bodies.size());
        m.bodies.emplace_back();
    }
    // Taken only after the vector may have grown, since emplace_back() can move the slots and
    // leave an earlier reference dangling.
    Impl::BodySlot& s = m.bodies[index];
    s.def = checkedDef(def, owner);
    s.owner = owner;
    s.kind = kind;

    b2BodyDef bd;
    bd.type = b2TypeOf(def.type);
    bd.position = m.metres(finite(at.pos) ? at.pos : Vec2{});
    // Placements turn counterclockwise and bodies clockwise on screen, hence the minus: a
    // placement of 90 degrees reads back from rotation() as -90.
    bd.angle = static_cast<float>(std::isfinite(at.angleDeg) ? -degToRad(at.angleDeg) : 0.0);
    bd.linearDamping = static_cast<float>(s.def.linearDamping);
    bd.angularDamping = static_cast<float>(s.def.angularDamping);
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.awake = def.awake;
    // Offset by one because 0 is Box2D's default user data and has to mean "no slot"; slot 0 is
    // stored as 1.
    bd.userData.pointer = index + 1;
    s.body = m.world->CreateBody(&bd);
    addFixtures(s.body, pieces, s.def, kind);
    return {index, s.gen};
}

void Physics::destroyBody(BodyH h) {
    Impl& m = *impl_;
    b2Body* b = m.body(h);
    if (!b) return;
    // The joints are collected first, because destroying a gear can change the list being walked.
    // Gears go before the joints they couple, as Box2D requires, and DestroyBody() then takes the
    // other joints.
    std::vector<b2Joint*> dying;
    for (b2JointEdge* e = b->GetJointList(); e; e = e->next) dying.push_back(e->joint);
    m.destroyGearsOf(dying);
    m.world->DestroyBody(b);  // the remaining joints say goodbye on the way
    m.bodies[h.index].body = nullptr;
    // Retiring the generation makes remaining copies of the handle read as dead once the index is
    // reused.
    Impl::retire(m.bodies[h.index].gen);
    m.freeBodies.push_back(h.index);
}

bool Physics::alive(BodyH h) const {
    return impl_->body(h) != nullptr;
}
uint64_t Physics::owner(BodyH h) const {
    return impl_->body(h) ? impl_->bodies[h.index].owner : 0;
}

Vec2 Physics::position(BodyH h) const {
    b2Body* b = impl_->body(h);
    return b ? impl_->pixels(b->GetPosition()) : Vec2{};
}
double Physics::rotation(BodyH h) const {
    b2Body* b = impl_->body(h);
    // The angle is not wrapped to one turn: after two full clockwise turns from 0 this gives 720.
    return b ? radToDeg(b->GetAngle()) : 0.0;
}
void Physics::setTransform(BodyH h, Vec2 px, double rotationDegCw) {
    b2Body* b = impl_->body(h);
    if (!b || !finite(px)) return;
    // A bad angle keeps the present one, while a bad position cancels the whole call.
    // SetTransform() does not wake a body, so that is done separately.
    float angle = std::isfinite(rotationDegCw) ? static_cast<float>(degToRad(rotationDegCw)) : b->GetAngle();
    b->SetTransform(impl_->metres(px), angle);
    b->SetAwake(true);
}
Vec2 Physics::velocity(BodyH h) const {
    b2Body* b = impl_->body(h);
    if (!b) return {};
    b2Vec2 v = b->GetLinearVelocity();
    return Vec2{v.x, v.y} / impl_->velocityScale();
}
double Physics::speed(BodyH h) const {
    return velocity(h).length();
}
void Physics::setVelocity(BodyH h, Vec2 pxPerFrame) {
    b2Body* b = impl_->body(h);
    // Pixels per frame become metres per second: 2 px per frame at 0.1 m per pixel and 60 frames
    // per second is 12 m/s.
    if (b && finite(pxPerFrame)) b->SetLinearVelocity(asB2(pxPerFrame * impl_->velocityScale()));
}
double Physics::angularVelocity(BodyH h) const {
    b2Body* b = impl_->body(h);
    return b ? b->GetAngularVelocity() : 0.0;
}
void Physics::setAngularVelocity(BodyH h, double radPerSec) {
    b2Body* b = impl_->body(h);
    if (b && std::isfinite(radPerSec)) b->SetAngularVelocity(static_cast<float>(radPerSec));
}
// A switched-off body takes no impulse or force: Box2D would store it in the body's velocity and
// let it go when the body is switched on again. The log still records what was given.
void Physics::impulseAt(BodyH h, Vec2 pointPx, Vec2 impulse) {
    b2Body* b = impl_->body(h);
    if (b && finite(pointPx) && finite(impulse)) {
        if (b->IsEnabled()) b->ApplyLinearImpulse(asB2(impulse), impl_->metres(pointPx), true);
        if (logImpulses_) impulses_.push_back({clock_ ? clock_() : 0, owner(h), pointPx, impulse, false});
    }
}
void Physics::localImpulse(BodyH h, Vec2 local) {
    b2Body* b = impl_->body(h);
    if (b && finite(local)) {
        // Turns the vector from the body's axes to the world's: on a body rotated 90 degrees
        // clockwise, (1, 0) becomes (0, 1), which is down on screen. Applied at the centre of
        // mass, it adds no spin.
        b2Vec2 v = b->GetWorldVector(asB2(local));
        if (b->IsEnabled()) b->ApplyLinearImpulse(v, b->GetWorldCenter(), true);
        if (logImpulses_)
            impulses_.push_back(
                {clock_ ? clock_() : 0, owner(h), toPixels(b->GetWorldCenter()), {v.x, v.y}, true});
    }
}
void Physics::forceAt(BodyH h, Vec2 pointPx, Vec2 force) {
    b2Body* b = impl_->body(h);
    // Box2D sums forces until its next step and then clears them, so a lasting push must be given
    // again every frame.
    if (b && b->IsEnabled() && finite(pointPx) && finite(force))
        b->ApplyForce(asB2(force), impl_->metres(pointPx), true);
}
void Physics::angularImpulse(BodyH h, double impulse) {
    b2Body* b = impl_->body(h);
    if (b && b->IsEnabled() && std::isfinite(impulse))
        b->ApplyAngularImpulse(static_cast<float>(impulse), true);
}
void Physics::setEnabled(BodyH h, bool on) {
    if (b2Body* b = impl_->body(h)) b->SetEnabled(on);
}
bool Physics::enabled(BodyH h) const {
    b2Body* b = impl_->body(h);
    return b && b->IsEnabled();
}
void Physics::setFixedRotation(BodyH h, bool on) {
    if (b2Body* b = impl_->body(h)) b->SetFixedRotation(on);
}
void Physics::setBullet(BodyH h, bool on) {
    if (b2Body* b = impl_->body(h)) b->SetBullet(on);
}
void Physics::setType(BodyH h, BodyType type) {
    // The def in the slot keeps its old type. That does no harm to rebuildFixtures(), which reads
    // only the shape and the fixture values from it.
    if (b2Body* b = impl_->body(h)) b->SetType(b2TypeOf(type));
}
double Physics::mass(BodyH h) const {
    b2Body* b = impl_->body(h);
    // Static and kinematic bodies have a mass of 0 in Box2D, the same value a dead handle gives.
    return b ? b->GetMass() : 0.0;
}

void Physics::rebuildFixtures(BodyH h, const MaskShape& mask, double xscale, double yscale) {
    Impl& m = *impl_;
    b2Body* b = m.body(h);
    if (!b) return;
    const Impl::BodySlot& s = m.bodies[h.index];
    const MaskShape& outline = s.def.shape ? *s.def.shape : mask;
    auto pieces = outlinePieces(outline, xscale, yscale, m.mpp, false);
    if (pieces.empty()) return;  // nothing to stand on: keep the old outline
    while (b2Fixture* f = b->GetFixtureList()) b->DestroyFixture(f);
    addFixtures(b, pieces, s.def, s.kind);
    // A sleeping body would otherwise rest on as if its outline had not changed.
    b->SetAwake(true);
}

void Physics::refilter(BodyH h, int newKind) {
    Impl& m = *impl_;
    b2Body* b = m.body(h);
    if (!b) return;
    // The slot's copy is what rebuildFixtures() tags new fixtures with, so leaving it stale would
    // bring the old kind back at the next change of scale.
    m.bodies[h.index].kind = newKind;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        f->GetUserData().pointer = tagOf(newKind);
        f->Refilter();
    }
    m.findNewContacts();
}

// --- for the layers above ---

b2World* Physics::world() {
    // The pointer holds only until the next reset(), which replaces the world.
    return impl_->world.get();
}
b2Body* Physics::rawBody(BodyH h) const {
    return impl_->body(h);
}
b2Vec2 Physics::toMetres(Vec2 px) const {
    return impl_->metres(px);
}
Vec2 Physics::toPixels(const b2Vec2& metres) const {
    return impl_->pixels(metres);
}

}  // namespace rt

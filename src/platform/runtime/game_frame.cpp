/*
 * Runs one frame: step makes this game current, takes in input and messages, calls the phases in a
 * fixed order and then gives the pointer back. A handler may create, remove or freeze instances,
 * so handlers are called from lists copied beforehand, with a fresh check that the instance is
 * still live. Those lists hold plain pointers, and the sweep of removed instances waits until the
 * phases are done. Positions settle in motion and physics before touches, view and drawing use
 * them.
 */
#include <algorithm>
#include <cmath>

#include "platform/runtime/game.hpp"

namespace rt {

// The list keeps the world's order and holds only instances whose kind has the handler. An
// instance created while the list is being worked through waits for the next snapshot. Inactive
// instances get in only for RoomEnd, and only if they ask for it.
std::vector<Instance*> Game::snapshot(Handler h) const {
    std::vector<Instance*> out;
    size_t bit = static_cast<size_t>(h);
    for (Instance* i : world_.instances())
        if (!i->removed && (i->active || (h == Handler::RoomEnd && i->roomEndWhileInactive)) &&
            i->kind->handlers.test(bit))
            out.push_back(i);
    return out;
}

// Every mask is tested before the first handler runs, so a handler that moves an instance does not
// change who was hit.
std::vector<Instance*> Game::hits(Handler h, Vec2 p) const {
    std::vector<Instance*> out;
    for (Instance* i : snapshot(h))
        if (i->maskHolds(p)) out.push_back(i);
    // Front to back: smaller depth first, then the newest.
    std::stable_sort(out.begin(), out.end(), [](const Instance* a, const Instance* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->order > b->order;
    });
    return out;
}

static bool live(const Instance* i) {
    return !i->removed && i->active;
}

void Game::phaseTimers() {
    std::vector<Instance*> snap;
    for (Instance* i : world_.instances())
        if (live(i)) snap.push_back(i);
    for (Instance* i : snap) {
        for (int t = 0; t < 4; ++t) {
            // An instance's own timer handler may remove or freeze it, which stops its remaining
            // timers.
            if (!live(i)) break;
            TimerSlot& ts = i->timer[static_cast<size_t>(t)];
            // A timer armed in frame 10 is first counted in frame 11, whether it was armed before
            // or after this phase.
            if (ts <= 0 || ts.armedFrame() == frame_) continue;
            ts.countDown();
            if (ts != 0) continue;
            // The slot is switched off before the handler runs, so a handler can arm the same
            // timer again without the new value being wiped.
            ts.off();
            World::HandlerCall call(world_, i);
            switch (t) {
                case 0:
                    i->onTimer0();
                    break;
                case 1:
                    i->onTimer1();
                    break;
                case 2:
                    i->onTimer2();
                    break;
                default:
                    i->onTimer3();
                    break;
            }
        }
    }
}

void Game::phaseInput() {
    Input& in = input_;
    auto run = [this](const std::vector<Instance*>& list, void (Instance::*fn)()) {
        for (Instance* i : list)
            if (live(i)) {
                World::HandlerCall call(world_, i);
                (i->*fn)();
            }
    };
    if (in.pressed()) {
        run(hits(Handler::Press, in.touch()), &Instance::onPress);
        // This list is built only after the onPress handlers have run, so it reflects what they
        // removed or froze.
        run(snapshot(Handler::GlobalPress), &Instance::onGlobalPress);
    }
    if (in.held()) run(hits(Handler::Hold, in.touch()), &Instance::onHold);
    if (in.doubleTapped()) run(hits(Handler::DoubleTap, in.touch()), &Instance::onDoubleTap);
    if (in.released()) {
        run(hits(Handler::Release, in.touch()), &Instance::onRelease);
        run(snapshot(Handler::GlobalRelease), &Instance::onGlobalRelease);
    }
    if (in.backPressed()) run(snapshot(Handler::BackPress), &Instance::onBackPress);
    if (in.backHeld()) run(snapshot(Handler::BackHold), &Instance::onBackHold);
    if (in.backReleased()) run(snapshot(Handler::BackRelease), &Instance::onBackRelease);
}
void Game::phaseMotion() {
    std::vector<Instance*> snap;
    for (Instance* i : world_.instances())
        if (live(i)) snap.push_back(i);
    for (Instance* i : snap) {
        if (!live(i)) continue;
        followPath(*i);
        // At least 1, so that fmod never divides by zero.
        int frames = i->sprite != kNoSprite ? std::max(1, sprites_.get(i->sprite).frames) : 1;
        i->frame += i->frameSpeed;
        bool wrapped = false;
        if (i->frame >= frames) {
            // With 4 frames, 3.75 plus a speed of 0.5 gives 4.25, which wraps to 0.25.
            i->frame = std::fmod(i->frame, frames);
            wrapped = true;
        } else if (i->frame < 0) {
            // Going backwards, -0.25 of 4 frames becomes 3.75. Exactly -4 would give 4, one past
            // the last picture, so the next line turns that into 0.
            i->frame = std::fmod(i->frame, frames) + frames;
            if (i->frame >= frames) i->frame = 0;
            wrapped = true;
        }
        // The handler runs once in a frame however many turns were passed. A single picture at
        // speed 1 wraps every frame.
        if (wrapped && i->kind->handlers.test(static_cast<size_t>(Handler::AnimationEnd))) {
            World::HandlerCall call(world_, i);
            i->onAnimationEnd();
        }
    }
}

// Carries changes made by game code into the bodies, steps the world and the fluid, and copies the
// results back. The sync fields hold what was last agreed with the body, so a difference means
// that game code changed the instance. While paused nothing is carried over, and the differences
// wait for the first step after the pause.
void Game::phasePhysics() {
    if (physics_.paused()) return;
    for (Instance* i : world_.instances()) {
        if (!live(i) || !i->body) continue;
        if (i->xscale != i->syncXscale || i->yscale != i->syncYscale) {
            if (const MaskShape* m = i->mask()) {
                const BodyDef& bd = i->kind->data.body;
                // A shape given in the kind's body data takes precedence over the mask.
                physics_.rebuildFixtures(i->body, bd.shape ? *bd.shape : *m, i->xscale, i->yscale);
            }
            i->syncXscale = i->xscale;
            i->syncYscale = i->yscale;
        }
        // Only changed bodies are placed anew; the rest keep the solver's own position. The angle
        // changes sign because physics turns the other way from picture angles.
        if (i->x != i->syncX || i->y != i->syncY || i->angle != i->syncAngle)
            physics_.setTransform(i->body, {i->x, i->y}, -i->angle);
    }
    physics_.step();
    fluid_->step();
    for (Instance* i : world_.instances()) {
        // A disabled body still receives changes above but is not read back, so its instance stays
        // where game code put it.
        if (!live(i) || !i->body || !physics_.enabled(i->body)) continue;
        Vec2 p = physics_.position(i->body);
        double angle = -physics_.rotation(i->body);
        if (p.x != i->x || p.y != i->y || angle != i->angle) world_.moved(*i);
        i->x = i->syncX = p.x;
        i->y = i->syncY = p.y;
        i->angle = i->syncAngle = angle;
    }
}

// Runs a's touch table against b, then b's against a.
void Game::dispatchTouch(Instance& a, Instance& b) {
    Instance* pair[2] = {&a, &b};
    for (int s = 0; s < 2; ++s) {
        Instance& self = *pair[s];
        Instance& other = *pair[1 - s];
        if (!live(&self)) continue;
        for (const TouchEntry& e : self.kind->effectiveTouches) {
            // Testing the ancestors lets an entry for a parent kind match its descendants too.
            if (!e.fn || e.other == kNoKind || !other.kind->ancestors.test(static_cast<size_t>(e.other)))
                continue;
            World::HandlerCall call(world_, &self, &other);
            e.fn(self, other);
            // A handler that removes or freezes its own instance ends that instance's remaining
            // entries.
            if (!live(&self)) break;
        }
    }
}

void Game::phaseTouch() {
    std::vector<std::pair<Instance*, Instance*>> pairs;
    auto add = [&](Instance* a, Instance* b) {
        // The older instance goes first, so a pair found from either side is the same entry and
        // unique can drop the repeat.
        if (a->order > b->order) std::swap(a, b);
        pairs.emplace_back(a, b);
    };
    for (const auto& [oa, ob] : physics_.contactPairs()) {
        Instance* a = world_.peek(InstanceId::unpack(oa));
        Instance* b = world_.peek(InstanceId::unpack(ob));
        // An owner that no longer resolves to an instance drops the pair, as does a contact of an
        // instance with itself.
        if (a && b && a != b) add(a, b);
    }
    // Instances without a body touch by their masks overlapping this frame, from either side's table.
    std::vector<Instance*> live_;
    for (Instance* i : world_.instances())
        if (live(i)) live_.push_back(i);
    auto overlapping = [&](Instance* x, Instance* y) {
        return kinds_.collides(x->kind->id, y->kind->id) && x->maskMeets(x->placement(), *y);
    };
    for (Instance* x : live_) {
        // Two instances with bodies are left to the contact pairs above. A mixed pair is found
        // only from its bodiless side.
        if (x->body) continue;
        for (Instance* y : live_) {
            if (y == x) continue;
            // Each pair once: a bodiless pair is taken from its older side.
            if (!y->body && y->order < x->order) continue;
            // This check comes before the costlier mask test: with no touch table on either side,
            // no handler could run.
            if (!x->kind->hasTouches() && !y->kind->hasTouches()) continue;
            if (overlapping(x, y)) add(x, y);
        }
    }
    // Sorting by creation order puts repeats side by side, as unique needs, and makes the order of
    // handlers independent of how the pairs were found.
    std::sort(pairs.begin(), pairs.end(), [](const auto& p, const auto& q) {
        if (p.first->order != q.first->order) return p.first->order < q.first->order;
        return p.second->order < q.second->order;
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    // Handlers start only once all pairs are known, so moving an instance in one of them does not
    // alter this frame's list.
    for (auto& [a, b] : pairs) dispatchTouch(*a, *b);
}

void Game::phaseView() {
    ViewState& v = world_.view0();
    Instance* t = world_.peek(v.follow.id());
    // With nothing to follow, the view stays as it is, without the clamping below.
    if (!t) return;
    Vec2 target = v.pos;
    // A border is capped at half the view; beyond that, both edges would pull at the target at
    // once.
    double bx = std::min(v.border.x, v.size.x / 2), by = std::min(v.border.y, v.size.y / 2);
    if (t->x - v.pos.x < bx) target.x = t->x - bx;
    // For a view 800 wide at 0 with a border of 200, a target at 700 is only 100 from the right
    // edge, so the view aims for 700 + 200 - 800 = 100.
    if (v.pos.x + v.size.x - t->x < bx) target.x = t->x + bx - v.size.x;
    if (t->y - v.pos.y < by) target.y = t->y - by;
    if (v.pos.y + v.size.y - t->y < by) target.y = t->y + by - v.size.y;
    auto approach = [](double from, double to, double speed) {
        // A negative speed jumps straight to the target. Otherwise the view moves at most speed px
        // a frame and lands exactly: from 0 towards 100 at speed 4 it goes to 4.
        if (speed < 0) return to;
        double d = to - from;
        return std::fabs(d) <= speed ? to : from + (d > 0 ? speed : -speed);
    };
    v.pos.x = approach(v.pos.x, target.x, v.speed.x);
    v.pos.y = approach(v.pos.y, target.y, v.speed.y);
    // In a room smaller than the view the upper limit would be negative, which std::clamp does not
    // allow, so it is raised to 0 and the view stays there.
    v.pos.x = std::clamp(v.pos.x, 0.0, std::max(0.0, room_.width - v.size.x));
    v.pos.y = std::clamp(v.pos.y, 0.0, std::max(0.0, room_.height - v.size.y));
}

void Game::phaseDraw() {
    const ViewState& vs = world_.view0();
    View view{vs.pos, vs.size, vs.port};
    Draw& d = *draw_;
    d.beginFrame(view);
    d.background(room_.bgColour, room_.bgFill, room_.bgPicture, room_.bgScale);
    struct Item {
        int depth;
        uint64_t order;
        Instance* inst;
        SystemH sys;
    };
    std::vector<Item> items;
    for (Instance* i : world_.instances())
        if (live(i) && i->visible) items.push_back({i->depth, i->order, i, {}});
    for (const auto& s : particles_->systems()) items.push_back({s.depth, s.order, nullptr, s.handle});
    // Larger depth first (behind); ties in creation order. Instances and systems share one order key.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    for (const Item& it : items) {
        if (it.inst) {
            // An earlier onDraw may have removed, frozen or hidden this instance since the list
            // was made.
            if (live(it.inst) && it.inst->visible) {
                World::HandlerCall call(world_, it.inst);
                it.inst->onDraw();
            }
        } else {
            particles_->draw(it.sys, d);
        }
    }
    // A second pass over the same order, so that these handlers draw over all instances and
    // particle systems.
    for (const Item& it : items)
        if (it.inst && live(it.inst) && it.inst->visible &&
            it.inst->kind->handlers.test(static_cast<size_t>(Handler::DrawEnd))) {
            World::HandlerCall call(world_, it.inst);
            it.inst->onDrawEnd();
        }
    d.setScreenSpace(true);
    // These run in the world's order, not by depth.
    for (Instance* i : snapshot(Handler::DrawGui))
        if (live(i) && i->visible) {
            World::HandlerCall call(world_, i);
            i->onDrawGui();
        }
    d.setScreenSpace(false);
    d.present();
}

void Game::step() {
    if (ended_) return;
    Game* prev = current();
    makeCurrent(this);
    // Counting comes first, so the first frame is 1 and all phases, timers included, see the same
    // number.
    ++frame_;
    // 0 platform
    audio_->tick(frame_);
    const ViewState& v = world_.view0();
    // The view is still the one the last frame left, since phaseView runs later, so touches are
    // read against what was last on screen.
    input_.beginFrame(frame_, v.pos, v.size, v.port);
    // The rest of the frame still runs; the request is acted on at its end.
    if (input_.quitAsked()) endGame();
    auto messages = services_->takeAsync(frame_);
    // 1 before
    for (Instance* i : world_.instances())
        if (live(i)) i->xprevious = i->x, i->yprevious = i->y;
    for (Instance* i : snapshot(Handler::BeginStep))
        if (live(i)) {
            World::HandlerCall call(world_, i);
            i->onBeginStep();
        }
    // 2 timers
    phaseTimers();
    // 3 input
    phaseInput();
    // 4 async
    // A message that finds no active receiver (the survey controller frozen behind a dialog) waits
    // for a frame in which one is active, rather than being lost.
    std::vector<StatusMessage> unheard;
    for (auto& m : messages) {
        AsyncMessage msg{m};
        bool heard = false;
        // The snapshot is taken anew for each message, so a receiver woken by one message can hear
        // the next.
        for (Instance* i : snapshot(Handler::Async))
            if (live(i)) {
                World::HandlerCall call(world_, i);
                i->onAsync(msg);
                heard = true;
            }
        if (!heard) unheard.push_back(std::move(m));
    }
    if (!unheard.empty()) services_->putBackAsync(std::move(unheard));
    // 5 step
    for (Instance* i : snapshot(Handler::Step))
        if (live(i)) {
            World::HandlerCall call(world_, i);
            i->onStep();
        }
    // 6 motion
    phaseMotion();
    // 7 physics
    phasePhysics();
    // 8 touch
    phaseTouch();
    // 9 after
    for (Instance* i : snapshot(Handler::EndStep))
        if (live(i)) {
            World::HandlerCall call(world_, i);
            i->onEndStep();
        }
    // 10 particles
    particles_->update();
    // 11 view
    phaseView();
    // 12 draw
    if (drawing_) phaseDraw();
    // 13 end
    world_.sweep();
    // The room changes after the sweep, when no phase is walking its instances, and while this
    // game is still current for code run by the change.
    applyPendingRoomChange();
    // If no game was current before the step, this one stays current.
    makeCurrent(prev ? prev : this);
}

}  // namespace rt

/*
 * Carries the game from room to room. Requests such as goTo and restart only note what is wanted;
 * applyPendingRoomChange later leaves the old room and enters the new one. Entering resets
 * physics, view and input, places the instances with their start values, and then runs the start
 * handlers. Leaving runs the end handlers while the room still stands, then clears it but keeps
 * persistent instances.
 */
#include "platform/particles/one_shot.hpp"
#include "platform/runtime/game.hpp"

namespace rt {

// Returns false for a name that is not built in and leaves out untouched, so the caller can go on
// to the kind's own fields.
static bool builtinGet(const Instance& i, const std::string& n, Value& out) {
    if (n == "x")
        out = i.x;
    else if (n == "y")
        out = i.y;
    else if (n == "xscale")
        out = i.xscale;
    else if (n == "yscale")
        out = i.yscale;
    else if (n == "angle")
        out = i.angle;
    else if (n == "frame")
        out = i.frame;
    else if (n == "frameSpeed")
        out = i.frameSpeed;
    else if (n == "alpha")
        out = i.alpha;
    else if (n == "depth")
        out = i.depth;
    else if (n == "visible")
        out = i.visible;
    else
        return false;
    return true;
}

// Each built-in field is set from the value's number: depth drops the fraction (2.9 becomes 2) and
// visible is true for anything but 0. Returns false for other names, with nothing changed.
static bool builtinSet(Instance& i, const std::string& n, const Value& v) {
    double d = v.number();
    if (n == "x")
        i.x = d;
    else if (n == "y")
        i.y = d;
    else if (n == "xscale")
        i.xscale = d;
    else if (n == "yscale")
        i.yscale = d;
    else if (n == "angle")
        i.angle = d;
    else if (n == "frame")
        i.frame = d;
    else if (n == "frameSpeed")
        i.frameSpeed = d;
    else if (n == "alpha")
        i.alpha = d;
    else if (n == "depth")
        i.depth = static_cast<int>(d);
    else if (n == "visible")
        i.visible = d != 0;
    else
        return false;
    return true;
}

// Turns one JSON start value into a Value and stores it in the instance. Built-in names are tried
// before the kind's fields, so a kind field that shares a built-in name is not reached from here.
// On failure error names the room file and the object.
bool Game::applyStartValue(Instance& inst, const PlacedInstance& pi, const std::string& name,
                           const nlohmann::json& v, std::string& error) {
    auto where = [&] { return room_.file + ": object " + std::to_string(pi.id) + " (" + pi.kind + ")"; };
    // This key sets the view's target, not a field of the instance, so it is handled before any
    // conversion.
    if (name == "@view0.follow") {
        if (v.is_null())
            world_.view0().follow = {};
        else if (v.is_string() && v.get<std::string>() == "self")
            world_.view0().follow = &inst;
        else {
            error = where() + ": '@view0.follow' takes null or \"self\"";
            return false;
        }
        return true;
    }
    Value val;
    if (v.is_boolean())
        val = v.get<bool>();
    else if (v.is_number())
        val = v.get<double>();
    else if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '=') {
            // "=kind.field": the field of the first instance of a kind placed earlier.
            auto dot = s.find('.');
            if (dot == std::string::npos) {
                error = where() + ": start value '" + name + "' = '" + s + "' needs the form =kind.field";
                return false;
            }
            // For "=door.x" the dot is at 5, so k is the 4 characters "door" and f is "x". Only
            // the first dot splits; later ones stay in the field name.
            std::string k = s.substr(1, dot - 1), f = s.substr(dot + 1);
            KindId kid = kinds_.find(k);
            Instance* src = kid == kNoKind ? nullptr : world_.first(kid);
            if (!src) {
                error =
                    where() + ": start value '" + name + "' reads '" + k + "', which is not placed before it";
                return false;
            }
            if (!builtinGet(*src, f, val)) {
                const FieldEntry* fe = src->kind->field(f);
                if (!fe) {
                    error =
                        where() + ": start value '" + name + "' reads an unknown field '" + f + "' of " + k;
                    return false;
                }
                val = fe->get(*src);
            }
        } else {
            val = s;
        }
    } else {
        // Null, arrays and objects end up here; null is accepted only for '@view0.follow' above.
        error = where() + ": start value '" + name + "' has an unusable type";
        return false;
    }
    if (builtinSet(inst, name, val)) return true;
    if (const FieldEntry* fe = inst.kind->field(name)) {
        fe->set(inst, val);
        return true;
    }
    error = where() + ": unknown field '" + name + "'";
    return false;
}

// Builds the room in a fixed order: reset the shared systems, bring persistent instances along,
// place the room's own, then run start code. On a bad kind or start value it clears the world
// again and returns false with error set, before any start handler has run.
bool Game::enterRoom(const RoomDef& def, std::string& error) {
    // Room entry hands instances out (to start values, start code and handlers) until it is done.
    World::HandlerCall entry(world_, nullptr);
    room_ = def;
    // Restart enters from this copy, while the room's name and file are read from room_.
    roomData_ = def;
    roomSpeed_ = def.speed;
    physics_.reset(def.gravity, def.mpp, def.speed);
    physics_.setPaused(false);
    particles_->clear();
    fluid_->reset();
    ViewState& v = world_.view0();
    v.pos = {def.view.l, def.view.t};
    v.size = {def.view.r - def.view.l, def.view.b - def.view.t};
    v.port = {0, 0, 1024, 768};
    v.border = def.viewBorder;
    v.speed = def.viewSpeed;
    v.follow = {};
    input_.clear();
    // Persistent instances come along and get a body in the new world.
    for (Instance* i : world_.instances()) {
        // The old handle belongs to the physics world that was reset above, so it is dropped
        // before a new body is made.
        i->body = {};
        world_.createBody(*i);
    }
    for (const PlacedInstance& pi : def.instances) {
        KindId k = kinds_.find(pi.kind);
        if (k == kNoKind || !kinds_.get(k).make) {
            error = def.file + ": object " + std::to_string(pi.id) + " has an unknown kind '" + pi.kind + "'";
            world_.clear(false);
            return false;
        }
        // Placed rotation and instance angle have opposite signs: a rotation of 30 gives angle
        // -30, and the transform below negates it again to hand physics 30.
        Instance& inst = world_.create(k, pi.x, pi.y, -pi.rotation);
        // The room can only hide an instance here; a true value leaves whatever the kind set.
        if (!pi.visible) inst.visible = false;
        for (const auto& [name, val] : pi.properties)
            if (!applyStartValue(inst, pi, name, val, error)) {
                world_.clear(false);
                return false;
            }
        // Start values may have changed x, y or angle after create placed the instance, so the
        // body is moved to match. The sync fields record the same numbers, so body and instance
        // agree from the start.
        if (inst.body) {
            physics_.setTransform(inst.body, {inst.x, inst.y}, -inst.angle);
            inst.syncX = inst.x, inst.syncY = inst.y, inst.syncAngle = inst.angle;
        }
    }
    // Done after all placements so that the followed kind can be found. A room that names one
    // overrides a target set by '@view0.follow'; an empty name keeps that target.
    if (!def.viewFollow.empty()) world_.view0().follow = world_.first(KindRef::find(def.viewFollow));
    if (firstRoom_)
        for (Instance* i : snapshot(Handler::GameStart)) i->onGameStart();
    if (auto it = roomStartCode_.find(def.name); it != roomStartCode_.end()) it->second();
    // The list is taken before the loop, so each instance is checked again in case an earlier
    // handler removed or deactivated it.
    for (Instance* i : snapshot(Handler::RoomStart))
        if (i->active && !i->removed) i->onRoomStart();
    return true;
}

// The end handlers must run before the world is cleared, as they may still use the room's
// instances. Inactive instances are skipped unless they ask for room end through
// roomEndWhileInactive.
void Game::leaveRoom() {
    World::HandlerCall leaving(world_, nullptr);
    for (Instance* i : snapshot(Handler::RoomEnd))
        if ((i->active || i->roomEndWhileInactive) && !i->removed) i->onRoomEnd();
    save_->releaseWrites();
    world_.clear(false);
    particles_->clear();
    fluid_->reset();
    // Persistent instances come along, but their particle systems went with the room.
    for (Instance* i : world_.instances()) i->slot1 = i->slot2 = EffectSlot{};
}

// Only records the wish, so the caller's instance is not cleared away under it. A later goTo or
// restart replaces an earlier one, but a pending end of the game stands.
void Game::goTo(std::string_view room) {
    if (pending_ == Pending::End) return;
    pending_ = Pending::GoTo;
    // Copied into a string because the name is used later, when the caller's text may be gone.
    pendingRoom_ = std::string(room);
}

void Game::gotoNext() {
    int i = rooms_.indexOf(room_.name);
    // A room outside the order list gives a negative index. With 3 rooms, index 2 is the last,
    // since 2 + 1 >= 3, and no change is requested.
    if (i < 0 || i + 1 >= static_cast<int>(rooms_.order().size())) {
        log("room '" + room_.name + "' has no next room in rooms/order.json");
        return;
    }
    goTo(rooms_.order()[static_cast<size_t>(i + 1)]);
}

void Game::gotoPrev() {
    int i = rooms_.indexOf(room_.name);
    // Covers both the first room (0) and a room that is not in the list (negative).
    if (i <= 0) {
        log("room '" + room_.name + "' has no previous room in rooms/order.json");
        return;
    }
    goTo(rooms_.order()[static_cast<size_t>(i - 1)]);
}

void Game::restart() {
    if (pending_ == Pending::End) return;
    pending_ = Pending::Restart;
}

// Replaces any pending change, and goTo and restart then leave it alone.
void Game::endGame() {
    pending_ = Pending::End;
}

void Game::applyPendingRoomChange() {
    Pending p = pending_;
    // Reset before any handler runs, so a change requested during room end or room start is kept
    // for the next call instead of being wiped.
    pending_ = Pending::None;
    if (p == Pending::None) return;
    if (p == Pending::End) {
        leaveRoom();
        ended_ = true;
        return;
    }
    std::string error;
    std::optional<RoomDef> next;
    if (p == Pending::Restart)
        next = roomData_;
    else
        next = rooms_.get(pendingRoom_, error);
    // The target was fetched before this, so a goTo from a room end handler does not alter it. The
    // old room is left even when the fetch failed.
    leaveRoom();
    if (next && enterRoom(*next, error)) return;
    // A room that fails to load shows its message and leads back to the main menu.
    log(error);
    // If the menu itself could not be entered, trying it again would not help, so the game ends.
    if (next && next->name == "menu") {
        ended_ = true;
        return;
    }
    auto menu = rooms_.get("menu", error);
    world_.clear(false);
    if (!menu || !enterRoom(*menu, error)) {
        log(error);
        ended_ = true;
    }
}

}  // namespace rt

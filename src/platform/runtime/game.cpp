#include "platform/runtime/game.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/audio/sound_bank.hpp"
#include "platform/particles/one_shot.hpp"
#include "platform/physics/mask.hpp"
#include "platform/util/files.hpp"
#include "platform/util/geom.hpp"

namespace rt {

namespace {
Game* g_current = nullptr;
}  // namespace

Game* Game::current() { return g_current; }

Game& game() {
    if (!g_current) throw std::logic_error("no current game");
    return *g_current;
}

void sendUser(Instance& inst, int n) {
    if (inst.active && !inst.removed) inst.onUser(n);
}

Game::Game(GameOptions opts, std::unique_ptr<GlobalsBase> globals, std::unique_ptr<RenderBackend> backend,
           std::unique_ptr<Audio> audio, std::unique_ptr<Services> services)
    : Game(std::move(opts), std::move(globals), *backend, std::move(audio), std::move(services)) {
    ownedBackend_ = std::move(backend);
}

Game::Game(GameOptions opts, std::unique_ptr<GlobalsBase> globals, RenderBackend& backend,
           std::unique_ptr<Audio> audio, std::unique_ptr<Services> services)
    : opts_(std::move(opts)),
      globals_(std::move(globals)),
      backend_(&backend),
      audio_(std::move(audio)),
      services_(std::move(services)),
      rng_(opts_.seed),
      world_(*this) {
    previous_ = g_current;
    g_current = this;
    if (opts_.randomSeed) rng_.randomize();
    draw_ = std::make_unique<Draw>(*backend_, sprites_);
    particles_ = std::make_unique<ParticleWorld>(rng_);
    particles_->setLog([this](const std::string& l) { log(l); });
    particles_->setOrderSource([this] { return world_.takeOrder(); });
    particles_->setFrameCounter([this](SpriteId id) { return id == kNoSprite ? 1 : sprites_.get(id).frames; });
    effects_ = std::make_unique<OneShotEffects>(*particles_);
    effects_->setClock([this] { return frame_; });
    save_ = std::make_unique<SaveStore>(opts_.saveDir, [this](const std::string& l) { log(l); });
    rooms_.setDataDir(opts_.dataDir);
    physics_.setCollisionMatrix([this](int a, int b) { return kinds_.collides(a, b); });
}

Game::~Game() {
    world_.clear(true);
    particles_->clear();
    if (g_current == this) g_current = previous_;
}

void Game::log(const std::string& line) {
    logLines_.push_back(line);
    if (opts_.log) opts_.log(line);
    else std::fprintf(stderr, "pushpull: %s\n", line.c_str());
}

const Path* Game::path(const std::string& name) const {
    auto it = paths_.find(name);
    return it == paths_.end() ? nullptr : &it->second;
}

SpriteId Game::spriteFor(const KindDef& def) {
    if (kindSprites_.size() != kinds_.size()) kindSprites_.assign(kinds_.size(), -2);
    SpriteId& s = kindSprites_[static_cast<size_t>(def.id)];
    if (s == -2) {
        std::string name = def.data.sprite.empty() ? "spr_" + def.name : def.data.sprite;
        s = sprites_.find(name);
        if (s == kNoSprite && !def.isFamily) fallbackKinds_.push_back(def.name);
    }
    return s;
}

bool Game::loadData(std::string& error) {
    if (dataLoaded_) return true;
    const std::string& dir = opts_.dataDir;
    std::vector<std::string> problems;
    std::string text;
    if (!sprites_.load(dir + "/assets/sprites.json", problems)) {
        error = problems.empty() ? "cannot read " + dir + "/assets/sprites.json" : problems.front();
        return false;
    }
    for (const auto& p : problems) log(p);
    problems.clear();
    if (!draw_->loadAssets(dir, problems)) {
        error = problems.empty() ? "cannot read the fonts and backgrounds in " + dir + "/assets" : problems.front();
        return false;
    }
    for (const auto& p : problems) log(p);
    std::string kindsFile = dir + "/assets/kinds.json";
    if (!readTextFile(kindsFile, text)) {
        error = "cannot read " + kindsFile;
        return false;
    }
    auto fin = kinds_.finalize();
    if (!fin.empty()) {
        error = fin.front();
        return false;
    }
    auto kp = kinds_.applyKindData(text, kindsFile);
    if (!kp.empty()) {
        error = kp.front();
        return false;
    }
    sounds_ = std::make_unique<SoundBank>();
    problems.clear();
    if (!sounds_->load(dir + "/assets/sounds.json", problems) || !problems.empty()) {
        error = problems.empty() ? "cannot read " + dir + "/assets/sounds.json" : problems.front();
        return false;
    }
    audio_->load(*sounds_);
    std::string pathsFile = dir + "/assets/paths.json";
    if (readTextFile(pathsFile, text)) {
        try {
            auto doc = nlohmann::json::parse(text);
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                Path p;
                for (const auto& pt : it.value()) p.push_back({pt.at(0).get<double>(), pt.at(1).get<double>()});
                paths_[it.key()] = std::move(p);
            }
        } catch (const std::exception& e) {
            error = pathsFile + ": " + e.what();
            return false;
        }
    }
    if (!rooms_.loadOrder(error)) return false;
    dataLoaded_ = true;
    return true;
}

bool Game::start(const std::string& firstRoom, std::string& error) {
    if (!loadData(error)) return false;
    if (!rooms_.known(firstRoom)) {
        error = "room '" + firstRoom + "' is not in rooms/order.json";
        return false;
    }
    auto def = rooms_.get(firstRoom, error);
    if (!def) return false;
    return startWith(*def, error);
}

bool Game::startWith(const RoomDef& room, std::string& error) {
    if (!loadData(error)) return false;
    globals_->reset();
    // Read the save file now, so a damaged one is set aside and reported before play begins.
    save_->open().close();
    firstRoom_ = true;
    bool ok = enterRoom(room, error);
    firstRoom_ = false;
    return ok;
}

void Game::randomize() {
    if (opts_.randomSeed) rng_.randomize();
    else rng_.reseed((static_cast<uint64_t>(rng_.next()) << 32) | rng_.next());
}

void Game::setRoomSpeed(int fps) {
    if (fps <= 0) return;
    roomSpeed_ = fps;
    physics_.setRoomSpeed(fps);  // the step is one frame long
}

static bool builtinGet(const Instance& i, const std::string& n, Value& out) {
    if (n == "x") out = i.x;
    else if (n == "y") out = i.y;
    else if (n == "xscale") out = i.xscale;
    else if (n == "yscale") out = i.yscale;
    else if (n == "angle") out = i.angle;
    else if (n == "frame") out = i.frame;
    else if (n == "frameSpeed") out = i.frameSpeed;
    else if (n == "alpha") out = i.alpha;
    else if (n == "depth") out = i.depth;
    else if (n == "visible") out = i.visible;
    else return false;
    return true;
}

static bool builtinSet(Instance& i, const std::string& n, const Value& v) {
    double d = v.number();
    if (n == "x") i.x = d;
    else if (n == "y") i.y = d;
    else if (n == "xscale") i.xscale = d;
    else if (n == "yscale") i.yscale = d;
    else if (n == "angle") i.angle = d;
    else if (n == "frame") i.frame = d;
    else if (n == "frameSpeed") i.frameSpeed = d;
    else if (n == "alpha") i.alpha = d;
    else if (n == "depth") i.depth = static_cast<int>(d);
    else if (n == "visible") i.visible = d != 0;
    else return false;
    return true;
}

bool Game::applyStartValue(Instance& inst, const PlacedInstance& pi, const std::string& name,
                           const nlohmann::json& v, std::string& error) {
    auto where = [&] { return room_.file + ": object " + std::to_string(pi.id) + " (" + pi.kind + ")"; };
    if (name == "@view0.follow") {
        if (v.is_null()) world_.view0().follow = {};
        else if (v.is_string() && v.get<std::string>() == "self") world_.view0().follow = &inst;
        else {
            error = where() + ": '@view0.follow' takes null or \"self\"";
            return false;
        }
        return true;
    }
    Value val;
    if (v.is_boolean()) val = v.get<bool>();
    else if (v.is_number()) val = v.get<double>();
    else if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '=') {
            // "=kind.field": the field of the first instance of a kind placed earlier.
            auto dot = s.find('.');
            if (dot == std::string::npos) {
                error = where() + ": start value '" + name + "' = '" + s + "' needs the form =kind.field";
                return false;
            }
            std::string k = s.substr(1, dot - 1), f = s.substr(dot + 1);
            KindId kid = kinds_.find(k);
            Instance* src = kid == kNoKind ? nullptr : world_.first(kid);
            if (!src) {
                error = where() + ": start value '" + name + "' reads '" + k + "', which is not placed before it";
                return false;
            }
            if (!builtinGet(*src, f, val)) {
                const FieldEntry* fe = src->kind->field(f);
                if (!fe) {
                    error = where() + ": start value '" + name + "' reads an unknown field '" + f + "' of " + k;
                    return false;
                }
                val = fe->get(*src);
            }
        } else {
            val = s;
        }
    } else {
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

bool Game::enterRoom(const RoomDef& def, std::string& error) {
    room_ = def;
    roomData_ = def;
    roomSpeed_ = def.speed;
    physics_.reset(def.gravity, def.mpp, def.speed);
    physics_.setPaused(false);
    particles_->clear();
    ViewState& v = world_.view0();
    v.pos = {def.view.l, def.view.t};
    v.size = {def.view.r - def.view.l, def.view.b - def.view.t};
    v.port = {0, 0, 1024, 768};
    v.border = def.viewBorder;
    v.speed = def.viewSpeed;
    v.follow = {};
    input_.clear();
    // Persistent instances come along and get a body in the new world.
    for (Instance* i : world_.ordered()) {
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
        Instance& inst = world_.create(k, pi.x, pi.y, -pi.rotation);
        if (!pi.visible) inst.visible = false;
        for (const auto& [name, val] : pi.properties)
            if (!applyStartValue(inst, pi, name, val, error)) {
                world_.clear(false);
                return false;
            }
        if (inst.body) {
            physics_.setTransform(inst.body, {inst.x, inst.y}, -inst.angle);
            inst.syncX = inst.x, inst.syncY = inst.y, inst.syncAngle = inst.angle;
        }
    }
    if (!def.viewFollow.empty()) world_.view0().follow = world_.first(KindRef::find(def.viewFollow));
    if (firstRoom_)
        for (Instance* i : snapshot(Handler::GameStart)) i->onGameStart();
    if (auto it = roomScripts_.find(def.name); it != roomScripts_.end()) it->second();
    for (Instance* i : snapshot(Handler::RoomStart))
        if (i->active && !i->removed) i->onRoomStart();
    return true;
}

void Game::leaveRoom() {
    for (Instance* i : snapshot(Handler::RoomEnd))
        if (i->active && !i->removed) i->onRoomEnd();
    world_.clear(false);
    particles_->clear();
    // Persistent instances come along, but their particle systems went with the room.
    for (Instance* i : world_.ordered()) i->slot1 = i->slot2 = EffectSlot{};
}

void Game::goTo(std::string_view room) {
    if (pending_ == Pending::End) return;
    pending_ = Pending::GoTo;
    pendingRoom_ = std::string(room);
}

void Game::gotoNext() {
    int i = rooms_.indexOf(room_.name);
    if (i < 0 || i + 1 >= static_cast<int>(rooms_.order().size())) {
        log("room '" + room_.name + "' has no next room in rooms/order.json");
        return;
    }
    goTo(rooms_.order()[static_cast<size_t>(i + 1)]);
}

void Game::gotoPrev() {
    int i = rooms_.indexOf(room_.name);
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

void Game::endGame() { pending_ = Pending::End; }

void Game::applyPendingRoomChange() {
    Pending p = pending_;
    pending_ = Pending::None;
    if (p == Pending::None) return;
    if (p == Pending::End) {
        leaveRoom();
        ended_ = true;
        return;
    }
    std::string error;
    std::optional<RoomDef> next;
    if (p == Pending::Restart) next = roomData_;
    else next = rooms_.get(pendingRoom_, error);
    leaveRoom();
    if (next && enterRoom(*next, error)) return;
    // A room that fails to load shows its message and leads back to the main menu.
    log(error);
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

std::vector<Instance*> Game::snapshot(Handler h) const {
    std::vector<Instance*> out;
    size_t bit = static_cast<size_t>(h);
    for (Instance* i : world_.ordered())
        if (!i->removed && i->active && i->kind->handlers.test(bit)) out.push_back(i);
    return out;
}

std::vector<Instance*> Game::hits(Handler h, Vec2 p) const {
    std::vector<Instance*> out;
    for (Instance* i : snapshot(h)) {
        const MaskShape* m = i->mask();
        if (m && m->type != MaskShape::Type::None && maskContainsPoint(*m, i->placement(), p)) out.push_back(i);
    }
    // Front to back: smaller depth first, then the newest.
    std::stable_sort(out.begin(), out.end(), [](const Instance* a, const Instance* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->order > b->order;
    });
    return out;
}

static bool live(const Instance* i) { return !i->removed && i->active; }

void Game::phaseTimers() {
    std::vector<Instance*> snap;
    for (Instance* i : world_.ordered())
        if (live(i)) snap.push_back(i);
    for (Instance* i : snap) {
        for (int t = 0; t < 4; ++t) {
            if (!live(i)) break;
            TimerSlot& ts = i->timer[static_cast<size_t>(t)];
            if (ts <= 0 || ts.armedFrame() == frame_) continue;
            ts.countDown();
            if (ts != 0) continue;
            ts.off();
            switch (t) {
                case 0: i->onTimer0(); break;
                case 1: i->onTimer1(); break;
                case 2: i->onTimer2(); break;
                default: i->onTimer3(); break;
            }
        }
    }
}

void Game::phaseInput() {
    Input& in = input_;
    auto run = [](const std::vector<Instance*>& list, void (Instance::*fn)()) {
        for (Instance* i : list)
            if (live(i)) (i->*fn)();
    };
    if (in.pressed()) {
        run(hits(Handler::Press, in.touch()), &Instance::onPress);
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
    for (Instance* i : world_.ordered())
        if (live(i)) snap.push_back(i);
    for (Instance* i : snap) {
        if (!live(i)) continue;
        PathFollow& pf = i->path;
        if (pf.active && pf.speed != 0) {
            const Path* p = path(pf.name);
            if (p && p->size() >= 2) {
                double total = 0;
                for (size_t k = 0; k < p->size(); ++k) total += ((*p)[(k + 1) % p->size()] - (*p)[k]).length();
                if (total > 0) {
                    pf.position = std::fmod(pf.position + pf.speed, total);
                    if (pf.position < 0) pf.position += total;
                    double d = pf.position;
                    for (size_t k = 0; k < p->size(); ++k) {
                        Vec2 a = (*p)[k], b = (*p)[(k + 1) % p->size()];
                        double len = (b - a).length();
                        if (d <= len || k + 1 == p->size()) {
                            Vec2 at = len > 0 ? a + (b - a) * (d / len) : a;
                            i->x = at.x + (pf.absolute ? 0 : pf.offset.x);
                            i->y = at.y + (pf.absolute ? 0 : pf.offset.y);
                            break;
                        }
                        d -= len;
                    }
                }
            }
        }
        int frames = i->sprite != kNoSprite ? std::max(1, sprites_.get(i->sprite).frames) : 1;
        i->frame += i->frameSpeed;
        bool wrapped = false;
        if (i->frame >= frames) {
            i->frame = std::fmod(i->frame, frames);
            wrapped = true;
        } else if (i->frame < 0) {
            i->frame = std::fmod(i->frame, frames) + frames;
            if (i->frame >= frames) i->frame = 0;
            wrapped = true;
        }
        if (wrapped && i->kind->handlers.test(static_cast<size_t>(Handler::AnimationEnd))) i->onAnimationEnd();
    }
}

void Game::phasePhysics() {
    if (physics_.paused()) return;
    for (Instance* i : world_.ordered()) {
        if (!live(i) || !i->body) continue;
        if (i->xscale != i->syncXscale || i->yscale != i->syncYscale) {
            if (const MaskShape* m = i->mask()) {
                const BodyDef& bd = i->kind->data.body;
                physics_.rebuildFixtures(i->body, bd.shape ? *bd.shape : *m, i->xscale, i->yscale);
            }
            i->syncXscale = i->xscale;
            i->syncYscale = i->yscale;
        }
        if (i->x != i->syncX || i->y != i->syncY || i->angle != i->syncAngle)
            physics_.setTransform(i->body, {i->x, i->y}, -i->angle);
    }
    physics_.step();
    for (Instance* i : world_.ordered()) {
        if (!live(i) || !i->body || !physics_.enabled(i->body)) continue;
        Vec2 p = physics_.position(i->body);
        i->x = i->syncX = p.x;
        i->y = i->syncY = p.y;
        i->angle = i->syncAngle = -physics_.rotation(i->body);
    }
}

void Game::dispatchTouch(Instance& a, Instance& b) {
    Instance* pair[2] = {&a, &b};
    for (int s = 0; s < 2; ++s) {
        Instance& self = *pair[s];
        Instance& other = *pair[1 - s];
        if (!live(&self)) continue;
        for (const TouchEntry& e : self.kind->effectiveTouches) {
            if (!e.fn || e.other == kNoKind || !other.kind->ancestors.test(static_cast<size_t>(e.other))) continue;
            e.fn(self, other);
            if (!live(&self)) break;
        }
    }
}

void Game::phaseTouch() {
    std::vector<std::pair<Instance*, Instance*>> pairs;
    auto add = [&](Instance* a, Instance* b) {
        if (a->order > b->order) std::swap(a, b);
        pairs.emplace_back(a, b);
    };
    for (const auto& [oa, ob] : physics_.contactPairs()) {
        Instance* a = world_.get(InstanceId::unpack(oa));
        Instance* b = world_.get(InstanceId::unpack(ob));
        if (a && b && a != b) add(a, b);
    }
    // Instances without a body touch by their masks overlapping this frame, from either side's table.
    std::vector<Instance*> live_;
    for (Instance* i : world_.ordered())
        if (live(i)) live_.push_back(i);
    auto overlapping = [&](Instance* x, Instance* y) {
        if (!kinds_.collides(x->kind->id, y->kind->id)) return false;
        const MaskShape* mx = x->mask();
        const MaskShape* my = y->mask();
        if (!mx || !my || mx->type == MaskShape::Type::None || my->type == MaskShape::Type::None) return false;
        Box bx = x->bbox(), by = y->bbox();
        if (bx.r < by.l || by.r < bx.l || bx.b < by.t || by.b < bx.t) return false;
        return masksOverlap(*mx, x->placement(), *my, y->placement());
    };
    for (Instance* x : live_) {
        if (x->body) continue;
        for (Instance* y : live_) {
            if (y == x) continue;
            // Each pair once: a bodiless pair is taken from its older side.
            if (!y->body && y->order < x->order) continue;
            if (!x->kind->hasTouches() && !y->kind->hasTouches()) continue;
            if (overlapping(x, y)) add(x, y);
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const auto& p, const auto& q) {
        if (p.first->order != q.first->order) return p.first->order < q.first->order;
        return p.second->order < q.second->order;
    });
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (auto& [a, b] : pairs) dispatchTouch(*a, *b);
}

void Game::phaseView() {
    ViewState& v = world_.view0();
    Instance* t = v.follow.get();
    if (!t) return;
    Vec2 target = v.pos;
    double bx = std::min(v.border.x, v.size.x / 2), by = std::min(v.border.y, v.size.y / 2);
    if (t->x - v.pos.x < bx) target.x = t->x - bx;
    if (v.pos.x + v.size.x - t->x < bx) target.x = t->x + bx - v.size.x;
    if (t->y - v.pos.y < by) target.y = t->y - by;
    if (v.pos.y + v.size.y - t->y < by) target.y = t->y + by - v.size.y;
    auto approach = [](double from, double to, double speed) {
        if (speed < 0) return to;
        double d = to - from;
        return std::fabs(d) <= speed ? to : from + (d > 0 ? speed : -speed);
    };
    v.pos.x = approach(v.pos.x, target.x, v.speed.x);
    v.pos.y = approach(v.pos.y, target.y, v.speed.y);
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
    for (Instance* i : world_.ordered())
        if (live(i) && i->visible) items.push_back({i->depth, i->order, i, {}});
    for (const auto& s : particles_->systems()) items.push_back({s.depth, s.order, nullptr, s.handle});
    // Larger depth first (behind); ties in creation order. Instances and systems share one order key.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    for (const Item& it : items) {
        if (it.inst) {
            if (live(it.inst) && it.inst->visible) it.inst->onDraw();
        } else {
            particles_->draw(it.sys, d);
        }
    }
    for (const Item& it : items)
        if (it.inst && live(it.inst) && it.inst->visible &&
            it.inst->kind->handlers.test(static_cast<size_t>(Handler::DrawEnd)))
            it.inst->onDrawEnd();
    d.setScreenSpace(true);
    for (Instance* i : snapshot(Handler::DrawGui))
        if (live(i) && i->visible) i->onDrawGui();
    d.setScreenSpace(false);
    d.present();
}

void Game::step() {
    if (ended_) return;
    Game* prev = g_current;
    g_current = this;
    ++frame_;
    // 0 platform
    audio_->tick(frame_);
    const ViewState& v = world_.view0();
    input_.beginFrame(frame_, v.pos, v.size, v.port);
    if (input_.quitAsked()) endGame();
    auto messages = services_->takeAsync(frame_);
    // 1 before
    for (Instance* i : world_.ordered())
        if (live(i)) i->xprevious = i->x, i->yprevious = i->y;
    for (Instance* i : snapshot(Handler::BeginStep))
        if (live(i)) i->onBeginStep();
    // 2 timers
    phaseTimers();
    // 3 input
    phaseInput();
    // 4 async
    for (const auto& m : messages) {
        AsyncMessage msg{m};
        for (Instance* i : snapshot(Handler::Async))
            if (live(i)) i->onAsync(msg);
    }
    // 5 step
    for (Instance* i : snapshot(Handler::Step))
        if (live(i)) i->onStep();
    // 6 motion
    phaseMotion();
    // 7 physics
    phasePhysics();
    // 8 touch
    phaseTouch();
    // 9 after
    for (Instance* i : snapshot(Handler::EndStep))
        if (live(i)) i->onEndStep();
    // 10 particles
    particles_->update();
    // 11 view
    phaseView();
    // 12 draw
    if (drawing_) phaseDraw();
    // 13 end
    world_.sweep();
    applyPendingRoomChange();
    g_current = prev ? prev : this;
}

}  // namespace rt

#pragma once
// Shared set-up of the hazards tests: rooms without gravity, pieces placed a given gap apart, the
// broadcast flags by name, and readings of effects and impulses. A loose brick, when the game has
// none of its own yet, is a plain loose body, so the fire's rules on bricks can be seen.
#include <string>

#include "common/kinds.hpp"
#include "support/harness.hpp"

namespace hazardstest {

struct Brick : rt::Instance {};

inline void kinds(rt::Registry& r) {
    if (r.find("brick") != rt::kNoKind) return;
    rt::BodyDef b;
    b.type = rt::BodyType::Dynamic;
    b.density = 0.5;
    r.kind<Brick>("brick").body(b, rt::MaskShape{}).collideWith("static_parent");
}

inline test::Options options() {
    test::Options o;
    o.kinds = kinds;
    return o;
}

// A room without gravity. Its shake keeper puts the view back after each shake, so taps land
// where the pieces stand.
inline test::RoomBuilder flatRoom() {
    return test::RoomBuilder("t").gravity(0, 0).place("screen_shake_keeper", 512, 384);
}

// A game in a room without gravity, sounds on.
inline void start(test::TestGame& g, const test::RoomBuilder& b) {
    g.room(b);
    g.globals().fx = 1;
}

// Creates `kind` to the right of `of`, `gap` px between their boxes.
inline rt::Instance& rightOf(const rt::Instance& of, std::string_view kind, double gap) {
    rt::Instance& i = rt::create(rt::KindRef::named(kind), of.x, of.y);
    double shift = of.bbox().r + gap - i.bbox().l;
    i.phy().setPosition({i.x + shift, i.y});
    return i;
}

inline double game::Globals::*flagNamed(std::string_view name) {
    if (name == "bang") return &game::Globals::bang;
    if (name == "destroyer1") return &game::Globals::destroyer1;
    if (name == "destroyer2") return &game::Globals::destroyer2;
    return &game::Globals::destroyer;
}

inline int effects(test::TestGame& g, rt::OneShotKind kind, double size, int colourBgr) {
    int n = 0;
    for (const rt::OneShotRecord& e : g.effects())
        n += e.kind == kind && e.size == size && e.colour == rt::Colour::fromBgr(colourBgr);
    return n;
}

// Impulses given to one instance since frame `from`.
inline std::vector<rt::Physics::ImpulseRecord> impulsesOn(test::TestGame& g, const rt::Instance& i,
                                                          int from) {
    std::vector<rt::Physics::ImpulseRecord> out;
    for (const auto& rec : g.impulses())
        if (rec.frame >= from && rec.owner == i.id.packed()) out.push_back(rec);
    return out;
}

inline bool built(test::TestGame& g, std::string_view kind) {
    rt::KindRef k = rt::KindRef::find(kind);
    return k.id != rt::kNoKind && static_cast<bool>(g.game().kinds().get(k.id).make);
}

}  // namespace hazardstest

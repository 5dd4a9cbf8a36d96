#pragma once
// Stand-ins for what the walls react to (bombs, fire, hammer head, warp ball, escorts, crumbling
// partners), each registered only while the game has no kind of that name yet, so the tests use the
// real kinds once they exist. The stand-ins do nothing themselves: a test places them and sets their
// speed, and the walls' own touch entries and distance tests do the rest.
#include <optional>
#include <string>

#include "mechanisms/walls.hpp"
#include "support/harness.hpp"

namespace wallstest {

struct Stimulus : rt::Instance {};

// A body that touches the bumper counts its frames of contact.
struct Prober : rt::Instance {
    int bumperFrames = 0;
    void onBumper(rt::Instance&) { ++bumperFrames; }
};

inline rt::BodyDef body(rt::BodyType type, bool sensor = false) {
    rt::BodyDef b;
    b.type = type;
    b.density = 0.5;
    b.friction = 0.3;
    b.sensor = sensor;
    return b;
}

template <class T = Stimulus>
std::optional<rt::KindDecl<T>> fixture(rt::Registry& r, const std::string& name, std::optional<rt::BodyDef> b,
                                       const std::string& family = "") {
    if (r.find(name) != rt::kNoKind) return std::nullopt;
    auto k = r.kind<T>(name, family);
    k.mask(rt::MaskShape{});  // 32 x 32 around the origin
    if (b) k.body(*b, rt::MaskShape{});
    return k;
}

inline void kinds(rt::Registry& r) {
    const rt::BodyDef loose = body(rt::BodyType::Dynamic);
    // Bombs are found by distance; the plain bomb also lends its speed to debris, so it has a body.
    fixture(r, "bomb_complete", std::nullopt);
    fixture(r, "bomb", loose);
    fixture(r, "bomb_green", std::nullopt);
    fixture(r, "bomb_red", std::nullopt);
    fixture(r, "bomb_bam", std::nullopt);
    fixture(r, "fire_flame", std::nullopt);
    fixture(r, "fire", std::nullopt);
    fixture(r, "flame_thrower", std::nullopt);
    fixture(r, "pocisk", std::nullopt);
    // The teleporter's two portals: the entry is touched, the exit only stands where pieces arrive.
    fixture(r, "portal1", body(rt::BodyType::Static, true));
    fixture(r, "portal2", std::nullopt);
    fixture(r, "circle", loose);
    // A sensor, so the contact leaves its speed as the test set it.
    fixture(r, "mlotek2", body(rt::BodyType::Dynamic, true));
    fixture(r, "whitehole", loose);
    fixture(r, "brick", loose);
    fixture(r, "solid_square", loose);
    fixture(r, "dzwig_lapacz", loose);
    fixture(r, "dzwig_ramie_1", loose);
    if (r.find("snake_collision") == rt::kNoKind) r.family<rt::Instance>("snake_collision");
    fixture(r, "walls_test_snake_part", loose, "snake_collision");
    if (r.find("mobile_parent") == rt::kNoKind) r.family<rt::Instance>("mobile_parent");
    if (auto k = fixture<Prober>(r, "walls_test_body", loose, "mobile_parent"))
        k->touch("map_bumper", &Prober::onBumper).field("bumperFrames", &Prober::bumperFrames);
}

inline test::Options options() {
    test::Options o;
    o.kinds = kinds;
    return o;
}

// Creates an instance of `kind` to the right of `of`, `gap` px between their boxes.
inline rt::Instance& rightOf(const rt::Instance& of, const char* kind, double gap) {
    rt::Instance& i = rt::create(rt::KindRef::named(kind), of.x, of.y);
    double shift = of.bbox().r + gap - i.bbox().l;
    i.phy().setPosition({i.x + shift, i.y});
    return i;
}

inline int countEffects(test::TestGame& g, rt::OneShotKind kind, rt::Colour c) {
    int n = 0;
    for (const rt::OneShotRecord& e : g.effects())
        if (e.kind == kind && e.colour == c) ++n;
    return n;
}

}  // namespace wallstest

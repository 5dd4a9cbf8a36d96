#include "play/mascots.hpp"
#include "common/kinds.hpp"

#include <algorithm>
#include <cctype>

#include "common/save_keys.hpp"
#include "common/sound.hpp"
#include "common/services.hpp"

namespace game {

namespace {

constexpr unsigned kAllSkins = 0xFF;
// The big-ball mascot has pictures for BASIC, BARON, CYBER and GIRL only.
constexpr unsigned kFirstFourSkins = 0x0F;

const std::vector<MascotSpec>& mascotSpecs() {
    static const std::vector<MascotSpec> specs = {
        {.kind = kind::m_circle,
         .lock = "circle",
         .stays = {kind::circle},
         .force = 10,
         .cheer = &Globals::circle_pressed,
         .leavePreset = partMascotCircleEnd,
         .skins = kAllSkins},
        {.kind = kind::m_square,
         .lock = "square",
         .stays = {kind::block},
         .force = 50,
         .cheer = &Globals::square_pressed,
         .leavePreset = partMascotSquareEnd,
         .skins = kAllSkins},
        {.kind = kind::m_triangle,
         .lock = "triangle",
         .stays = {kind::triangle},
         .force = 40,
         .cheer = &Globals::triangle_pressed,
         .leavePreset = partMascotTriangleEnd,
         .skins = kAllSkins},
        {.kind = kind::bomb_mascot,
         .lock = "bomb",
         .stays = {kind::bomb_parent},
         .force = 10,
         .leavePreset = partMascotCircleEnd,
         .skins = kAllSkins},
        {.kind = kind::m_giantblock,
         .lock = "big_square",
         .stays = {kind::block_big},
         .force = 50,
         .cheer = &Globals::giant_square_pressed,
         .leavePreset = partMascotBigSquareEnd,
         .skins = kAllSkins},
        {.kind = kind::block_mascot,
         .lock = "block",
         .stays = {kind::blocks_parent, kind::solid_square_solid},
         .force = 10,
         .leavePreset = partMascotCircleEnd,
         .skins = kAllSkins},
        {.kind = kind::mad_circle,
         .lock = "mad_circle",
         .stays = {kind::speed_ball},
         .force = 10,
         .cheer = &Globals::mad_circle_pressed,
         .cheerSpeed = 0.5,
         .restSpeed = 0.1,
         .leavePreset = partMascotMadCircleEnd,
         .skins = kAllSkins},
        {.kind = kind::m_leech, .lock = "leech", .force = 10, .cheer = &Globals::leech_pressed, .leech = true},
        {.kind = kind::fireball_mascot,
         .lock = "fireball",
         .stays = {kind::wegiel_fire},
         .force = 10,
         .leavePreset = partMascotCircleEnd,
         .flame = true},
        {.kind = kind::cristal_mascot,
         .lock = "cristal",
         .stays = {kind::laser_target},
         .force = 10,
         .leavePreset = partMascotCircleEnd},
        {.kind = kind::warp_mascot,
         .lock = "warp",
         .stays = {kind::whitehole, kind::white1},
         .force = 10,
         .leavePreset = partMascotCircleEnd},
        {.kind = kind::huge_mascot,
         .lock = "huge",
         .stays = {kind::green_ball},
         .force = 50,
         .leavePreset = partMascotSquareEnd},
        {.kind = kind::m_giant_circle,
         .lock = "giant_circle",
         .stays = {kind::big_ball},
         .force = 60,
         .cheer = &Globals::giant_circle_pressed,
         .leavePreset = partMascotMadCircleEnd,
         .skins = kFirstFourSkins},
    };
    return specs;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

rt::SpriteId pictureId(const std::string& name) {
    return rt::game().sprites().find(name);
}

}  // namespace

std::string mascotPicture(const MascotSpec& spec, const std::string& skin) {
    std::string basic = std::string("spr_") + spec.kind.name;
    for (int i = 1; i < kSkinCount; ++i)
        if (skin == kMascotSkins[i] && (spec.skins & (1u << i))) return basic + "_" + lower(skin);
    return basic;
}

void Mascot::onCreate() {
    partStart(*this);
    partStart2(*this);
    hangY = y;
    end_timer = 0;
    if (spec->cheer) {
        G().*(spec->cheer) = 0;
        frameSpeed = spec->restSpeed;
    }
    std::string skin = save::BASIC;
    if (spec->skins) {
        auto s = rt::save().open();
        skin = s.readText(save::MASKOTKI, save::OBRAZEK, save::BASIC);
    }
    obrazek = mascotPicture(*spec, skin);
    obrazek_frozen = obrazek + "_lock";
    normal_ = pictureId(obrazek);
    locked_ = pictureId(obrazek_frozen);
    // A skin picture missing from the assets: the BASIC pair stands in.
    if (normal_ == rt::kNoSprite || locked_ == rt::kNoSprite) {
        obrazek = std::string("spr_") + spec->kind.name;
        obrazek_frozen = obrazek + "_lock";
        normal_ = pictureId(obrazek);
        locked_ = pictureId(obrazek_frozen);
    }
    show(false);
}

void Mascot::show(bool lockedPicture) {
    rt::SpriteId id = lockedPicture ? locked_ : normal_;
    // No picture at all: the kind's own (the labelled box) stays.
    if (id != rt::kNoSprite) sprite = id;
}

// Mascots hang along the top edge: each frame they stand at the height they were made at, without
// vertical speed, and carry their own weight, so only the drift after the finger (and their
// neighbours, pushing them along the row) moves them, sideways.
void Mascot::hang() {
    rt::Body b = phy();
    if (!b.exists()) return;
    if (y != hangY) b.setPosition({x, hangY});
    b.setVelocity({b.vx(), 0});
    rt::Vec2 g = rt::physics().gravity();
    double m = b.mass();
    if (g.x != 0 || g.y != 0) b.forceAt({x, y}, {-m * g.x, -m * g.y});
}

void Mascot::drift() {
    double tx = rt::input().touch().x;
    if (tx > x)
        phy().forceAt({x, y}, {spec->force, 0});
    else if (tx < x)
        phy().forceAt({x, y}, {-spec->force, 0});
}

bool Mascot::leave() {
    if (spec->stays.empty()) return false;
    for (rt::KindName k : spec->stays)
        if (rt::exists(k)) return false;
    if (spec->leavePreset) spec->leavePreset(*this);
    // Absences add up over the mascot's life: the count never falls back.
    end_timer += 1;
    if (end_timer < 10) return false;
    partEnd(*this);
    partEnd2(*this);
    destroy();
    if (holdsLock()) G().lock = "none";
    return true;
}

void Mascot::onStep() {
    hang();
    drift();
    if (spec->flame && sprite == pictureId("spr_fireball")) partFlame(*this, x, y);
    if (spec->leech) G().leech_pressed = (G().plugged == 1 || G().plugged2 == 1) ? 1 : 0;
    if (spec->cheer) frameSpeed = G().*(spec->cheer) == 1 ? spec->cheerSpeed : spec->restSpeed;
    if (leave()) return;
    // A lock another mascot has taken shows this one's normal picture again.
    if (!holdsLock()) show(false);
}

void Mascot::onRelease() {
    sfx("snd_freeze");
    G().mascot_tap += 1;
    partFreeze(*this);
    if (!holdsLock()) {
        G().lock = spec->lock;
        show(true);
    } else {
        G().lock = "none";
        show(false);
    }
}

void Mascot::onAnimationEnd() {
    // Each cheer plays the animation through once; the leech mascot's flag is its own each frame.
    if (spec->cheer && !spec->leech) G().*(spec->cheer) = 0;
}

void registerMascots(rt::Registry& r) {
    r.family<MascotParent>(kind::mascot_parent);
    for (const MascotSpec& s : mascotSpecs())
        r.kind<Mascot>(s.kind, kind::mascot_parent, &s)
            .field("end_timer", &Mascot::end_timer)
            .field("obrazek", &Mascot::obrazek)
            .field("obrazek_frozen", &Mascot::obrazek_frozen);
}

}  // namespace game

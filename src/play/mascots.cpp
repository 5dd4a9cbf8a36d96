#include "play/mascots.hpp"

#include <algorithm>
#include <cctype>

#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "common/services.hpp"
#include "common/sound.hpp"

namespace game {

namespace {

// The mascots of kinds other than shapes.
const MascotRow kOtherMascots[] = {
    {.kind = kind::bomb_mascot,
     .lock = "bomb",
     .stays = {kind::bomb_parent},
     .looks = {.force = 10, .leavePreset = partMascotCircleEnd, .skins = kAllSkins}},
    {.kind = kind::block_mascot,
     .lock = "block",
     .stays = {kind::blocks_parent, kind::solid_square_solid},
     .looks = {.force = 10, .leavePreset = partMascotCircleEnd, .skins = kAllSkins}},
    {.kind = kind::m_leech,
     .lock = "leech",
     .cheer = &Globals::leech_pressed,
     .looks = {.force = 10, .leech = true}},
    {.kind = kind::fireball_mascot,
     .lock = "fireball",
     .stays = {kind::wegiel_fire},
     .looks = {.force = 10, .leavePreset = partMascotCircleEnd, .flame = true}},
    {.kind = kind::cristal_mascot,
     .lock = "cristal",
     .stays = {kind::laser_target},
     .looks = {.force = 10, .leavePreset = partMascotCircleEnd}},
    {.kind = kind::warp_mascot,
     .lock = "warp",
     .stays = {kind::whitehole, kind::white1},
     .looks = {.force = 10, .leavePreset = partMascotCircleEnd}},
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

rt::SpriteId pictureId(const std::string& name) {
    return rt::game().sprites().find(name);
}

}  // namespace

const std::vector<MascotRow>& mascotRows() {
    static const std::vector<MascotRow> rows = [] {
        std::vector<MascotRow> all;
        for (const ShapeFamilyRow& f : kShapeFamilies)
            if (f.mascot)
                all.push_back({.kind = f.mascot,
                               .lock = f.lock,
                               .stays = {f.shape},
                               .cheer = f.mascotLooks.cheers ? f.cheer : nullptr,
                               .looks = f.mascotLooks});
        all.insert(all.end(), std::begin(kOtherMascots), std::end(kOtherMascots));
        return all;
    }();
    return rows;
}

std::string mascotPicture(const MascotRow& row, const std::string& skin) {
    std::string basic = std::string("spr_") + row.kind.name;
    for (int i = 1; i < kSkinCount; ++i)
        if (skin == kMascotSkins[i] && (row.looks.skins & (1u << i))) return basic + "_" + lower(skin);
    return basic;
}

void Mascot::onCreate() {
    partStart(*this);
    partStart2(*this);
    hangY = y;
    end_timer = 0;
    if (row->cheer) {
        G().*(row->cheer) = 0;
        frameSpeed = row->looks.restSpeed;
    }
    std::string skin = save::BASIC;
    if (row->looks.skins) {
        auto s = rt::save().open();
        skin = s.readText(save::MASKOTKI, save::OBRAZEK, save::BASIC);
    }
    obrazek = mascotPicture(*row, skin);
    obrazek_frozen = obrazek + "_lock";
    normal_ = pictureId(obrazek);
    locked_ = pictureId(obrazek_frozen);
    // A skin picture missing from the assets: the BASIC pair stands in.
    if (normal_ == rt::kNoSprite || locked_ == rt::kNoSprite) {
        obrazek = std::string("spr_") + row->kind.name;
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
        phy().forceAt({x, y}, {row->looks.force, 0});
    else if (tx < x)
        phy().forceAt({x, y}, {-row->looks.force, 0});
}

bool Mascot::leave() {
    if (row->stays.empty()) return false;
    for (rt::KindName k : row->stays)
        if (rt::exists(k)) return false;
    if (row->looks.leavePreset) row->looks.leavePreset(*this);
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
    if (row->looks.flame && sprite == pictureId("spr_fireball")) partFlame(*this, x, y);
    if (row->looks.leech) G().leech_pressed = (G().plugged == 1 || G().plugged2 == 1) ? 1 : 0;
    if (row->cheer) frameSpeed = G().*(row->cheer) == 1 ? row->looks.cheerSpeed : row->looks.restSpeed;
    if (leave()) return;
    // A lock another mascot has taken shows this one's normal picture again.
    if (!holdsLock()) show(false);
}

void Mascot::onRelease() {
    sfx("snd_freeze");
    G().mascot_tap += 1;
    partFreeze(*this);
    if (!holdsLock()) {
        G().lock = row->lock;
        show(true);
    } else {
        G().lock = "none";
        show(false);
    }
}

void Mascot::onAnimationEnd() {
    // Each cheer plays the animation through once; the leech mascot's flag is its own each frame.
    if (row->cheer && !row->looks.leech) G().*(row->cheer) = 0;
}

void registerMascots(rt::Registry& r) {
    r.family<MascotParent>(kind::mascot_parent);
    for (const MascotRow& m : mascotRows())
        r.kind<Mascot>(m.kind, kind::mascot_parent, &m)
            .field("end_timer", &Mascot::end_timer)
            .field("obrazek", &Mascot::obrazek)
            .field("obrazek_frozen", &Mascot::obrazek_frozen);
}

}  // namespace game

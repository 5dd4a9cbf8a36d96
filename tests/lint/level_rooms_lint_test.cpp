// What every level room holds and how it starts: a double-tap area for the pause panel, nothing
// outside the screen or in the HUD band above the playfield, the fixed start values on the
// instances that read them, and no piece starting inside another.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/harness.hpp"

namespace {

// Levels whose rooms are being reworked right now: the checks below pass them by until the new
// room lands. Take a level off when it does.
const std::set<std::string> kBeingReworked = {};

// The level rooms of the order (room_1 .. room_150 as far as they exist).
std::vector<std::string> levelRooms() {
    test::TestGame g;
    std::string err;
    EXPECT_TRUE(g.game().loadData(err)) << err;
    std::vector<std::string> out;
    for (const auto& name : g.game().rooms().order()) {
        if (name.rfind("room_", 0) != 0 || name.size() < 6) continue;
        if (name.find_first_not_of("0123456789", 5) != std::string::npos) continue;
        if (!kBeingReworked.count(name)) out.push_back(name);
    }
    return out;
}

std::optional<rt::RoomDef> roomDef(test::TestGame& g, const std::string& name) {
    std::string err;
    EXPECT_TRUE(g.game().loadData(err)) << err;
    auto def = g.game().rooms().get(name, err);
    EXPECT_TRUE(def) << err;
    return def;
}

bool isBanner(const std::string& kind) {
    return kind.rfind("help_", 0) == 0 && kind != "help_stoper";
}

TEST(LevelRoomsLint, EachHoldsOneDoubleTapAreaForThePausePanel) {
    for (const auto& name : levelRooms()) {
        test::TestGame g;
        auto def = roomDef(g, name);
        if (!def) continue;
        int n = 0;
        for (const auto& p : def->instances) n += p.kind == "power_menu";
        EXPECT_EQ(n, 1) << name << " holds " << n << " power_menu (a double tap there opens the pause panel)";
    }
}

// As the README promises: in every level a double tap on the corner opens the pause panel.
TEST(LevelRoomsLint, ADoubleTapOpensThePausePanel) {
    for (const auto& name : levelRooms()) {
        test::TestGame g;
        g.room(name);
        ASSERT_EQ(g.roomName(), name);
        rt::Instance* area = g.first("power_menu");
        if (!area) continue;  // the test above says so
        rt::Vec2 at{area->x, area->y};
        g.script().tap(200, at).tap(208, at);
        g.run(215);
        EXPECT_EQ(g.count("game_options"), 1)
            << name << ": a double tap at (" << at.x << ", " << at.y << ") opens no pause panel";
    }
}

// The HUD band is the strip above the playfield's ceiling; the banners start off the screen and
// slide in, and the double-tap area sits in the band's corner.
constexpr double kPlayfieldTop = 140;

TEST(LevelRoomsLint, NothingStartsOutsideTheScreenOrInTheHudBand) {
    for (const auto& name : levelRooms()) {
        test::TestGame g;
        auto def = roomDef(g, name);
        if (!def) continue;
        for (const auto& p : def->instances) {
            if (isBanner(p.kind) || p.kind == "power_menu") continue;
            bool inside = p.x >= 0 && p.x <= def->width && p.y >= kPlayfieldTop && p.y <= def->height;
            EXPECT_TRUE(inside) << name << ": " << p.kind << " (object " << p.id << ") at (" << p.x << ", "
                                << p.y << ") is outside the playfield";
        }
    }
}

// The levels' fixed start values, in the order the room data lists the instances that carry them.
// "=wga2.x" is the x of the room's first pulley-scales pan.
struct StartValue {
    std::string field;
    nlohmann::json value;
};

const std::map<std::string, std::vector<StartValue>>& startValueTable() {
    using J = nlohmann::json;
    auto xs = [](std::initializer_list<double> v) {
        std::vector<StartValue> out;
        for (double d : v) out.push_back({"kierunek_x", J(d)});
        return out;
    };
    static const std::map<std::string, std::vector<StartValue>> t = {
        {"room_10", xs({1, -1})},
        {"room_13", {{"x", J("=wga2.x")}}},
        {"room_18", {{"x", J("=wga2.x")}}},
        {"room_21", xs({-1})},
        {"room_31", {{"x", J("=wga2.x")}}},
        {"room_36", xs({-1, 1})},
        {"room_63",
         {{"kierunek_y", J(-5)}, {"kierunek_x", J(5)}, {"kierunek_y", J(-5)}, {"kierunek_x", J(-5)}}},
        {"room_64", xs({-1, 1, 1, -1, 1})},
        {"room_67", xs({-1, 1})},
        {"room_72", xs({-1, 1, -1})},
        {"room_75", xs({-1})},
        {"room_80", xs({-1, 1, -1, 1})},
        {"room_89", xs({-1, 1})},
        {"room_106", xs({-1, 1})},
        {"room_109", xs({-1})},
        {"room_112", {{"kierunek_y", J(-1)}}},
        {"room_116", {{"kierunek_y", J(-1)}}},
        {"room_133", xs({-1})},
        {"room_139", {{"kierunek_y", J(-1)}}},
    };
    return t;
}

// Who reads a start value: the gates and the battery machine their travel, anything its x.
bool readsStartValue(const std::string& kind, const std::string& field) {
    if (field == "kierunek_x") return kind == "zastawka" || kind == "elektro_machine";
    if (field == "kierunek_y") return kind == "zastawka_y" || kind == "elektro_machine";
    return field == "x";
}

bool isStartValue(const std::string& field, const nlohmann::json& v) {
    return field == "kierunek_x" || field == "kierunek_y" || (field == "x" && v.is_string());
}

TEST(LevelRoomsLint, StartValuesAreTheFixedOnesOnKindsThatReadThem) {
    for (const auto& name : levelRooms()) {
        test::TestGame g;
        auto def = roomDef(g, name);
        if (!def) continue;
        std::vector<StartValue> found;
        bool panSeen = false;
        for (const auto& p : def->instances) {
            panSeen = panSeen || p.kind == "wga2";
            bool gateTravel = false;
            for (const auto& [field, value] : p.properties) {
                if (!isStartValue(field, value)) continue;
                found.push_back({field, value});
                EXPECT_TRUE(readsStartValue(p.kind, field))
                    << name << ": " << p.kind << " does not read " << field;
                if (field == "x") {
                    EXPECT_TRUE(panSeen) << name << ": " << p.kind << " aligns to a wga2 not made before it";
                }
                gateTravel = gateTravel || (p.kind == "zastawka" && field == "kierunek_x") ||
                             (p.kind == "zastawka_y" && field == "kierunek_y");
            }
            if (p.kind == "zastawka" || p.kind == "zastawka_y") {
                EXPECT_TRUE(gateTravel) << name << ": the gate (object " << p.id << ") has no direction";
            }
        }
        auto it = startValueTable().find(name);
        const std::vector<StartValue> none;
        const std::vector<StartValue>& want = it == startValueTable().end() ? none : it->second;
        ASSERT_EQ(found.size(), want.size())
            << name << ": " << found.size() << " start values, not " << want.size();
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(found[i].field, want[i].field) << name << ": start value " << i + 1;
            EXPECT_EQ(found[i].value, want[i].value)
                << name << ": start value " << i + 1 << " (" << want[i].field << ")";
        }
    }
}

// A piece placed inside another is thrown out in the first frames: a jolt the player sees, and a
// shape inside a wall may land anywhere. After two frames, each moving solid body shrunk to three
// quarters about its origin meets no other solid body (resting on one is fine, being in it is not).
constexpr double kCore = 0.75;

bool solid(const rt::Instance& i) {
    const rt::KindData& d = i.kind->data;
    return d.hasBody && !d.body.sensor && i.mask() != nullptr;
}

TEST(LevelRoomsLint, NoPieceStartsInsideAnother) {
    for (const auto& name : levelRooms()) {
        test::TestGame g;
        g.room(name);
        ASSERT_EQ(g.roomName(), name);
        g.run(2);
        // The room's own pieces: the links, ropes and heads that elements build around themselves
        // overlap their makers by design.
        std::set<std::string> placed;
        for (const auto& p : g.game().room().instances) placed.insert(p.kind);
        std::vector<rt::Instance*> bodies;
        for (rt::Instance* i : g.game().world().ordered())
            if (!i->removed && solid(*i) && placed.count(i->kindName())) bodies.push_back(i);
        for (rt::Instance* a : bodies) {
            if (a->kind->data.body.type != rt::BodyType::Dynamic) continue;
            rt::Placement core = a->placement();
            core.xscale *= kCore;
            core.yscale *= kCore;
            for (rt::Instance* b : bodies) {
                if (b == a) continue;
                int ga = a->kind->data.body.group, gb = b->kind->data.body.group;
                if (ga < 0 && ga == gb) continue;  // a group that never collides with itself
                EXPECT_FALSE(a->maskMeets(core, *b))
                    << name << ": " << a->kindName() << " at (" << a->x << ", " << a->y << ") starts inside "
                    << b->kindName() << " at (" << b->x << ", " << b->y << ")";
            }
        }
    }
}

}  // namespace

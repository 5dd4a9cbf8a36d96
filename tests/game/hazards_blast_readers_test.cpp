// The readers of the explosion broadcast: every reader kind the game registers, against every bomb
// whose flag it reads, just inside its reach, just at it, and with the flag down. The list below is
// the broadcast's own; the game's table must say the same.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "hazards/blast_readers.hpp"
#include "hazards_helpers.hpp"
#include "platform/util/geom.hpp"

namespace {

using hazardstest::flagNamed;
using hazardstest::rightOf;

struct Reach {
    const char* flag;
    const char* bomb;
    double reach;  // < 0: any distance
};
// 'b' burst, 'c' cured into its plain base, 't' thrown, 'j' jitter, 'l' lights, 'p' pushed.
struct Group {
    std::vector<const char*> readers;
    std::vector<Reach> reaches;
    char outcome;
    int colour = 0;
    bool glass = false;
};

const std::vector<Reach> kBig60{{"bang", "bomb_complete", 60}};
const std::vector<Reach> kBig50{{"bang", "bomb_complete", 50}};
std::vector<Reach> both(double big, double small) {
    return {{"destroyer1", "bomb_green", small},
            {"destroyer2", "bomb_red", small},
            {"destroyer", "bomb", small},
            {"bang", "bomb_complete", big}};
}
const std::vector<Reach> kSmall10{
    {"destroyer1", "bomb_green", 10}, {"destroyer2", "bomb_red", 10}, {"destroyer", "bomb", 10}};

// clang-format off
const std::vector<Group> kGroups{
    {{"block"}, kBig60, 'b', 16711680, true},  {{"circle"}, kBig60, 'b', 255, true},
    {{"triangle"}, kBig60, 'b', 32768, true},  {{"block_big"}, kBig60, 'b', 8421504, true},
    {{"green_ball"}, kBig60, 'b', 255, true},  {{"big_triangle"}, kBig60, 'b', 65535, true},
    {{"big_ball"}, kBig60, 'b', 4235519, true}, {{"speed_ball"}, kBig60, 'b', 4235519, true},
    {{"stoned_block_base_on", "circle_base_stoned_on", "triangle_base_stoned_on"}, kBig60, 'b', 16711680, true},
    {{"stoned_block_base_on", "circle_base_stoned_on", "triangle_base_stoned_on"}, kSmall10, 'c', 0, true},
    {{"map_wasted", "map_round_wasted", "glass"}, both(60, 35), 'b', 16777215, true},
    {{"zaslona_square", "zaslona_square_2", "zaslona_1", "zaslona_2", "srodek_zaslony", "zaslona_3", "zaslona_4"},
     kBig60, 'b', 4210752},
    {{"snk_body1", "snk_body2", "snk_body3", "snk_body4", "snk_body5", "magnet_body1", "magnet_body2",
      "magnet_body3", "magnet_body4", "magnet_body5"}, both(60, 10), 'b', 4210752},
    {{"red_bug"}, kBig60, 'b', 16777215, true},
    {{"red_bug"}, {{"destroyer", "bomb", 30}}, 't'},
    {{"map", "map_false", "map_round", "map_long", "map_big", "map_small_triangle", "map_brick", "map_big_brick",
      "map_long_brick", "map_small_triangle_brick", "ghostwall1", "ghostwall2", "furball", "brick", "brick_square",
      "zawias", "mlotek", "mlotek2", "zawias_podwojny_B", "elektro_machine", "wall1", "wall_long", "wall_big",
      "mobile_parent", "bomb", "bomb_green", "bomb_red"}, kBig50, 'b', 0},
    {{"wahadlo", "wahadlo_random"}, kBig50, 'b', 32768},
    {{"wiatrak"}, kBig50, 'b', 8388736},
    {{"magnes"}, kBig50, 'b', 16711680},
    {{"bomb"}, {{"destroyer", "bomb", -1}}, 'p'},
    {{"brick"}, {{"destroyer", "bomb", -1}}, 'j'},
    {{"fire_not", "wegiel_no_fire"}, both(35, 15), 'l'},
};
// clang-format on

struct Row {
    std::string reader;
    Reach at;
    char outcome;
    int colour;
    bool glass;
};
std::vector<Row> rows() {
    std::vector<Row> out;
    for (const Group& g : kGroups)
        for (const char* r : g.readers)
            for (const Reach& re : g.reaches) out.push_back({r, re, g.outcome, g.colour, g.glass});
    return out;
}

char outcomeLetter(game::BlastOutcome o) {
    using O = game::BlastOutcome;
    switch (o) {
        case O::Burst:
            return 'b';
        case O::Cured:
            return 'c';
        case O::Thrown:
            return 't';
        case O::Jitter:
            return 'j';
        case O::Lights:
            return 'l';
        case O::Pushed:
            return 'p';
    }
    return '?';
}

TEST(BlastReaders, TheGamesTableIsTheBroadcastsList) {
    using Key = std::tuple<std::string, std::string, std::string, double, char, int, bool>;
    std::set<Key> expected, actual;
    for (const Row& r : rows())
        expected.insert({r.reader, r.at.flag, r.at.bomb, r.at.reach < 0 ? INFINITY : r.at.reach, r.outcome,
                         r.colour, r.glass});
    test::TestGame g;
    for (const game::BlastReaderRow& r : game::blastReaderRows()) {
        std::string flag = r.flag == &game::Globals::bang         ? "bang"
                           : r.flag == &game::Globals::destroyer1 ? "destroyer1"
                           : r.flag == &game::Globals::destroyer2 ? "destroyer2"
                                                                  : "destroyer";
        actual.insert(
            {r.reader.name, flag, r.bomb.name, r.reach, outcomeLetter(r.outcome), r.colour, r.glass});
    }
    EXPECT_EQ(actual, expected);
}

// What stands in for a reader that is a family: a member without an each-frame handler of its own.
std::string placedFor(const std::string& reader) {
    return reader == "mobile_parent" ? "bomb_cover" : reader;
}

// The plain base that a cured infected base leaves.
std::string plainBaseOf(const std::string& infected) {
    if (infected == "stoned_block_base_on") return "block_end";
    if (infected == "circle_base_stoned_on") return "circle_end";
    return "triangle_end";
}

// A shape of the infected base's kind keeps it awake, left of it and out of every bomb's reach.
void keepAwake(const std::string& reader, const rt::Instance& base) {
    const char* shape = reader == "stoned_block_base_on"    ? "block"
                        : reader == "circle_base_stoned_on" ? "circle"
                                                            : "triangle";
    rt::Instance& s = rt::create(rt::KindRef::named(shape), base.x - 90, base.y);
    EXPECT_LT(rt::gap(s.bbox(), base.bbox()), 80);
}

// Places the reader and the bomb `gap` px apart (a lone plain bomb is its own bomb), raises the flag
// or not, runs `frames`, and says whether the row's reaction happened.
bool reacts(const Row& r, double gap, bool flagUp, int frames) {
    test::TestGame g(hazardstest::options());
    hazardstest::start(g, hazardstest::flatRoom());
    std::string placed = placedFor(r.reader);
    bool self = r.outcome == 'p';
    rt::Instance& reader = rt::create(rt::KindRef::named(placed), 400, 400);
    if (r.outcome == 'c' || placed.find("stoned") != std::string::npos) keepAwake(r.reader, reader);
    rt::Instance* body = nullptr;
    if (self) body = &rightOf(reader, "block", 10);  // within the plain bomb's own 30 px push
    rt::Instance* bomb = self ? &reader : &rightOf(reader, r.at.bomb, gap);
    // After the bomb: a new bomb lowers its kind's flag.
    if (flagUp) g.globals().*flagNamed(r.at.flag) = 1;
    int from = g.frame() + 1;
    g.run(frames);
    switch (r.outcome) {
        case 'b': {
            bool gone = g.count(placed) == 0;
            bool burst = hazardstest::effects(g, rt::OneShotKind::Firework, 2, r.colour) >= 1;
            EXPECT_EQ(g.sounds().played("snd_glass"), r.glass && gone) << "the glass sound with the burst";
            return gone && burst;
        }
        case 'c':
            return g.count(placed) == 0 && g.count(plainBaseOf(r.reader)) == 1 &&
                   hazardstest::effects(g, rt::OneShotKind::Firework, 2, 0) == 1 &&
                   g.sounds().played("snd_glass");
        case 'l':
            // It lights now and burns ten frames later (the fire tests follow it there).
            return reader.kind->field("lighting")->get(reader).number() == 1;
        case 'p': {
            auto recs = hazardstest::impulsesOn(g, *body, from);
            return !recs.empty() && std::abs(recs.front().impulse.length() - 25) < 1e-6;
        }
        case 't':
        case 'j': {
            auto recs = hazardstest::impulsesOn(g, reader, from);
            double size = r.outcome == 't' ? 451 : 20;
            bool away =
                r.outcome == 'j' || (recs.size() && (recs.front().impulse.x < 0) == (bomb->x > reader.x));
            // A thrown body near the plain bomb also gets the bomb's own push: count the throws.
            size_t sized = 0;
            for (const auto& rec : recs) sized += std::abs(rec.impulse.length() - size) < 1e-6;
            return sized == static_cast<size_t>(frames) &&
                   std::abs(recs.front().impulse.length() - size) < 1e-6 && away;
        }
    }
    return false;
}

// The rows whose reader the game registers; the others wait for their kind.
std::vector<Row> registeredRows() {
#define NAME_OF(n) #n,
    static const std::set<std::string> registered{GAME_KINDS(NAME_OF)};
#undef NAME_OF
    std::vector<Row> out;
    for (const Row& r : rows())
        if (registered.count(r.reader) && registered.count(r.at.bomb)) out.push_back(r);
    return out;
}

TEST(BlastReaders, TheReadersOfTheGameAreTested) {
    EXPECT_GE(registeredRows().size(), 50u);
}

class BlastReader : public testing::TestWithParam<Row> {};

TEST_P(BlastReader, ReactsJustInsideItsReachOnlyWhileTheFlagIsUp) {
    const Row& r = GetParam();
    int frames = 1;
    // Pieces with bodies stand where the physics world's floats put them: a hair beyond the reach.
    double inside = r.at.reach < 0 ? 300 : r.at.reach - 1, at = r.at.reach + 0.01;
    EXPECT_TRUE(reacts(r, inside, true, frames)) << "just inside the reach";
    EXPECT_FALSE(reacts(r, inside, false, frames)) << "with the flag down";
    if (r.at.reach >= 0) {
        EXPECT_FALSE(reacts(r, at, true, frames)) << "at the reach";
    }
}

std::string caseName(const testing::TestParamInfo<Row>& i) {
    std::string reach = i.param.at.reach < 0 ? "any" : std::to_string(static_cast<int>(i.param.at.reach));
    return i.param.reader + "_" + i.param.at.flag + "_" + reach;
}

INSTANTIATE_TEST_SUITE_P(Broadcast, BlastReader, testing::ValuesIn(registeredRows()), caseName);

}  // namespace

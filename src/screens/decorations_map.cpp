/*
 * Brings the map pictures to life from one constant table: registration gives each kind a pointer
 * to its row, and the row decides what the instance does. At creation the row's level list becomes
 * references to buttons; each step then tests the selection first and uses the result to pick the
 * speed, the emission and the movement along the path. Particles start at creation and end with
 * the room under the same test of the row, so the two must stay paired. The lightning kind has its
 * own step and draw, and passes the selection from one to the other in a member.
 */
#include "screens/decorations_map.hpp"

#include <charconv>
#include <string>

#include "common/kinds.hpp"
#include "common/services.hpp"
#include "platform/particles/one_shot.hpp"
#include "screens/menus_common.hpp"

namespace game {

namespace {

using E = DecoEmit;
using S = DecoSpecial;
// Differs from 0, which in the rest and creation columns is a real speed that holds the picture
// still.
constexpr double K = kKeepSpeed;

// Most kinds: still at creation and at rest, animating at their speed while selected.
constexpr DecorationRow anim(rt::KindName kind, const char* levels, double speed) {
    // The zero in second place ends the set after one entry, so onStep takes that speed without a
    // random draw. A speed of 0 would make the set empty, and the picture would stay at its rest
    // speed of 0.
    return {kind, levels, {speed, 0, 0, 0}, 0, 0, E::None, S::None};
}
// A speed drawn anew each frame from a small set.
constexpr DecorationRow drawn(rt::KindName kind, const char* levels, std::array<double, 4> set) {
    // The non-zero speeds must come first, since onStep stops counting at the first 0: {0.1, 0.2,
    // 0.3, 0} draws from three speeds, {0.1, 0.2, 0.3, 0.4} from four.
    return {kind, levels, set, 0, 0, E::None, S::None};
}

// Full rows give kind, levels, selected speeds, rest speed, creation speed, emission and special.
// Only the level list decides which buttons count; the numbers in a kind's name are not read, so
// level_11_12 watches 11 and 13. Several kinds may watch the same buttons, but a kind needs a
// single row, because the lookup stops at the first match.
constexpr DecorationRow kDecorations[] = {
    anim(kind::level_0, "0", 0.2),
    anim(kind::level_1_5, "1-5", 0.2),
    anim(kind::level_6_10, "6,7,9,10", 0.2),
    anim(kind::level_8, "8", 0.2),
    anim(kind::level_11_12, "11,13", 0.3),
    anim(kind::level_12, "12", 0.3),
    anim(kind::level_14_16, "14,15,16,18", 0.2),
    anim(kind::level_17_18, "14,15,16,18", 0.2),
    anim(kind::level_17, "17", 0.2),
    anim(kind::level_19_25, "19,21-25,27-29", 0.2),
    anim(kind::level_20_26, "20,26", 0.3),
    anim(kind::map_28, "26,27,28", 0.3),
    anim(kind::level_30_32, "30,31,32", 0.3),
    anim(kind::infected, "30,31,32", 0.2),
    {kind::level_33, "33,34,35,37", {}, K, 0, E::BigFire, S::None},
    anim(kind::level_33_37, "33,34,35,37", 0.2),
    anim(kind::level_36, "36", 0.2),
    anim(kind::level_38, "38", 0.4),
    anim(kind::level_39_43, "39-43", 0.2),
    anim(kind::level_44_47, "44-47", 0.3),
    anim(kind::level_48_52, "48-52", 0.2),
    anim(kind::level_48_napis, "48-52", 0.2),
    anim(kind::level_53_54, "53,54", 0.4),
    anim(kind::map_54_napis, "53,54", 0.1),
    anim(kind::map_54, "55", 0.3),
    anim(kind::map_56, "56", 0.3),
    anim(kind::map_56_napis, "56,57", 0.1),
    anim(kind::map_57, "57", 0.25),
    anim(kind::map_59, "58,59", 0.4),
    anim(kind::level_60_63, "60-63", 0.8),
    anim(kind::level_64, "64", 0.4),
    anim(kind::level_65, "65", 0.4),
    anim(kind::level_66_69, "66,67", 1.4),
    anim(kind::level_66, "66,67", 0.3),
    drawn(kind::level_68, "68", {0.1, 0.2, 0.3, 0}),
    anim(kind::level_69, "69", 0.2),
    {kind::levell_70_73, "70-73", {}, K, 1, E::PortalIn, S::None},
    anim(kind::level_70_napis, "70-73", 0.3),
    {kind::level_74_77, "74,75,76", {}, K, 1, E::LittleFire, S::Path},
    anim(kind::level_74_napis, "74,75,76", 0.2),
    {kind::level_77, "77", {}, K, K, E::LittleFire, S::None},
    anim(kind::level_78, "78-81", 0.2),
    anim(kind::level_82, "82", 0.4),
    anim(kind::level_83_86, "83,84,86", 0.7),
    anim(kind::level_83_napis, "83,84,86", 0.4),
    anim(kind::level_85, "85", 0.4),
    anim(kind::level_87, "87", 0.4),
    anim(kind::level_88_91, "88-91", 0.3),
    anim(kind::level_92_95, "92,93,94", 0.3),
    anim(kind::level_92_napis, "92,93,94", 0.2),
    anim(kind::level_95, "95", 0.3),
    anim(kind::level_96_99, "96,97,98", 0.4),
    anim(kind::level_99, "99", 0.3),
    anim(kind::level_100_106, "100-106", 0.3),
    anim(kind::level_100_napis, "100-106", 0.2),
    {kind::level_107_112, "107-112", {}, K, K, E::BlueFire, S::None},
    anim(kind::level_107_napis, "107-112", 0.3),
    anim(kind::level_113_118, "113-118", 0.3),
    drawn(kind::level_119_120, "119,120,123", {0.1, 0.2, 0.3, 0.4}),
    anim(kind::level_119_napis, "119,120,123", 0.3),
    anim(kind::level_120_123, "120-123", 0.3),
    anim(kind::level_124, "124", 0.4),
    {kind::level_125_130, "125-130", {0.3, 0, 0, 0}, 0, 0, E::Eye, S::None},
    anim(kind::level_131_135, "131,132,134,135", 0.5),
    {kind::level_133, "133", {}, K, 0, E::Electron, S::Lightning},
    {kind::level_136_140, "136-140", {0.2, 0, 0, 0}, 0, 0, E::Gravitron, S::None},
    anim(kind::level_141_145, "141-145", 0.2),
    drawn(kind::level_146_149, "146-149", {0.1, 0.2, 0.3, 0}),
    anim(kind::level_150, "150", 0.3),
};

// The lightning of `level_133`: steps along the bolt, side offsets, bolts per frame; and the colours
// of the bolts and of the flare on the button.
constexpr double kBoltStepMin = 6, kBoltStepMax = 12, kBoltOffsetMin = 4, kBoltOffsetMax = 16;
constexpr int kBolts = 2;
constexpr int kBoltColours[] = {colour::fuchsia, colour::orange, colour::purple};

// The last index is the size minus one, so with three colours the draw gives 0, 1 or 2. A colour
// added to the array joins the draw without a change here.
int drawnColour() {
    return kBoltColours[rt::rng().irandom(0, static_cast<int>(std::size(kBoltColours)) - 1)];
}

}  // namespace

std::span<const DecorationRow> decorationRows() {
    return kDecorations;
}

// Scans the table in order and returns a pointer into static storage, which the caller must not
// free, or null for a kind without a row.
const DecorationRow* findDecorationRow(std::string_view kind) {
    for (const DecorationRow& s : kDecorations)
        if (kind == s.kind) return &s;
    return nullptr;
}

// Cuts one item off the front per round and appends its numbers in list order, duplicates
// included; an empty list gives an empty result. Write the lists without spaces: from_chars skips
// no blanks and leaves its target at 0 when it finds no number. A range that runs backwards, such
// as "5-3", adds nothing.
std::vector<int> parseLevelList(std::string_view list) {
    std::vector<int> out;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        // After the last item the list must become empty explicitly: npos + 1 wraps to 0, so the
        // plain substr would return the same item again and the loop would not end.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        size_t dash = item.find('-');
        int a = 0, b = 0;
        std::from_chars(item.data(), item.data() + (dash == std::string_view::npos ? item.size() : dash), a);
        // A single number counts as a range of one, so "20" gives 20 to 20 and "21-25" replaces
        // the end with 25; one loop serves both.
        b = a;
        if (dash != std::string_view::npos)
            std::from_chars(item.data() + dash + 1, item.data() + item.size(), b);
        for (int n = a; n <= b; ++n) out.push_back(n);
    }
    return out;
}

// --- the common member

void MapDecoration::onCreate() {
    // The button names are built once here, so that the test in each step only walks ready
    // references.
    for (int n : parseLevelList(row->levels))
        watched.push_back(rt::KindRef::named("O_L_" + std::to_string(n)));
    if (row->createSpeed != kKeepSpeed) frameSpeed = row->createSpeed;
    if (row->emit != DecoEmit::None) partStart(*this);
    // The path starts at speed 0, so the picture waits until onStep sets path.speed. If the path
    // is not found, a log line reports it and the picture keeps its place.
    if (row->special == DecoSpecial::Path) {
        if (rt::game().path(kFireballPath))
            startPath(kFireballPath, 0, rt::EndAction::Restart, true);
        else
            rt::game().log(std::string(row->kind) + ": no path '" + kFireballPath +
                           "' in assets/paths.json, so it stands");
    }
}

// Coordinates are compared exactly, without tolerance, so the marker must have been given the
// button's own position. Without a marker nothing is selected, and a watched kind that has no
// instance in the room is passed over.
bool MapDecoration::selected() const {
    rt::Instance* marker = rt::first(kind::map_get);
    if (!marker) return false;
    for (rt::KindRef k : watched) {
        rt::Instance* b = rt::world().first(k);
        if (b && b->x == marker->x && b->y == marker->y) return true;
    }
    return false;
}

// Relies on onCreate having called partStart, which it does for each row whose emit is not None. A
// new DecoEmit value needs a case here, or it will emit nothing.
void MapDecoration::emit() {
    switch (row->emit) {
        case DecoEmit::None:
            break;
        case DecoEmit::BigFire:
            partBigFire(*this, x, y);
            break;
        case DecoEmit::PortalIn:
            partPortalIn(*this);
            break;
        case DecoEmit::LittleFire:
            partLittleFire(*this, x, y);
            break;
        case DecoEmit::BlueFire:
            partBlueFire(*this, x, y);
            break;
        case DecoEmit::Eye:
            partEye(*this);
            break;
        case DecoEmit::Electron:
            partElectron(*this);
            break;
        case DecoEmit::Gravitron:
            partGravitron(*this);
            break;
    }
}

void MapDecoration::onStep() {
    bool on = selected();
    if (on) {
        // Counts the speeds before the first 0: {0.2, 0, 0, 0} gives 1 and is used directly, {0.1,
        // 0.2, 0.3, 0} gives 3 and an index from 0 to 2 is drawn, and {} gives 0 and leaves
        // frameSpeed alone.
        int n = 0;
        while (n < static_cast<int>(row->speeds.size()) && row->speeds[static_cast<size_t>(n)] != 0) ++n;
        if (n == 1)
            frameSpeed = row->speeds[0];
        else if (n > 1)
            frameSpeed = row->speeds[static_cast<size_t>(rt::rng().irandom(0, n - 1))];
        emit();
    } else if (row->restSpeed != kKeepSpeed) {
        frameSpeed = row->restSpeed;
    }
    // Only the speed changes, so the picture halts where it is on the path when the marker leaves
    // and goes on from there when it returns.
    if (row->special == DecoSpecial::Path) path.speed = on ? kFireballSpeed : 0;
}

void MapDecoration::onRoomEnd() {
    if (row->emit != DecoEmit::None) partEnd(*this);
}

// --- the electron

void ElectronDecoration::onCreate() {
    // The base call fills the watched list and starts the particles; without it selected() would
    // stay false.
    MapDecoration::onCreate();
    on = 0;
}

// Replaces the base step instead of extending it. The level_133 row has no selected speeds and
// leaves the rest speed untouched, so only the emission is needed here; speeds added to that row
// would have no effect.
void ElectronDecoration::onStep() {
    on = selected() ? 1 : 0;
    if (on == 1) emit();
}

// Both colours are drawn before the selection test, so each call takes two values from the random
// generator even at rest. The bolts share the first colour, and the flare has its own.
void ElectronDecoration::onDraw() {
    rt::Draw& d = rt::draw();
    d.setColour(rt::Colour::fromBgr(drawnColour()));
    int flare = drawnColour();
    d.self(*this);
    if (on != 1) return;
    // The button is looked up afresh because the step stores only a flag, not a pointer; if it is
    // gone by now, the bolts and the flare are left out.
    rt::Instance* button = rt::first(rt::KindRef::named("O_L_133"));
    if (!button) return;
    for (int i = 0; i < kBolts; ++i)
        drawLightning(x, y, button->x, button->y, kBoltStepMin, kBoltStepMax, kBoltOffsetMin, kBoltOffsetMax);
    rt::game().effects().effect(rt::OneShotKind::Flare, button->x, button->y, 1, rt::Colour::fromBgr(flare),
                                rt::Layer::Above);
}

// The special column alone picks the class, so a row with Lightning gets the electron's step and
// draw. The loop must go by reference: &s is kept as the row pointer, and the address of a loop
// copy would dangle.
void registerDecorations(rt::Registry& r) {
    for (const DecorationRow& s : kDecorations) {
        if (s.special == DecoSpecial::Lightning)
            r.kind<ElectronDecoration>(s.kind, "", &s).field("on", &ElectronDecoration::on);
        else
            r.kind<MapDecoration>(s.kind, "", &s);
    }
}

}  // namespace game

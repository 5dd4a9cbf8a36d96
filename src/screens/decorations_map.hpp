#pragma once
// The level maps' decorations: pictures beside the level buttons that come alive while the
// selection marker `map_get` stands exactly on one of the buttons they watch. Most run their
// animation, some emit particles, one travels along a path and one throws lightning at its button.
// They take no input and change no game state. One struct over a table of what each kind does.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/game.hpp"

namespace game {

// A speed that the table leaves as it is (the picture's own default of one per frame, or whatever
// it had reached).
inline constexpr double kKeepSpeed = -1;

enum class DecoEmit { None, BigFire, PortalIn, LittleFire, BlueFire, Eye, Electron, Gravitron };
enum class DecoSpecial { None, Path, Lightning };

struct DecorationRow {
    rt::KindName kind;
    const char* levels;            // the watched level buttons: "19,21-25,27-29"
    std::array<double, 4> speeds;  // while selected: one speed, or a set drawn anew each frame;
                                   // 0 ends the set, an empty set leaves the speed alone
    double restSpeed;              // otherwise (kKeepSpeed: untouched)
    double createSpeed;            // at creation (kKeepSpeed: untouched)
    DecoEmit emit;                 // emitted at its place each frame while selected
    DecoSpecial special;
};

std::span<const DecorationRow> decorationRows();
const DecorationRow* findDecorationRow(std::string_view kind);
// "19,21-25,27-29" -> 19 21 22 23 24 25 27 28 29.
std::vector<int> parseLevelList(std::string_view list);

// The path that `level_74_77` travels while one of its buttons is marked.
inline constexpr const char* kFireballPath = "path_level_choose_fireball";
inline constexpr double kFireballSpeed = 5;

struct MapDecoration : rt::Instance {
    explicit MapDecoration(const DecorationRow* s) : row(s) {}
    const DecorationRow* row;
    std::vector<rt::KindRef> watched;
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
    // True while the marker stands exactly on one of the watched buttons.
    bool selected() const;
    void emit();
};

// `level_133`: sparks while selected and two bolts to the level-133 button with a flare on it.
struct ElectronDecoration : MapDecoration {
    using MapDecoration::MapDecoration;
    double on = 0;  // 1 while selected, for the drawing
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

void registerDecorations(rt::Registry& r);

}  // namespace game

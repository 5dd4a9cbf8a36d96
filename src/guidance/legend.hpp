#pragma once
// The bonus legend on the pause panel's help page: six rows, one per random bonus, slide in from the
// left to the page's stop marks, each with the bonus's picture and particles, its name in red and
// what it does in black. When the page closes the marks go and the rows slide on off the screen to
// the right, where each removes itself, so opening the page again and again leaves nothing behind.
#include <string>
#include <vector>

#include "common/services.hpp"
#include "guidance/mover.hpp"

namespace game {

struct LegendRow {
    rt::KindName kind;
    const char* name;
    double nameOffset;  // across from the row, for the red name
    const char* description;
    Preset particles;  // nullptr: none
};
const std::vector<LegendRow>& legendRows();

inline constexpr double kLegendStep = 16;
inline constexpr double kLegendTextX = 100, kLegendTextY = -10;
// A row past this x has left the screen for good.
inline constexpr double kLegendGoneX = 1300;

struct LegendPiece : Mover {
    explicit LegendPiece(const LegendRow* r) : row(r) {}
    const LegendRow* row;
    std::string text, text2;  // description and name, empty until the row first reaches a mark
    double znikacz = 0;

    void onCreate() override;
    void onStep() override;
    void onDraw() override;
    void onRoomEnd() override;
};

void registerLegend(rt::Registry& r);

}  // namespace game

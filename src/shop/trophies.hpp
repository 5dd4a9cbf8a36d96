#pragma once
// The trophy room: the board of lifetime statistics, fourteen trophies drawn earned or locked, and
// the hint a tap on a trophy shows for 90 frames. Everything here only reads the save file.
#include <array>
#include <string>

#include "platform/runtime/game.hpp"

namespace game {

enum class TrophyKind { Achievement, Mode, Final };

struct TrophyRow {
    rt::KindName kind;
    TrophyKind type;
    const char* section;  // Aczki (= 1) or POINTS (at least the threshold)
    const char* key;
    double threshold;
    const char* caption;
    rt::KindName hint;
    rt::Vec2 hintOffset;
    rt::Vec2 captionAt;  // mode and final trophies
};

struct HintRow {
    rt::KindName kind, trophy, partner;
    const char* locked;
    const char* earned;
    rt::Vec2 ellipseFrom, ellipseTo, textAt;
    double sep, wrap;
};

struct ThropyList : rt::Instance {  // `thropy_list`
    std::array<double, 13> numbers{};
    void onCreate() override;
    void onDraw() override;
};

struct Trophy : rt::Instance {
    explicit Trophy(const TrophyRow* r) : row(r) {}
    const TrophyRow* row;
    double earned = 0;
    void onCreate() override;
    void onRelease() override;
    void onDraw() override {}
    void onDrawEnd() override;
};

struct TrophyHint : rt::Instance {
    explicit TrophyHint(const HintRow* r) : row(r) {}
    const HintRow* row;
    std::string text;
    void onCreate() override;
    void onTimer0() override { destroy(); }
    void onDraw() override;
};

void registerTrophies(rt::Registry& r);

}  // namespace game

#pragma once
// The tutorial pictures: arrows, icons, captions and the welcome pieces that slide in to their stop
// marks on a cue from their box and slide away on a touch. They are one kind over the table of each
// picture's cue, steps, stop mark and leaving rule; the four caption pictures also write a word
// beside themselves, and the two "when stuck" pictures follow the stuck box's arrival.
#include <string>
#include <vector>

#include "guidance/mover.hpp"

namespace game {

// Which box flag lets a picture move in.
enum class Cue { Always, Show, Pull, Push, Many, Single };
// What sends a picture away.
enum class Leave { None, AnyPress, PressAfterBox };

struct CaptionRow {
    const char* text;  // nullptr: the picture has no caption
    rt::Colour colour;
    rt::Vec2 offset;
    double sep, wrap;
};

struct TutPictureRow {
    rt::KindName kind;
    Cue cue;
    rt::Vec2 in;          // the entry step; arrows take theirs from their start values
    bool stepFromFields;  // `kierunek_x`, `kierunek_y`
    rt::KindName stop;    // the stop mark it halts at
    Leave leave;
    rt::Vec2 out;
    bool goneOffRight;    // removed once it is past x 1300
    bool goneWithoutBox;  // removed when its box has gone
    double speed;         // picture speed; < 0: its own
    CaptionRow caption;
};
const std::vector<TutPictureRow>& tutPictureRows();

inline constexpr double kPictureGoneX = 1300;

struct TutPicture : Mover {
    explicit TutPicture(const TutPictureRow* r) : row(r) {}
    const TutPictureRow* row;
    double out = 0;  // 1 once it leaves
    double kierunek_x = 0, kierunek_y = 0;
    std::string napis;  // the caption, empty until it first reaches a mark

    void onCreate() override;
    void onStep() override;
    void onDraw() override;

private:
    bool cued() const;
};

// `tut_wall_crusher`, `tut_next_level`: in once the stuck box has arrived, down a step on each
// release after that.
struct StuckPicture : rt::Instance {
    explicit StuckPicture(bool label) : caption(label) {}
    bool caption;
    double out = 0;
    rt::Colour colour;  // the caption's colour, drawn afresh each frame

    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

void registerTutorialPictures(rt::Registry& r);

}  // namespace game

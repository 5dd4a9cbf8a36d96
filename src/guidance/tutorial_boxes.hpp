#pragma once
// The tutorial's text boxes `tut_0` .. `tut_7`, `tut_8a`, `tut_end`: a box of text with a talking
// guide figure slides in to a stop mark, waits for the finger, slides away and mostly moves the game
// on. They are one kind over the table of what each says, how it moves and what sends it away; the
// welcome box turns a page, the power boxes raise cues for their pictures one release at a time, and
// the lock box talks twice before it lets the held-back lesson go. `tut_8` only shows a caption.
#include <string>
#include <vector>

#include "guidance/mover.hpp"

namespace game {

// What sends a box away (counted from its creation, docked or not).
enum class Dismiss {
    Press,          // the finger goes down
    Release,        // the finger is lifted
    Held,           // the finger is down
    SecondRelease,  // the welcome box: its first release turns the page
    ThirdRelease,   // the power boxes: the first two releases raise their cues
    SecondPress,    // the lock box: its first press changes its text
};

// What a box does when its leaving count is up, besides going.
enum class BoxEnd { None, NextRoom, NextRoomStays, ActivateAll, EndFade };

// The power boxes' cues: which sign the second release swaps for which.
struct CueSwap {
    rt::KindName from, to;
};

struct TutBoxRow {
    rt::KindName kind;
    double xscale, yscale;
    rt::Vec2 figureAt, figureFollow;  // from the box, at creation and each frame
    const char* text;
    const char* text2;  // the second page or the lock box's second word; nullptr: none
    rt::Vec2 in;
    rt::KindName stop;
    Dismiss dismiss;
    rt::Vec2 out;
    rt::Vec2 textOffset;
    double wrap;
    int removal;  // frames of leaving before it goes
    BoxEnd end;
    const char* nextRoom;  // for NextRoom and NextRoomStays
    CueSwap swap;          // the power boxes' sign swap
};
const std::vector<TutBoxRow>& tutBoxRows();

struct TutBox : Mover {
    explicit TutBox(const TutBoxRow* r) : row(r) {}
    const TutBoxRow* row;

    std::string text;
    double znikacz = 0;  // dismissed
    double licznik = 0;  // frames since dismissal
    GuideFigure maskot;
    // The cues the pictures read: the welcome box's second page (`show`), the power boxes' first and
    // second releases (`pull`/`push` or `many`/`single`), the stuck box's arrival (`ready`).
    double show = 0, cue1 = 0, cue2 = 0, ready = 0;
    double leaving = 0;  // the lock box's second press
    int releases = 0;
    rt::InstanceRef arrow, circle, base;  // what the pull box labels and moves

    void onCreate() override;
    void onStep() override;
    void onDraw() override;

    bool dismissed() const { return row->dismiss == Dismiss::SecondPress ? leaving == 1 : znikacz == 1; }

private:
    void input();
    void whileDismissed();
    void finish();
};

// `tut_8`: slides in and shows its caption until the room ends.
struct TutCaptionBox : Mover {
    void onCreate() override;
    void onStep() override;
    void onDraw() override;
};

// Reads a cue of the one box of a kind: nullptr when the room has none.
const TutBox* tutBox(rt::KindName kind);

void registerTutorialBoxes(rt::Registry& r);

}  // namespace game

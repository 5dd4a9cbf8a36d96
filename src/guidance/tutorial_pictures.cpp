/*
 * Moves the tutorial's pictures from a table of cues, steps and leaving rules. A picture polls its
 * box through tutBox(): cueBox() picks the box, cued() the flag on it, and until that flag is up
 * the picture does not enter. After that it goes step by step to its mark, and a press that meets
 * its leaving rule sets out, which ends the entry and moves it by the leaving step. Two further
 * pictures follow the stuck box's ready flag instead.
 */
#include "guidance/tutorial_pictures.hpp"

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "guidance/tutorial_boxes.hpp"

namespace game {

namespace {
constexpr rt::Colour kMaroon = rt::Colour::fromBgr(128);
constexpr double kStuckIn = 26, kStuckDrop = 30, kStuckSpeed = 0.3;
constexpr double kCaptionScale = 2;
// Scaling follows wrapping, so sizes meant for the screen are divided by this first: 200 / 0.6 is
// about 333, which is drawn 200 wide.
constexpr double kCaptionFit = 0.6;  // the caption under the next-level picture
}  // namespace

// clang-format off
const std::vector<TutPictureRow>& tutPictureRows() {
    using namespace kind;
    using colours::navy, colours::green, colours::orange;
    const CaptionRow none{nullptr, {}, {}, 0, 0};
    static const std::vector<TutPictureRow> rows = {
        // kind, cue, entry step, from fields, stop mark, leave rule, leave step, off right, without box, speed, caption
        {tut_circ,         Cue::Show,   {26, 0},  false, help_stoper,     Leave::None,          {},        false, false, -1,   none},
        {tut_circle_base,  Cue::Show,   {26, 0},  false, tut_blocker,     Leave::None,          {},        false, false, 0.2,  none},
        {tut_square_base,  Cue::Show,   {26, 0},  false, tut_blocker,     Leave::None,          {},        false, false, -1,   none},
        {tut_arrow_0,      Cue::Show,   {26, 0},  false, tut_circle_base, Leave::None,          {},        false, false, 0.2,  none},
        {tut_arrow,        Cue::Always, {},       true,  help_stoper,     Leave::None,          {},        false, false, 0.3,  none},
        {tut_pull_1,       Cue::Always, {26, 0},  false, help_stoper,     Leave::AnyPress,      {-26, 0},  true,  false, 0.08, none},
        {tut_arrow_pull,   Cue::Pull,   {},       true,  help_stoper,     Leave::None,          {},        false, false, 0.3,  none},
        {tut_arrow_push,   Cue::Push,   {},       true,  help_stoper,     Leave::None,          {},        false, false, 0.3,  none},
        {tut_pull_show,    Cue::Pull,   {0, 26},  false, help_stoper,     Leave::PressAfterBox, {0, -26},  false, true,  0.04,
         {"PULL", navy, {-70, -155}, 10, 100}},
        {tut_push_show,    Cue::Push,   {0, -26}, false, help_stoper,     Leave::PressAfterBox, {0, 26},   false, true,  0.04,
         {"PUSH", green, {-70, 100}, 10, 100}},
        {pull_icon,        Cue::Pull,   {20, 0},  false, help_stoper,     Leave::PressAfterBox, {-26, 0},  true,  false, 0.2,  none},
        {push_icon,        Cue::Push,   {20, 0},  false, help_stoper,     Leave::PressAfterBox, {-26, 0},  true,  false, 0.2,  none},
        {push_icon2,       Cue::Always, {20, 0},  false, help_stoper,     Leave::AnyPress,      {-26, 0},  true,  false, 0.2,  none},
        {tut_arrow_single, Cue::Single, {},       true,  help_stoper,     Leave::None,          {},        false, false, 0.3,  none},
        {tut_arrow_many,   Cue::Many,   {},       true,  help_stoper,     Leave::None,          {},        false, false, 0.3,  none},
        {tut_single_show,  Cue::Single, {0, -26}, false, help_stoper,     Leave::PressAfterBox, {0, 26},   false, false, 0.04,
         {"SINGLE", kMaroon, {-80, 105}, 20, 150}},
        {tut_many_show,    Cue::Many,   {0, 26},  false, help_stoper,     Leave::PressAfterBox, {0, -26},  false, false, 0.04,
         {"MANY", orange, {-80, -150}, 10, 100}},
        {single_icon,      Cue::Single, {20, 0},  false, help_stoper,     Leave::PressAfterBox, {-26, 0},  true,  false, 0.2,  none},
        {many_icon,        Cue::Many,   {20, 0},  false, help_stoper,     Leave::PressAfterBox, {-26, 0},  true,  false, 0.2,  none},
        {tut_mascot,       Cue::Always, {26, 0},  false, help_stoper,     Leave::AnyPress,      {-46, 0},  true,  false, 0.08, none},
    };
    return rows;
}
// clang-format on

namespace {
// The box whose flag cues a picture.
const TutBox* cueBox(Cue c) {
    switch (c) {
        case Cue::Show:
            return tutBox(kind::tut_0);
        case Cue::Pull:
        case Cue::Push:
            return tutBox(kind::tut_2);
        case Cue::Many:
        case Cue::Single:
            return tutBox(kind::tut_4);
        case Cue::Always:
            return nullptr;
    }
    return nullptr;
}
}  // namespace

bool TutPicture::cued() const {
    if (row->cue == Cue::Always) return true;
    const TutBox* b = cueBox(row->cue);
    if (!b) return false;  // a cued picture whose box is not in the room stands still
    switch (row->cue) {
        case Cue::Show:
            return b->show == 1;
        // Pull and many share the first release, push and single the second; cueBox() has already
        // told the two power boxes apart.
        case Cue::Pull:
        case Cue::Many:
            return b->cue1 == 1;
        case Cue::Push:
        case Cue::Single:
            return b->cue2 == 1;
        case Cue::Always:
            break;
    }
    return true;
}

void TutPicture::onCreate() {
    stop = row->stop;
    out = 0;
    kierunek_x = kierunek_y = 0;
    napis.clear();
    // A negative speed, -1 in the table, leaves the picture's frame speed as it was.
    if (row->speed >= 0) frameSpeed = row->speed;
}

void TutPicture::onStep() {
    // For rows that go with their box. Setting this on a Cue::Always row would destroy the picture
    // on its first step, as that cue has no box.
    if (row->goneWithoutBox && !cueBox(row->cue)) {
        destroy();
        return;
    }
    // Arrows take their direction from the two fields, which onCreate zeroes; until something sets
    // them the arrow stays put.
    rt::Vec2 step = row->stepFromFields ? rt::Vec2{kierunek_x, kierunek_y} : row->in;
    // A docked picture still calls enter() each step, so when its mark is removed or deactivated
    // it slides on in the same direction, without out being set.
    if (cued() && out == 0) enter(step);
    if (row->caption.text && napis.empty() && atStop()) napis = row->caption.text;
    if (out == 0 && rt::input().pressed()) {
        const TutBox* b = cueBox(row->cue);
        // PressAfterBox needs the box still in the room and already dismissed. For `tut_2` that
        // means three releases first, and the next press sends the picture off.
        if (row->leave == Leave::AnyPress || (row->leave == Leave::PressAfterBox && b && b->dismissed()))
            out = 1;
    }
    if (out == 1) move(row->out);
    // The rows that set this enter to the right and leave to the left, so it catches a picture
    // whose entry step carried it on past its mark.
    if (row->goneOffRight && x > kPictureGoneX) destroy();
}

void TutPicture::onDraw() {
    const CaptionRow& c = row->caption;
    // Until the picture has docked, napis is empty and no caption is drawn. With wrap 100 and
    // scale 2, PULL has 200 px of width on screen.
    if (c.text)
        drawAdvice(napis, x + c.offset.x, y + c.offset.y,
                   {.wrap = c.wrap, .sep = c.sep, .scale = kCaptionScale}, 1, c.colour);
    rt::draw().self(*this);
}

void StuckPicture::onCreate() {
    frameSpeed = kStuckSpeed;
    out = 0;
    colour = colours::red;
}

void StuckPicture::onStep() {
    const TutBox* box = tutBox(kind::tut_8a);
    if (!box) return;
    if (box->ready == 1 && !rt::world().overlaps(*this, kind::help_stoper)) {
        x -= kStuckIn;
        out = 1;
    }
    if (out == 1 && rt::input().released()) {
        // Removing the marks also ends the halt above, so from the next step the picture moves
        // left again while the box is there.
        removeEvery(kind::help_stoper);
        y += kStuckDrop;
    }
    colour = rt::rng(rt::RngStream::looks).choose({colours::red, colours::blue, colours::orange});
}

void StuckPicture::onDraw() {
    rt::draw().self(*this);
    if (!caption) return;
    // Laid out 200 px wide with lines 20 px apart, in the advice font's size.
    drawAdvice("JUMP TO NEXT LEVEL", x - 60, y + 40,
               {.wrap = 200 / kCaptionFit, .sep = 20 / kCaptionFit, .scale = kCaptionFit}, 1, colour);
}

void registerTutorialPictures(rt::Registry& r) {
    for (const TutPictureRow& row : tutPictureRows())
        r.kind<TutPicture>(row.kind, "", &row)
            .field("out", &TutPicture::out)
            .field("kierunek_x", &TutPicture::kierunek_x)
            .field("kierunek_y", &TutPicture::kierunek_y)
            .field("napis", &TutPicture::napis);
    // The last argument is the caption switch: of the two, only `tut_next_level` draws the text.
    r.kind<StuckPicture>(kind::tut_wall_crusher, "", false).field("out", &StuckPicture::out);
    r.kind<StuckPicture>(kind::tut_next_level, "", true).field("out", &StuckPicture::out);
}

}  // namespace game

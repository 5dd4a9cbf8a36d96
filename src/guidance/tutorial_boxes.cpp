/*
 * Runs the tutorial's lesson boxes from one table. Each step puts the figure beside the box, moves
 * the box towards its mark, reads the finger, and once dismissed moves it out and counts steps up
 * to the row's removal, when finish() clears up and may change the room. The flags set along the
 * way are read by the tutorial pictures through tutBox(), so a change to when one is raised also
 * changes when pictures move.
 */
#include "guidance/tutorial_boxes.hpp"

#include "common/kinds.hpp"

namespace game {

namespace {
constexpr double kBoxSpeed = 0.1, kFigureSpeed = 0.1;
constexpr double kArrowDrop = 26;  // the pull box sends its arrow down as it leaves
constexpr double kLabelUp = 45, kLabelScale = 0.8;
constexpr double kCaptionStep = 16;
}  // namespace

// clang-format off
const std::vector<TutBoxRow>& tutBoxRows() {
    using namespace kind;
    static const std::vector<TutBoxRow> rows = {
        {tut_0, 2, 2.6, {-50, 50}, {-200, 50}, "WELCOME TO PUDO!I WILL TEACH YOU HOW TO PLAY!",
         "YOUR GOAL IS MOVE BLOCKS INTO THEIR BASES", {0, -16}, help_stoper, Dismiss::SecondRelease, {-18, 0},
         {-100, -65}, 320, 50, BoxEnd::NextRoom, "room_tutorial1", {}},
        {tut_1, 2.3, 2, {-300, 50}, {-250, 50}, "NOW PULL BLOCK TO THE BASE!", nullptr, {-26, 0}, help_stoper,
         Dismiss::Press, {26, 0}, {-110, -45}, 420, 50, BoxEnd::None, nullptr, {}},
        {tut_2, 2.3, 2, {-400, 50}, {-250, 50}, "HERE SELECT THE TYPE OF POWER", nullptr, {-16, 0}, help_stoper,
         Dismiss::ThirdRelease, {18, 0}, {-100, -45}, 420, 50, BoxEnd::NextRoomStays, "room_tutorial2",
         {pull_sign, push_sign}},
        {tut_3, 2.3, 2, {-300, 50}, {-250, 50}, "NOW SELECT PUSH AND MOVE CIRCLES TO THE BASE", nullptr, {0, -16},
         help_stoper, Dismiss::Held, {18, 0}, {-100, -45}, 420, 50, BoxEnd::None, nullptr, {}},
        {tut_4, 2.3, 2, {-300, 50}, {-200, 50}, "HERE SELECT HOW MANY BLOCKS YOU MOVE", nullptr, {-16, 0}, help_stoper,
         Dismiss::ThirdRelease, {18, 0}, {-120, -45}, 420, 50, BoxEnd::NextRoomStays, "room_tutorial5", {many, single}},
        {tut_5, 2.3, 2, {-300, 50}, {-200, 50}, "SELECT SINGLE AND MOVE CIRCLES TO THE BASE", nullptr, {-16, 0},
         help_stoper, Dismiss::Held, {28, 0}, {-100, -45}, 420, 50, BoxEnd::None, nullptr, {}},
        {tut_6, 2.3, 2, {-100, 50}, {-250, 50}, "TAP MASCOT TO LOCK POWER ON ONE TYPE OF BLOCKS",
         "NOW LOCK CIRCLE AND MOVE IT TO THE BASE", {-26, 0}, help_stoper, Dismiss::SecondPress, {26, 0},
         {-110, -45}, 420, 50, BoxEnd::ActivateAll, nullptr, {}},
        {tut_7, 2.3, 2, {-100, 50}, {-250, 50}, "NOW LOCK CIRCLE AND MOVE IT TO THE BASE", nullptr, {26, 0},
         tut_blocker, Dismiss::Press, {-26, 0}, {-110, -45}, 420, 80, BoxEnd::None, nullptr, {}},
        {tut_8a, 2.2, 2, {-50, 50}, {-250, 50}, "IF YOU GET STUCK IN LEVEL YOU CAN USE:", nullptr, {26, 0},
         help_stoper, Dismiss::Release, {0, 28}, {-80, -45}, 320, 50, BoxEnd::NextRoom, "room_tutorial8", {}},
        {tut_end, 2.2, 2, {-50, 50}, {-250, 50}, "NOW YOU ARE READY TO GO!", nullptr, {26, 0}, help_stoper,
         Dismiss::Release, {-28, 0}, {-80, -45}, 320, 50, BoxEnd::EndFade, nullptr, {}},
    };
    return rows;
}
// clang-format on

const TutBox* tutBox(rt::KindName k) {
    rt::Instance* i = rt::first(k);
    return i ? &i->as<TutBox>() : nullptr;
}

void TutBox::onCreate() {
    stop = row->stop;
    alpha = 0;
    licznik = znikacz = 0;
    frameSpeed = kBoxSpeed;
    xscale = row->xscale;
    yscale = row->yscale;
    maskot.make(x + row->figureAt.x, y + row->figureAt.y);
    text = row->text;
    // Only the pull box looks these up, and only once, so they must be in the room before it. In
    // the other boxes the references stay empty and the code that uses them skips them.
    if (row->kind.slot == kind::tut_1.slot) {
        circle = rt::first(kind::circle_tut);
        base = rt::first(kind::circle_end_tut);
        arrow = rt::first(kind::tut_arrow);
    }
}

void TutBox::onStep() {
    const bool lockBox = row->dismiss == Dismiss::SecondPress;
    // input() runs later in the step, so the second page appears on the step after the release
    // that sets show.
    if (row->dismiss == Dismiss::SecondRelease) text = show == 0 ? row->text : row->text2;
    // The lock box's figure talks all the time; the others' only while their box shows.
    maskot.place(x + row->figureFollow.x, y + row->figureFollow.y, lockBox ? kFigureSpeed : 0);
    if (znikacz == 0 && enter(row->in)) {
        alpha = 1;
        // place() has just set the speed to 0 in every box but the lock box, so a docked box has
        // to start its figure again each step.
        maskot.animate(kFigureSpeed);
        ready = 1;
    }
    // Read before the dismissed() test, so the step that dismisses the box is already its first of
    // leaving: with a removal of 50, finish() runs 49 steps after it.
    input();
    if (dismissed()) {
        alpha = 0;
        move(row->out);
        if (!lockBox) maskot.animate(0);
        licznik += 1;
        whileDismissed();
    }
    if (licznik >= row->removal) finish();
}

void TutBox::input() {
    const rt::Input& in = rt::input();
    switch (row->dismiss) {
        case Dismiss::Press:
            if (in.pressed()) znikacz = 1;
            break;
        case Dismiss::Release:
            if (in.released()) znikacz = 1;
            break;
        case Dismiss::Held:
            // A finger already down when the box appears counts too, which can dismiss it on its
            // first step.
            if (in.held()) znikacz = 1;
            break;
        case Dismiss::SecondRelease:
            if (!in.released()) break;
            if (show == 0)
                show = 1;
            else
                znikacz = 1;
            break;
        case Dismiss::ThirdRelease:
            // Once dismissed, later releases are ignored, so the count stops at three: release 1
            // raises cue1, release 2 raises cue2 and swaps the signs, release 3 dismisses.
            if (znikacz != 0 || !in.released()) break;
            if (++releases == 1) {
                cue1 = 1;
            } else if (releases == 2) {
                cue2 = 1;
                // A sign the player already switched by hand stays as it is.
                for (rt::Instance* s : rt::world().all(row->swap.from)) {
                    rt::create(row->swap.to, s->x, s->y);
                    s->destroy();
                }
            } else {
                znikacz = 1;
            }
            break;
        case Dismiss::SecondPress:
            if (!in.pressed()) break;
            if (znikacz == 0) {
                text = row->text2;
                znikacz = 1;  // here it only ends the entry: the box stays shown
            } else {
                // dismissed() looks at leaving for this box, since znikacz is already 1 from the
                // first press.
                leaving = 1;
            }
            break;
    }
}

// While a box leaves, the pictures it held at their marks slide on.
void TutBox::whileDismissed() {
    // With its mark inactive, a picture that no press has sent off finds nothing to halt it, and
    // its entry step carries it on. The welcome box also frees the pictures held by `tut_blocker`.
    if (row->dismiss == Dismiss::SecondRelease) {
        rt::world().deactivate(kind::help_stoper);
        rt::world().deactivate(kind::tut_blocker);
    } else if (row->dismiss == Dismiss::ThirdRelease) {
        rt::world().deactivate(kind::help_stoper);
    }
    if (rt::Instance* a = arrow.get()) a->y += kArrowDrop;
}

void TutBox::finish() {
    // This box is not destroyed, so pictures can still find it and read its cues until the room
    // changes. The count stays past removal, so this branch runs again on each further step.
    if (row->end == BoxEnd::NextRoomStays) {
        rt::game().goTo(row->nextRoom);
        maskot.removeAll();
        return;
    }
    if (row->end == BoxEnd::ActivateAll) rt::world().activateAll();
    // The lines below still use row, maskot, x and y, so the object has to outlive this call.
    destroy();
    removeEvery(kind::help_stoper);
    maskot.removeAll();
    if (row->end == BoxEnd::NextRoom) rt::game().goTo(row->nextRoom);
    if (row->end == BoxEnd::EndFade && !rt::exists(kind::tut_end_fade)) rt::create(kind::tut_end_fade, x, y);
}

void TutBox::onDraw() {
    rt::draw().self(*this);
    drawAdvice(text, x + row->textOffset.x, y + row->textOffset.y, {.wrap = row->wrap}, alpha);
    if (row->kind.slot != kind::tut_1.slot) return;
    // The labels share the box's alpha, so they show only from docking until dismissal.
    const AdviceText label{.wrap = 420, .scale = kLabelScale};
    if (rt::Instance* c = circle.get()) drawAdvice("BLOCK", c->x, c->y - kLabelUp, label, alpha);
    if (rt::Instance* b = base.get()) drawAdvice("BASE", b->x, b->y - kLabelUp, label, alpha);
}

void TutCaptionBox::onCreate() {
    stop = kind::help_stoper;
    alpha = 0;
    frameSpeed = kBoxSpeed;
    xscale = 2.2;
    yscale = 2;
}

void TutCaptionBox::onStep() {
    if (enter({-kCaptionStep, 0})) alpha = 1;
}

void TutCaptionBox::onDraw() {
    rt::draw().self(*this);
    drawAdvice("BONUS IN GAME", x - 90, y - 45, {.wrap = 350}, alpha);
}

void registerTutorialBoxes(rt::Registry& r) {
    for (const TutBoxRow& row : tutBoxRows()) {
        auto k = r.kind<TutBox>(row.kind, "", &row)
                     .field("text", &TutBox::text)
                     .field("znikacz", &TutBox::znikacz)
                     .field("licznik", &TutBox::licznik)
                     .field("show", &TutBox::show)
                     .field("ready", &TutBox::ready);
        // The power boxes' cues under the names of the signs they teach.
        if (row.swap.from.name) {
            // `tut_2` swaps from pull_sign and gets `pull` and `push`; `tut_4` swaps from many and
            // gets `many` and `single`.
            const bool direction = row.swap.from.slot == kind::pull_sign.slot;
            k.field(direction ? "pull" : "many", &TutBox::cue1)
                .field(direction ? "push" : "single", &TutBox::cue2);
        }
    }
    r.kind<TutCaptionBox>(kind::tut_8);
}

}  // namespace game

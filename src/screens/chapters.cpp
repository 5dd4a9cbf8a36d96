/*
 * Decides from the save keys whether each chapter, bonus mode and next-map arrow is locked, for
 * sale or open, and lets the player enter or buy it. Each card or arrow works out its gate once at
 * creation and stores it; the picture, the pulse and the release handler then follow that stored
 * value. A release on an open one leads to its room, and on a pulsing one to its purchase dialog.
 * The tables at the top tie each number to its kinds, keys, rooms and captions.
 */
#include "screens/chapters.hpp"

#include <array>
#include <string>

#include "common/globals.hpp"
#include "common/kinds.hpp"
#include "common/save_keys.hpp"
#include "common/sound.hpp"
#include "screens/selection.hpp"

namespace game {

namespace {

struct ChapterInfo {
    rt::KindName kind;
    int prevLast, first;  // the previous chapter's last level, its own first level (0: none)
    rt::KindName dialog;
    const char* map;
    const char* title;
    const char* levels;
};

// Entry 0 is a placeholder, so a chapter number is its own index. In every later row with a
// previous chapter, first is prevLast plus one, as in 59 and 60 for chapter 3, and the caption
// must be kept in step by hand.
constexpr std::array<ChapterInfo, 6> kChapters{{
    {{}, 0, 0, {}, "", "", ""},
    {kind::chapter_1kartka, 0, 0, {}, "level_choose", "CHAPTER 1", "1-29"},
    {kind::chapter_2_kartka, 29, 30, kind::buy_chapter2, "level_choose2", "CHAPTER 2", "30-59"},
    {kind::chapter_3_kartka, 59, 60, kind::buy_chapter3, "level_choose3", "CHAPTER 3", "60-91"},
    {kind::chapter_4_kartka, 91, 92, kind::buy_chapter4, "level_choose4", "CHAPTER 4", "92-124"},
    {kind::chapter_5_kartka, 124, 125, kind::buy_chapter5, "level_choose5", "CHAPTER 5", "125-150"},
}};

struct ModeInfo {
    rt::KindName kind;
    const char* key;
    int chapter;  // the chapter whose card, once open, puts the mode on sale
    rt::KindName dialog;
    const char* room;
    const char* title;
};

// The order matters: ModeCard::onCreate takes the row before as the mode that must be owned first.
constexpr std::array<ModeInfo, 4> kModes{{
    {kind::cannon_arena_card, save::CANNON, 2, kind::buy_cannon_arena, "cannon_arena", "CANNON ARENA"},
    {kind::random_playground_card, save::PLAYGROUND, 3, kind::buy_random_playground, "random_playground",
     "PLAYGROUND"},
    {kind::bugs_defence_card, save::BUGS, 4, kind::buy_bugs_defence, "bugs_defence", "BUGS DEFENCE"},
    {kind::gravity_chamber_card, save::GRAVITY, 5, kind::buy_gravity_chamber, "gravity_chamber", "GRAVITY"},
}};

constexpr double kCardPulse = 0.08, kArrowPulse = 0.1;
constexpr rt::Colour kInk{40, 40, 60};

// A key that is not in the save reads as 0, and the gates tell that apart from 1 and from other
// values.
double readKey(const char* section, const std::string& key) {
    auto s = rt::save().open();
    return s.readReal(section, key, 0);
}
double levelKey(int n) {
    return readKey(save::Levels, save::keyL(n));
}
double chapterKey(int n) {
    return readKey(save::Chapters, save::keyChapter(n));
}

// Locked and open pictures stand still; a card for sale animates from its locked frame.
void show(rt::Instance& i, Gate g, double pulse) {
    i.frame = g == Gate::Open ? 0 : 1;
    i.frameSpeed = g == Gate::Pulsing ? pulse : 0;
}

// A card for sale opens its purchase dialog once; the view follows the card until it closes.
void offer(rt::Instance& card, rt::KindName dialog) {
    // Both tests come before the view is touched, so a dialog that is not built or is already up
    // leaves the view where it was.
    if (!built(dialog) || rt::exists(dialog)) return;
    rt::world().view0().follow = &card;
    rt::create(dialog, card.x, card.y);
}

void caption(const char* text, double x, double y, double scale) {
    rt::TextStyle st;
    st.xs = st.ys = scale;
    st.corners.fill(kInk);
    // Measured with the same style it is drawn in, so the scale is already counted. A text of 200
    // by 40 centred on (500, 300) starts at (400, 280).
    rt::Vec2 size = rt::draw().textSize("font0", text, st);
    rt::draw().text("font0", text, x - size.x / 2, y - size.y / 2, st);
}

}  // namespace

// An opened first level settles it. Otherwise the chapter is for sale only if the previous
// chapter's last level and the chapter's own key are both 1. For chapter 3, level 60 at 1 gives
// Open; level 60 at 0 with level 59 and the key at 1 gives Pulsing; anything else is Locked. The
// number must not exceed 5, the last row.
Gate chapterGate(int chapter) {
    if (chapter <= 1) return Gate::Open;
    const ChapterInfo& c = kChapters[static_cast<size_t>(chapter)];
    double first = levelKey(c.first);
    if (first == 1) return Gate::Open;
    if (first == 0 && levelKey(c.prevLast) == 1 && chapterKey(chapter) == 1) return Gate::Pulsing;
    return Gate::Locked;
}

Gate modeGate(int mode) {
    const ModeInfo& m = kModes[static_cast<size_t>(mode)];
    // An owned mode stays open whatever its chapter's state. Otherwise the chapter must be fully
    // open, not merely for sale, before the mode pulses.
    if (readKey(save::Chapters, m.key) == 1) return Gate::Open;
    return chapterGate(m.chapter) == Gate::Open ? Gate::Pulsing : Gate::Locked;
}

// Differs from chapterGate in that the chapter key alone opens the arrow once the previous chapter
// is finished. For chapter 2 with level 29 at 1, key 1 gives Open here, while the card still
// pulses as long as level 30 is 0.
Gate arrowGate(int chapter) {
    if (levelKey(kChapters[static_cast<size_t>(chapter)].prevLast) != 1) return Gate::Locked;
    double key = chapterKey(chapter);
    if (key == 1) return Gate::Open;
    return key == 0 ? Gate::Pulsing : Gate::Locked;
}

bool surveyAvailable() {
    rt::Instance* s = rt::first(kind::survey_control);
    const rt::FieldEntry* f = s ? s->kind->field("survey_available") : nullptr;
    if (!f) return false;
    // The field may hold text or a number. Text counts only as exactly "true" or "1", a number
    // whenever it is not zero.
    rt::Value v = f->get(*s);
    return v.isText() ? v.text() == "true" || v.text() == "1" : v.number() != 0;
}

void ChapterCard::onCreate() {
    frameSpeed = 0;
    if (chapter <= 1) {
        gate = Gate::Open;
        show(*this, gate, kCardPulse);
        return;
    }
    unlocked = chapterKey(chapter);
    gate = chapterGate(chapter);
    show(*this, gate, kCardPulse);
    survey = surveyAvailable();
    // Chapter 2 wants the survey whenever it is locked. A later chapter wants it only if its own
    // key is 0 and the chapter before is open, so chapter 4 waits for chapter 3.
    bool wanted =
        chapter == 2 ? gate == Gate::Locked : unlocked == 0 && chapterGate(chapter - 1) == Gate::Open;
    if (survey && wanted && !rt::exists(kind::survey_unlock)) createIfBuilt(kind::survey_unlock, x, y);
}

void ChapterCard::onRelease() {
    // The reference points into a static table, so the callback below can keep it after this
    // handler returns.
    const ChapterInfo& c = kChapters[static_cast<size_t>(chapter)];
    if (gate == Gate::Pulsing) offer(*this, c.dialog);
    releaseSelectable(*this, gate == Gate::Open, [&c] { rt::game().goTo(c.map); });
    if (gate == Gate::Open) sfxOnce("snd_level_click");
}

void ChapterCard::onDraw() {
    rt::draw().self(*this);
    const ChapterInfo& c = kChapters[static_cast<size_t>(chapter)];
    caption(c.title, x, y - 62, 0.5);
    caption(c.levels, x, y + 62, 0.55);
}

void ModeCard::onCreate() {
    const ModeInfo& m = kModes[static_cast<size_t>(mode)];
    unlocked = readKey(save::Chapters, m.key);
    gate = modeGate(mode);
    show(*this, gate, kCardPulse);
    survey = surveyAvailable();
    // Testing mode 0 first keeps the index from becoming -1. For the playground, mode 1, the
    // survey is offered if it is not owned, chapter 3 is not open and the cannon arena's key is 1.
    bool previousOwned = mode == 0 || readKey(save::Chapters, kModes[static_cast<size_t>(mode - 1)].key) == 1;
    if (survey && unlocked != 1 && chapterGate(m.chapter) != Gate::Open && previousOwned &&
        !rt::exists(kind::survey_unlock_special))
        createIfBuilt(kind::survey_unlock_special, x, y);
}

void ModeCard::onStep() {
    // The chapter cards do not change during a visit, so the pulse only ever confirms itself.
    frameSpeed = gate == Gate::Pulsing ? kCardPulse : 0;
}

void ModeCard::onRelease() {
    const ModeInfo& m = kModes[static_cast<size_t>(mode)];
    if (gate == Gate::Pulsing) offer(*this, m.dialog);
    releaseSelectable(*this, gate == Gate::Open, [&m] { rt::game().goTo(m.room); });
    sfx("snd_level_click");
}

void ModeCard::onDraw() {
    rt::draw().self(*this);
    caption(kModes[static_cast<size_t>(mode)].title, x, y + 52, 0.42);
    // Only the first mode's card draws this, so the text appears once and not on each card.
    if (mode == 0 && G().level == 1) {
        rt::TextStyle st;
        st.xs = st.ys = 0.5;
        st.corners.fill(kInk);
        rt::draw().text("font0", "LEVEL TRUE", x, y - 100, st);
    }
}

void NextMapArrow::onCreate() {
    unlocked = chapterKey(chapter);
    gate = arrowGate(chapter);
    show(*this, gate, kArrowPulse);
}

void NextMapArrow::onStep() {
    const rt::ViewState& v = rt::world().view0();
    // Recomputed every step so that the arrow moves with the view. A view of 1024 by 768 at the
    // origin puts it at (686, 112); scrolled right by 100, it sits at x 786.
    x = v.pos.x + v.size.x / 4 + 430;
    y = v.pos.y + v.size.y / 4 - 80;
}

void NextMapArrow::onRelease() {
    const ChapterInfo& c = kChapters[static_cast<size_t>(chapter)];
    // The entry is claimed only when the gate is open. If the claim fails, the second test fails
    // too and nothing happens.
    if (gate == Gate::Open && claimEntry())
        rt::game().goTo(c.map);
    else if (gate == Gate::Pulsing)
        createIfBuilt(c.dialog, x, y);
}

void ChapterFadeOut::onCreate() {
    // Only what exists already goes dark, so the room places the fade last.
    rt::world().deactivateAll(this);
    veil = 1;
}

void ChapterFadeOut::onStep() {
    ++steps;
    // Falls by 0.05 a step: 0.95 after the first, 0.5 after the tenth and 0 at the twentieth. The
    // rate and the step limit must change together, or the veil ends early or jumps.
    veil = 1 - 0.05 * steps;
    if (steps < 20) return;
    destroy();
    rt::draw().setAlpha(1);
    // Undoes the deactivation from onCreate; without it the room's objects would stay inactive
    // after the veil is gone.
    rt::world().activateAll();
}

void ChapterFadeOut::onDraw() {
    rt::draw().rect(0, 0, 1024, 768, rt::Colour::Black, veil, false);
}

void ChapterPicture::onCreate() {
    frame = rt::rng().irandom(0, 2);
    frameSpeed = 0;
}

void ChapterPicture::onBackPress() {
    rt::game().goTo("menu");
}

void ChapterOne2::onCreate() {
    // Looks only once, at creation, so the chapter_1 object must already exist by then; otherwise
    // this one stands still.
    rt::Instance* c = rt::first(kind::chapter_1);
    frameSpeed = c && shownFrame(*c) == 0 ? 0.3 : 0;
}

void registerChapters(rt::Registry& r) {
    // Starts at 1 to skip the placeholder row. The number passed last becomes the card's chapter,
    // which indexes the same table.
    for (int n = 1; n <= 5; ++n)
        r.kind<ChapterCard>(kChapters[static_cast<size_t>(n)].kind, "", n)
            .field("unlocked", &ChapterCard::unlocked);
    for (int m = 0; m < 4; ++m)
        r.kind<ModeCard>(kModes[static_cast<size_t>(m)].kind, "", m).field("unlocked", &ModeCard::unlocked);
    // The kind names are built from the number, giving nxt_2 to nxt_4, and the same number selects
    // the chapter each arrow leads to.
    for (int n = 2; n <= 4; ++n)
        r.kind<NextMapArrow>("nxt_" + std::to_string(n), "", n).field("unlocked", &NextMapArrow::unlocked);
    r.kind<ChapterFadeOut>(kind::chapter_fade_out);
    r.kind<ChapterPicture>(kind::chapter);
    r.kind<rt::Instance>(kind::chapter_1);
    r.kind<ChapterOne2>(kind::chapter_one_2);
}

}  // namespace game

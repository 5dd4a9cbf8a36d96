/*
 * Chains the slides and the room-changing veils from two tables. A release makes a slide leave and
 * create its successor, and the last slide creates `story_fade` instead. The existence of that
 * veil then tells earlier slides still in the room to go, while the veil grows more opaque until
 * it changes the room.
 */
#include "guidance/story.hpp"

#include <algorithm>

#include "common/colours.hpp"
#include "common/kinds.hpp"
#include "common/services.hpp"

namespace game {

namespace {
const StoryRow kSlides[] = {
    {kind::story1, kind::story2},
    {kind::story2, kind::story3},
    {kind::story3, kind::story4},
    {kind::story4, {}},
};
// At 0.02 a step, a limit of 1.5 takes about 75 steps, with the last 25 or so fully opaque; a
// limit of 1 takes about 50.
const VeilRow kVeils[] = {
    {kind::story_unfade, colours::black, 1.5, "room_story"},
    {kind::story_fade, colours::white, 1, "room_tutorial"},
    {kind::tut_end_fade, colours::black, 1, "room_1"},
};
}  // namespace

void StorySlide::onCreate() {
    go = 0;
    if (row->kind.slot == kind::story1.slot) {
        const rt::ViewState& v = rt::world().view0();
        x = v.pos.x + v.size.x / 2;
        y = v.pos.y + v.size.y / 2;
    }
}

// Every slide present answers every release, also one that is already leaving.
void StorySlide::onStep() {
    if (row->next.name) {
        if (rt::exists(kind::story_fade)) {
            destroy();
            return;
        }
        if (rt::input().released()) {
            go = 1;
            // Created before this step's move, so the next slide starts exactly where this one
            // stands now.
            rt::create(row->next, x, y);
        }
        if (go == 1) x -= kSlideStep;
        if (x < kSlideGoneX) destroy();
        return;
    }
    if (rt::input().released()) {
        go = 1;
        rt::create(kind::story_fade, x, y);
    }
    // From full alpha this takes 34 steps, fewer than the veil needs to change the room.
    if (go == 1) alpha = std::max(0.0, alpha - kLastSlideFade);
}

void Veil::onStep() {
    opacity += kVeilStep;
    if (opacity > row->limit) rt::game().goTo(row->room);
}

// The veil covers the room, not the view; past full strength the screen stays black.
void Veil::onDraw() {
    const rt::RoomDef& room = rt::game().room();
    rt::draw().rect(0, 0, room.width, room.height, row->colour, std::min(1.0, opacity), false);
}

void StoryParticles::onCreate() {
    partStart(*this);
}

void StoryParticles::onStep() {
    partTutorialStory(*this);
}

void StoryParticles::onRoomEnd() {
    partEnd(*this);
}

void registerStory(rt::Registry& r) {
    for (const StoryRow& s : kSlides) r.kind<StorySlide>(s.kind, "", &s).field("go", &StorySlide::go);
    for (const VeilRow& v : kVeils) r.kind<Veil>(v.kind, "", &v).field("opacity", &Veil::opacity);
    r.kind<StoryParticles>(kind::story_particles);
}

}  // namespace game

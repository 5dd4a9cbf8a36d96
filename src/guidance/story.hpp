#pragma once
// The story that opens the tutorial: four slides that the player taps through, each sliding away to
// the left as the next takes its place, over drifting motes; and the veils that lead from the level
// map into the story, from the story into the tutorial and from the tutorial into the first level.
#include "platform/runtime/game.hpp"

namespace game {

struct StoryRow {
    rt::KindName kind;
    rt::KindName next;  // the slide a release brings; none: the last slide, which brings the veil
};

struct StorySlide : rt::Instance {  // `story1` .. `story4`
    explicit StorySlide(const StoryRow* r) : row(r) {}
    const StoryRow* row;
    double go = 0;  // 1 once it leaves

    void onCreate() override;
    void onStep() override;
};

struct VeilRow {
    rt::KindName kind;
    rt::Colour colour;
    double limit;  // the room changes once the opacity passes it
    const char* room;
};

// `story_unfade`, `story_fade`, `tut_end_fade`: a rectangle over the whole room, ever more opaque.
struct Veil : rt::Instance {
    explicit Veil(const VeilRow* r) : row(r) {}
    const VeilRow* row;
    double opacity = 0;

    void onCreate() override { opacity = 0; }
    void onStep() override;
    void onDraw() override;
};

struct StoryParticles : rt::Instance {  // `story_particles`
    void onCreate() override;
    void onStep() override;
    void onRoomEnd() override;
};

inline constexpr double kSlideStep = 56, kSlideGoneX = -100;
inline constexpr double kLastSlideFade = 0.03, kVeilStep = 0.02;

void registerStory(rt::Registry& r);

}  // namespace game

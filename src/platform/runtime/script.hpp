#pragma once
// Scripted input: frame-numbered presses, holds, releases, taps, back key, second finger and tilt,
// in logical screen coordinates. Tests, replays, the smoke runs and --script use it; a script
// replaces the real input.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/input.hpp"

namespace rt {

struct ScriptEvent {
    enum class Type { Press, Hold, Release, Tap, Back, Finger1, Tilt };
    Type type = Type::Press;
    int frame = 1;
    int until = 0;  // Hold, Finger1: last frame held
    Vec2 at, to;
    bool hasTo = false;
};

class Script {
public:
    Script& press(int f, Vec2 p);
    Script& release(int f, Vec2 p);
    Script& tap(int f, Vec2 p);
    // Finger 0 down from frame f to frame `until`, moving linearly to `to` (or staying put).
    Script& hold(int f, Vec2 p, int until, std::optional<Vec2> to = std::nullopt);
    Script& back(int f);
    Script& finger1(int f, Vec2 p, int until);
    Script& tilt(int f, Vec2 g);
    Script& add(const ScriptEvent& e) {
        events_.push_back(e);
        return *this;
    }
    // Feeds what happens at the start of frame f.
    void apply(int f, Input& in) const;
    bool empty() const { return events_.empty(); }
    int lastFrame() const;
    const std::vector<ScriptEvent>& events() const { return events_; }

    std::optional<uint64_t> seed;
    int frames = 0;  // a replay's length

    // The JSON format: {"seed": 7, "frames": 900, "events": [{"f": 12, "press": [300, 200]}, ...]}.
    static std::optional<Script> parse(const std::string& text, const std::string& file, std::string& error);
    std::string toJson() const;
    // Joins runs of one-frame holds at one place into single holds (recordings are frame by frame).
    Script compacted() const;

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace rt

/*
 * Keeps timed input as a list of events, plays it into an Input and converts it to and from JSON.
 * The builder methods append events, and parse goes through the same builders after checking each
 * value. apply keeps no position of its own: it scans the whole list for frame f, so the caller
 * must pass every frame once and in order, or a finger or key change is lost. toJson writes the
 * keys that parseEvent reads.
 */
#include "platform/runtime/script.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/util/json_text.hpp"

namespace rt {

using nlohmann::json;

// The braces follow the field order of ScriptEvent: type, frame, until, at, to, hasTo. Returning
// *this lets calls be chained.
Script& Script::press(int f, Vec2 p) {
    events_.push_back({ScriptEvent::Type::Press, f, 0, p, {}, false});
    return *this;
}
Script& Script::release(int f, Vec2 p) {
    events_.push_back({ScriptEvent::Type::Release, f, 0, p, {}, false});
    return *this;
}
Script& Script::tap(int f, Vec2 p) {
    events_.push_back({ScriptEvent::Type::Tap, f, 0, p, {}, false});
    return *this;
}
Script& Script::hold(int f, Vec2 p, int until, std::optional<Vec2> to) {
    // Without a target, `to` equals p, so the interpolation in apply stays put; hasTo remembers
    // whether one was given, for toJson and compacted.
    events_.push_back({ScriptEvent::Type::Hold, f, until, p, to.value_or(p), to.has_value()});
    return *this;
}
Script& Script::back(int f) {
    events_.push_back({ScriptEvent::Type::Back, f, 0, {}, {}, false});
    return *this;
}
Script& Script::finger1(int f, Vec2 p, int until) {
    events_.push_back({ScriptEvent::Type::Finger1, f, until, p, {}, false});
    return *this;
}
// The tilt vector travels in `at`, the field that holds a position for the other events.
Script& Script::tilt(int f, Vec2 g) {
    events_.push_back({ScriptEvent::Type::Tilt, f, 0, g, {}, false});
    return *this;
}

int Script::lastFrame() const {
    int last = frames;
    // Leaves room for the delayed endings in apply: a tap at frame 10 lifts at 12, and a second
    // finger held until 20 lifts at 21. `frames` can only lengthen the result.
    for (const auto& e : events_) last = std::max({last, e.frame + 2, e.until + 1});
    return last;
}

void Script::apply(int f, Input& in) const {
    using T = ScriptEvent::Type;
    // Events need not be sorted by frame, but those that act on the same frame reach the input in
    // list order.
    for (const auto& e : events_) {
        switch (e.type) {
            case T::Press:
                if (e.frame == f) in.fingerDown(0, e.at);
                break;
            case T::Release:
                if (e.frame == f) in.fingerUp(0, e.at);
                break;
            case T::Tap:
                if (e.frame == f) in.fingerDown(0, e.at);
                // The finger goes down on one frame and up two frames later, so a tap at 10 is
                // down during frames 10 and 11. The back key below keeps the same spacing.
                if (e.frame + 2 == f) in.fingerUp(0, e.at);
                break;
            case T::Hold:
                // A hold sends no fingerUp when it ends; that takes a release event.
                if (f >= e.frame && f <= e.until) {
                    // From frame 10 to 14 and x 100 to 200, frame 12 gives t = 0.5 and x = 150. A
                    // one-frame hold would divide by zero, so it takes t = 1 and lands on `to`.
                    double t = e.until > e.frame ? double(f - e.frame) / (e.until - e.frame) : 1.0;
                    Vec2 p = e.at + (e.to - e.at) * t;
                    if (f == e.frame) in.fingerDown(0, p);
                    in.fingerMove(0, p);
                }
                break;
            case T::Back:
                if (e.frame == f) in.backKey(true);
                if (e.frame + 2 == f) in.backKey(false);
                break;
            case T::Finger1:
                if (e.frame == f) in.fingerDown(1, e.at);
                if (f >= e.frame && f <= e.until) in.fingerMove(1, e.at);
                // Unlike a hold, this lifts its finger by itself, on the frame after the last one
                // held.
                if (e.until + 1 == f) in.fingerUp(1, e.at);
                break;
            case T::Tilt:
                if (e.frame == f) in.setTilt(e.at);
                break;
        }
    }
}

namespace {

// Bounds that keep every value inside what the frame counter, the integer casts and the input
// can take. A day of play at 60 frames a second is about five million frames.
constexpr long long kMaxFrame = 100'000'000;
constexpr double kMaxCoordinate = 1e6;  // logical screen px
constexpr double kMaxTilt = 100;        // g

[[noreturn]] void bad(const std::string& what) {
    throw std::runtime_error(what);
}

// A whole number in [lo, hi], checked before it is cast.
long long whole(const json& j, const std::string& what, long long lo, long long hi) {
    bool ok = j.is_number() && j.get<double>() == std::trunc(j.get<double>()) &&
              j.get<double>() >= double(lo) && j.get<double>() <= double(hi);
    if (!ok) bad(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    // Integers are read in their own type; only a float such as 12.0 takes the way through double.
    return j.is_number_unsigned()  ? static_cast<long long>(j.get<uint64_t>())
           : j.is_number_integer() ? j.get<long long>()
                                   : static_cast<long long>(j.get<double>());
}

Vec2 point(const json& j, const std::string& what, double limit) {
    auto ok = [&](const json& c) { return c.is_number() && std::fabs(c.get<double>()) <= limit; };
    // The size is checked before j[0] and j[1] are touched; || stops at the first failure.
    if (!j.is_array() || j.size() != 2 || !ok(j[0]) || !ok(j[1]))
        bad(what + " needs [x, y] within +-" + std::to_string(static_cast<long long>(limit)));
    return {j[0].get<double>(), j[1].get<double>()};
}

uint64_t seedOf(const json& j) {
    // Seeds run to 2^64 - 1, past what a double holds exactly, so only JSON integers are taken.
    if (j.is_number_unsigned()) return j.get<uint64_t>();
    // The parser stores integers from 0 up as unsigned, so this serves signed values that are not
    // negative. -1 and 7.0 are both refused.
    if (j.is_number_integer() && j.get<int64_t>() >= 0) return static_cast<uint64_t>(j.get<int64_t>());
    bad("\"seed\" must be a whole number from 0 to 18446744073709551615");
}

// Adds one event to s; n counts from 1 and only names the event in messages. The first action
// found in the chain wins, so an event with both "press" and "hold" is a press.
void parseEvent(Script& s, const json& e, int n) {
    const std::string what = "event " + std::to_string(n);
    if (!e.is_object() || !e.contains("f")) bad(what + " needs a frame \"f\" of 1 or more");
    int f = static_cast<int>(whole(e["f"], what + " \"f\"", 1, kMaxFrame));
    auto at = [&](const char* key) { return point(e[key], what + " '" + key + "'", kMaxCoordinate); };
    // An absent "until" means one frame, and a given one can't lie before f, which is why f is
    // read first.
    auto until = [&]() {
        return e.contains("until") ? static_cast<int>(whole(e["until"], what + " \"until\"", f, kMaxFrame))
                                   : f;
    };
    if (e.contains("press"))
        s.press(f, at("press"));
    else if (e.contains("release"))
        s.release(f, at("release"));
    else if (e.contains("tap"))
        s.tap(f, at("tap"));
    else if (e.contains("hold")) {
        std::optional<Vec2> to;
        if (e.contains("to")) to = at("to");
        s.hold(f, at("hold"), until(), to);
    } else if (e.contains("back"))
        s.back(f);
    else if (e.contains("finger1"))
        s.finger1(f, at("finger1"), until());
    else if (e.contains("tilt"))
        s.tilt(f, point(e["tilt"], what + " 'tilt'", kMaxTilt));
    else
        bad(what + " has no known action");
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, const std::string& file, std::string& error) {
    std::optional<json> doc = parseJson(text, error);
    if (!doc) {
        error = file + ": " + error;
        return std::nullopt;
    }
    Script s;
    // An error in any event discards the whole script, so a caller never plays part of one.
    try {
        if (!doc->is_object()) bad("a script is an object {\"frames\": n, \"events\": [...]}");
        if (doc->contains("seed")) s.seed = seedOf((*doc)["seed"]);
        if (doc->contains("frames"))
            s.frames = static_cast<int>(whole((*doc)["frames"], "\"frames\"", 0, kMaxFrame));
        if (auto events = doc->find("events"); events != doc->end()) {
            if (!events->is_array()) bad("\"events\" must be a list");
            int n = 0;
            for (const json& e : *events) parseEvent(s, e, ++n);
        }
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return std::nullopt;
    }
    return s;
}

Script Script::compacted() const {
    Script out;
    out.seed = seed;
    out.frames = frames;
    for (const auto& e : events_) {
        // One-frame holds at 5, 6 and 7 on the same point become one hold from 5 to 7. Only the
        // last event written is compared, so any event between two holds ends the run.
        if (e.type == ScriptEvent::Type::Hold && !out.events_.empty()) {
            ScriptEvent& last = out.events_.back();
            // A hold with a target ends somewhere other than `at`, so it can't simply be made
            // longer.
            if (last.type == ScriptEvent::Type::Hold && last.until + 1 == e.frame && last.at == e.at &&
                !last.hasTo) {
                last.until = e.until;
                continue;
            }
        }
        out.events_.push_back(e);
    }
    return out;
}

std::string Script::toJson() const {
    json doc;
    // Left out when unset, so that parse gives back a script without a seed rather than one with
    // seed 0.
    if (seed) doc["seed"] = *seed;
    doc["frames"] = frames;
    json ev = json::array();
    using T = ScriptEvent::Type;
    for (const auto& e : events_) {
        json j{{"f", e.frame}};
        auto pt = [](Vec2 p) { return json::array({p.x, p.y}); };
        switch (e.type) {
            case T::Press:
                j["press"] = pt(e.at);
                break;
            case T::Release:
                j["release"] = pt(e.at);
                break;
            case T::Tap:
                j["tap"] = pt(e.at);
                break;
            case T::Hold:
                j["hold"] = pt(e.at);
                j["until"] = e.until;
                // Written only when a target was given, so hasTo survives a round trip.
                if (e.hasTo) j["to"] = pt(e.to);
                break;
            case T::Back:
                // parseEvent looks only for the key, not at its value.
                j["back"] = true;
                break;
            case T::Finger1:
                j["finger1"] = pt(e.at);
                j["until"] = e.until;
                break;
            case T::Tilt:
                j["tilt"] = pt(e.at);
                break;
        }
        ev.push_back(j);
    }
    doc["events"] = ev;
    return doc.dump(1);
}

}  // namespace rt

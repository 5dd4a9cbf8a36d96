#include "platform/runtime/script.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace rt {

using nlohmann::json;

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
Script& Script::tilt(int f, Vec2 g) {
    events_.push_back({ScriptEvent::Type::Tilt, f, 0, g, {}, false});
    return *this;
}

int Script::lastFrame() const {
    int last = frames;
    for (const auto& e : events_) last = std::max({last, e.frame + 2, e.until + 1});
    return last;
}

void Script::apply(int f, Input& in) const {
    using T = ScriptEvent::Type;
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
                if (e.frame + 2 == f) in.fingerUp(0, e.at);
                break;
            case T::Hold:
                if (f >= e.frame && f <= e.until) {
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
                if (e.until + 1 == f) in.fingerUp(1, e.at);
                break;
            case T::Tilt:
                if (e.frame == f) in.setTilt(e.at);
                break;
        }
    }
}

static Vec2 point(const json& j, const char* what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error(std::string("'") + what + "' needs [x, y]");
    return {j[0].get<double>(), j[1].get<double>()};
}

std::optional<Script> Script::parse(const std::string& text, const std::string& file, std::string& error) {
    Script s;
    try {
        json doc = json::parse(text);
        if (doc.contains("seed")) s.seed = doc["seed"].get<uint64_t>();
        s.frames = doc.value("frames", 0);
        int n = 0;
        for (const auto& e : doc.value("events", json::array())) {
            ++n;
            if (!e.contains("f") || !e["f"].is_number_integer() || e["f"].get<int>() < 1)
                throw std::runtime_error("event " + std::to_string(n) + " needs a frame \"f\" of 1 or more");
            int f = e["f"].get<int>();
            if (e.contains("press")) s.press(f, point(e["press"], "press"));
            else if (e.contains("release")) s.release(f, point(e["release"], "release"));
            else if (e.contains("tap")) s.tap(f, point(e["tap"], "tap"));
            else if (e.contains("hold")) {
                int until = e.value("until", f);
                std::optional<Vec2> to;
                if (e.contains("to")) to = point(e["to"], "to");
                s.hold(f, point(e["hold"], "hold"), until, to);
            } else if (e.contains("back")) s.back(f);
            else if (e.contains("finger1")) s.finger1(f, point(e["finger1"], "finger1"), e.value("until", f));
            else if (e.contains("tilt")) s.tilt(f, point(e["tilt"], "tilt"));
            else throw std::runtime_error("event " + std::to_string(n) + " has no known action");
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
        if (e.type == ScriptEvent::Type::Hold && !out.events_.empty()) {
            ScriptEvent& last = out.events_.back();
            if (last.type == ScriptEvent::Type::Hold && last.until + 1 == e.frame && last.at == e.at && !last.hasTo) {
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
    if (seed) doc["seed"] = *seed;
    doc["frames"] = frames;
    json ev = json::array();
    using T = ScriptEvent::Type;
    for (const auto& e : events_) {
        json j{{"f", e.frame}};
        auto pt = [](Vec2 p) { return json::array({p.x, p.y}); };
        switch (e.type) {
            case T::Press: j["press"] = pt(e.at); break;
            case T::Release: j["release"] = pt(e.at); break;
            case T::Tap: j["tap"] = pt(e.at); break;
            case T::Hold:
                j["hold"] = pt(e.at);
                j["until"] = e.until;
                if (e.hasTo) j["to"] = pt(e.to);
                break;
            case T::Back: j["back"] = true; break;
            case T::Finger1:
                j["finger1"] = pt(e.at);
                j["until"] = e.until;
                break;
            case T::Tilt: j["tilt"] = pt(e.at); break;
        }
        ev.push_back(j);
    }
    doc["events"] = ev;
    return doc.dump(1);
}

}  // namespace rt

/*
 * Reads a JSON object of named sounds into descriptions, and makes samples or lengths from them on
 * request. Loading empties the bank, then sends each entry through the layer or music parsers,
 * which report to one error collector per sound. An entry with any error becomes the click but
 * keeps its name, so the other sounds stay usable. The map serves lookup by name, while the order
 * of the name list gives the sound indices that the audio backends use.
 */
#include "platform/audio/sound_bank.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/util/files.hpp"
#include "platform/util/json_text.hpp"

namespace rt {

namespace {

using nlohmann::json;

constexpr double kMaxMs = 10000;  // one effect layer
constexpr double kMaxMusicSeconds = 300;

// Collects the errors of one sound, each naming the file, the sound and the part.
class EntryErrors {
public:
    EntryErrors(const std::string& file, const std::string& sound, std::vector<std::string>& out)
        : file_(file), sound_(sound), out_(out) {}

    // The part stays on every later error until it is set again, so the parsers clear it after
    // their last layer or track.
    void setPart(std::string part) { part_ = std::move(part); }
    void add(const std::string& what) {
        out_.push_back(file_ + ": sound '" + sound_ + "'" + (part_.empty() ? "" : " " + part_) + ": " + what);
        // Never set back to true: one error anywhere condemns the whole sound.
        ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    // References, not copies: both names and the error list must outlive this object. loadText
    // keeps to this by making a new one for each entry.
    const std::string& file_;
    const std::string& sound_;
    std::vector<std::string>& out_;
    std::string part_;
    bool ok_ = true;
};

// Stream output keeps messages short: 10000 prints as 10000, where std::to_string would give
// 10000.000000.
std::string fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Writes `out` only on success, so a rejected value leaves the default in place. The result tells
// the caller whether the key was given with a usable value.
bool number(const json& value, const std::string& key, double lo, double hi, double& out, EntryErrors& err) {
    if (!value.is_number()) {
        err.add("'" + key + "' must be a number");
        return false;
    }
    double v = value.get<double>();
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(v >= lo && v <= hi)) {
        err.add("'" + key + "' is " + fmt(v) + ", expected " + fmt(lo) + ".." + fmt(hi));
        return false;
    }
    out = v;
    return true;
}

// The keys a layer and a music track share; false if `key` is none of them.
bool voicingKey(const std::string& key, const json& value, Voicing& v, bool& sGiven, EntryErrors& err) {
    if (key == "wave") {
        auto wave = value.is_string() ? waveFromName(value.get<std::string>()) : std::nullopt;
        if (wave)
            v.wave = *wave;
        else
            err.add("unknown wave " + value.dump() + " (sine, square, saw, triangle, noise)");
    } else if (key == "a") {
        number(value, key, 0, kMaxMs, v.env.a, err);
    } else if (key == "d") {
        number(value, key, 0, kMaxMs, v.env.d, err);
    } else if (key == "s") {
        sGiven = number(value, key, 0, 1, v.env.s, err);
    } else if (key == "r") {
        number(value, key, 0, kMaxMs, v.env.r, err);
    } else if (key == "hp") {
        number(value, key, 1, 20000, v.hp, err);
    } else if (key == "lp") {
        number(value, key, 1, 20000, v.lp, err);
    } else if (key == "bp") {
        // A pair sets bp0 and bp1 separately; a single 800 sets both to 800. A list of any other
        // length falls through to number(), which reports that it is not a number.
        if (value.is_array() && value.size() == 2) {
            number(value[0], key, 20, 20000, v.bp0, err);
            number(value[1], key, 20, 20000, v.bp1, err);
        } else if (number(value, key, 20, 20000, v.bp0, err)) {
            v.bp1 = v.bp0;
        }
    } else if (key == "q") {
        number(value, key, 0.1, 100, v.q, err);
    } else if (key == "vibRate") {
        number(value, key, 0, 50, v.vibRate, err);
    } else if (key == "vibDepth") {
        number(value, key, 0, 1, v.vibDepth, err);
    } else if (key == "vol") {
        number(value, key, 0, 1, v.vol, err);
    } else {
        return false;
    }
    // A known key counts as handled even when its value was bad, so the caller does not report it
    // again as unknown.
    return true;
}

// Runs once all keys are read, because it needs both the decay and whether a sustain was given,
// and the keys may come in any order.
void finishEnvelope(Voicing& v, bool sGiven) {
    // A decay with no sustain level given is a struck sound: it dies away.
    if (!sGiven && v.env.d > 0) v.env.s = 0;
}

void parseLayer(const json& j, SynthLayer& layer, EntryErrors& err) {
    if (!j.is_object()) {
        err.add("must be an object");
        return;
    }
    bool sGiven = false, f0Given = false, f1Given = false, msGiven = false;
    for (const auto& [key, value] : j.items()) {
        if (voicingKey(key, value, layer, sGiven, err)) continue;
        if (key == "f0") {
            f0Given = number(value, key, 0, 20000, layer.f0, err);
        } else if (key == "f1") {
            f1Given = number(value, key, 0, 20000, layer.f1, err);
        } else if (key == "ms") {
            msGiven = number(value, key, 1, kMaxMs, layer.ms, err);
        } else if (key == "at") {
            number(value, key, 0, kMaxMs, layer.at, err);
        } else {
            err.add("unknown key '" + key + "'");
        }
    }
    // A bad 'ms' leaves msGiven false but has already been reported; the contains test keeps it
    // from being called missing as well.
    if (!msGiven && !j.contains("ms")) err.add("needs 'ms' (its length)");
    // Noise may go without a pitch and then gets 0. A tone needs one above 0, which the shared
    // 0..20000 range check does not ensure.
    if (layer.wave == Wave::Noise) {
        if (!f0Given) layer.f0 = 0;
    } else if (!f0Given && !j.contains("f0")) {
        err.add("needs 'f0' (its pitch)");
    } else if (f0Given && layer.f0 <= 0) {
        err.add("'f0' must be above 0 for a tone");
    }
    // With no f1 the pitch holds still: f0 of 440 alone gives f1 of 440. This must follow the
    // noise default above, which may still change f0.
    if (!f1Given) layer.f1 = layer.f0;
    finishEnvelope(layer, sGiven);
}

void parseTrack(const json& j, MusicTrack& track, EntryErrors& err) {
    if (!j.is_object()) {
        err.add("must be an object");
        return;
    }
    bool sGiven = false;
    for (const auto& [key, value] : j.items()) {
        if (voicingKey(key, value, track, sGiven, err)) continue;
        if (key == "notes") {
            // A long tune may be split into lines (a list of strings), read as one.
            std::string text, why;
            bool isText = value.is_string();
            if (value.is_array()) {
                isText = true;
                for (const json& line : value) {
                    if (!line.is_string()) isText = false;
                    // The added space keeps the last note of one line apart from the first of the
                    // next. One line that is not a string spoils the whole list.
                    if (isText) text += line.get<std::string>() + " ";
                }
            } else if (isText) {
                text = value.get<std::string>();
            }
            if (!isText)
                err.add("'notes' must be a string or a list of strings");
            else if (!parseNotes(text, track.notes, why))
                err.add(why);
        } else {
            err.add("unknown key '" + key + "'");
        }
    }
    if (!j.contains("notes")) err.add("needs 'notes'");
    // Unlike finishEnvelope, this asks for 'd' in the file itself, so a decay that is only the
    // track's default leaves the sustain alone.
    if (!sGiven && track.env.d > 0 && j.contains("d")) track.env.s = 0;
}

void parseMusic(const json& j, Music& music, EntryErrors& err) {
    if (!j.is_object()) {
        err.add("'music' must be an object");
        return;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "bpm") {
            number(value, key, 20, 400, music.bpm, err);
        } else if (key == "loop") {
            if (value.is_boolean())
                music.loop = value.get<bool>();
            else
                err.add("'loop' must be true or false");
        } else if (key == "tracks") {
            if (!value.is_array() || value.empty()) {
                err.add("'tracks' must be a list of tracks");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                err.setPart("track " + std::to_string(i + 1));
                // The track is added before it is parsed, so even a bad one keeps its place and
                // the numbers in messages match the file.
                parseTrack(value[i], music.tracks.emplace_back(), err);
            }
            err.setPart("");
        } else {
            err.add("unknown music key '" + key + "'");
        }
    }
    if (!j.contains("bpm")) err.add("music needs 'bpm'");
    // Without tracks there is no length to check. A 'tracks' value of the wrong kind was reported
    // above, so only an absent key adds an error here.
    if (music.tracks.empty()) {
        if (!j.contains("tracks")) err.add("music needs 'tracks'");
        return;
    }
    double longest = 0;
    for (const MusicTrack& t : music.tracks) longest = std::max(longest, trackBeats(t));
    // A beat lasts 60 / bpm seconds, so at 120 bpm the limit is 600 beats.
    if (longest * 60.0 / music.bpm > kMaxMusicSeconds) err.add("music is longer than 300 s");
    if (music.loop) {
        for (size_t i = 0; i < music.tracks.size(); ++i) {
            double beats = trackBeats(music.tracks[i]);
            // Beat counts are floating-point, so tiny rounding differences still count as equal.
            if (std::abs(beats - longest) > 1e-9)
                err.add("track " + std::to_string(i + 1) + " lasts " + fmt(beats) + " beats, the longest " +
                        fmt(longest) + ": a looping tune needs equal tracks");
        }
    }
}

bool parseSound(const json& j, SoundDesc& desc, EntryErrors& err) {
    if (!j.is_object()) {
        err.add("must be an object with \"layers\" or \"music\"");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "layers") {
            if (!value.is_array() || value.empty()) {
                err.add("'layers' must be a list of layers");
                continue;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                err.setPart("layer " + std::to_string(i + 1));
                parseLayer(value[i], desc.layers.emplace_back(), err);
            }
            err.setPart("");
        } else if (key == "music") {
            parseMusic(value, desc.music.emplace(), err);
        } else {
            err.add("unknown key '" + key + "'");
        }
    }
    // The two sides are equal when both kinds are absent (true, true) or both present (false,
    // false); exactly one kind passes.
    if (desc.layers.empty() == !desc.music.has_value()) err.add("needs either \"layers\" or \"music\"");
    return err.ok();
}

}  // namespace

bool SoundBank::load(const std::string& path, std::vector<std::string>& errors) {
    std::string text, why;
    if (!readTextFile(path, text, &why)) {
        // loadText clears the bank itself, but a failed read never gets there, so the old sounds
        // are dropped here.
        sounds_.clear();
        names_.clear();
        errors.push_back(path + ": cannot open the sounds file (" + why + ")");
        return false;
    }
    return loadText(text, path, errors);
}

// True means only that the text was an object of sounds. Bad entries still give true and show up
// in `errors` alone, so callers must look at both.
bool SoundBank::loadText(std::string_view text, const std::string& fileName,
                         std::vector<std::string>& errors) {
    sounds_.clear();
    names_.clear();
    std::string why;
    std::optional<json> parsed = parseJson(text, why);
    if (!parsed) {
        errors.push_back(fileName + ": " + why);
        return false;
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        errors.push_back(fileName + ": expected an object of sounds by name");
        return false;
    }
    for (const auto& [name, entry] : root.items()) {
        EntryErrors err(fileName, name, errors);
        SoundDesc desc;
        if (!parseSound(entry, desc, err)) desc = clickSound();
        // Both containers grow together, and a replaced sound is listed too, so each listed name
        // can be found.
        sounds_.emplace(name, std::move(desc));
        names_.push_back(name);
    }
    return true;
}

const SoundDesc* SoundBank::find(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

// Synthesises afresh on each call and keeps nothing, so a caller that needs the samples again
// should hold on to them.
std::vector<int16_t> SoundBank::pcm(std::string_view name) const {
    const SoundDesc* d = find(name);
    return synthesise(d ? *d : clickSound());
}

// Falls back to the click just as pcm does, so length and samples come from the same description.
size_t SoundBank::lengthSamples(std::string_view name) const {
    const SoundDesc* d = find(name);
    return synthLength(d ? *d : clickSound());
}

}  // namespace rt

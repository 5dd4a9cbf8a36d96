#pragma once
// The game's sounds by name, read from assets/sounds.json. Descriptions are checked at load; the
// PCM is synthesised when a backend asks for it, so headless runs (which only need lengths) never
// pay for it.
//
// File format: { "<name>": { "layers": [ <layer>, ... ] } or { "music": { ... } }, ... }
//   layer: "wave" (sine, square, saw, triangle, noise), "ms" (length), "f0", "f1" (pitch sweep, Hz;
//          f0 needed unless noise), "at" (start, ms), "a", "d", "s", "r" (envelope; with a decay and
//          no "s" the sound dies away to 0), "hp", "lp" (Hz), "bp" (Hz, or [from, to] for a gliding
//          formant), "q", "vibRate" (Hz), "vibDepth" (fraction of the pitch), "vol" (0..1)
//   music: "bpm", "loop" (tracks of a looping tune must be equally long), "tracks": [ { "notes":
//          "C4/4 E4/8 R/8 ..." (or a list of such lines), "wave", "vol", and the envelope, filter
//          and vibrato keys } ]
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/synth.hpp"

namespace rt {

class SoundBank {
public:
    // False only when the file cannot be read or is not an object of sounds (the bank is then
    // empty). A broken entry does not fail the load: it gets an error naming the file and the
    // sound, and plays the click.
    bool load(const std::string& path, std::vector<std::string>& errors);
    // The same from text in memory; fileName only names the source in messages.
    bool loadText(std::string_view text, const std::string& fileName, std::vector<std::string>& errors);

    bool has(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }
    const SoundDesc* find(std::string_view name) const;
    // In name order.
    const std::vector<std::string>& names() const { return names_; }
    size_t size() const { return names_.size(); }

    // The PCM of a sound (the click for an unknown name), synthesised on every call.
    std::vector<int16_t> pcm(std::string_view name) const;
    size_t lengthSamples(std::string_view name) const;

private:
    std::map<std::string, SoundDesc, std::less<>> sounds_;
    std::vector<std::string> names_;
};

}  // namespace rt

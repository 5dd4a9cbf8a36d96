/*
 * Turns sound lengths into frame counts and counts them down, so voices end on time without a
 * device. Loading fills the lengths in bank order, starting copies one into the channel's slot,
 * and each tick takes the elapsed frames off.
 */
#include "platform/audio/null_audio.hpp"

#include <algorithm>

#include "platform/audio/sound_bank.hpp"
#include "platform/audio/synth.hpp"

namespace rt {

// Rounds up: a frame is 735 samples, so 735 give 1 frame and 736 give 2.
int framesForSamples(size_t samples) {
    size_t frames = (samples * NullAudio::kFps + kSampleRate - 1) / kSampleRate;
    return std::max(1, static_cast<int>(frames));
}

NullAudio::NullAudio() : clickFrames_(framesForSamples(synthLength(clickSound()))) {}

NullAudio::~NullAudio() = default;

int NullAudio::lengthFrames(std::string_view name) const {
    auto it = std::find(names_.begin(), names_.end(), name);
    return it == names_.end() ? clickFrames_ : lengths_[static_cast<size_t>(it - names_.begin())];
}

void NullAudio::deviceLoad(const SoundBank& bank) {
    names_ = bank.names();
    lengths_.clear();
    for (const std::string& name : names_) lengths_.push_back(framesForSamples(bank.lengthSamples(name)));
}

void NullAudio::deviceStart(int channel, int sound, bool loop) {
    int frames = sound == kClick ? clickFrames_ : lengths_[static_cast<size_t>(sound)];
    slots_[static_cast<size_t>(channel)] = Slot{frames, loop};
}

void NullAudio::deviceHalt(int channel) {
    slots_[static_cast<size_t>(channel)] = Slot{};
}

bool NullAudio::deviceEnded(int channel, int elapsedFrames, bool paused) {
    Slot& s = slots_[static_cast<size_t>(channel)];
    // Tested before the countdown, so a looped voice ends only by a halt.
    if (s.loop) return false;
    if (!paused) s.framesLeft -= elapsedFrames;
    return s.framesLeft <= 0;
}

}  // namespace rt

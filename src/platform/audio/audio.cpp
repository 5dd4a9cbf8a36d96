/*
 * Keeps the voice table that decides which sound holds which channel, and drives a backend through
 * the device hooks. Playing picks a slot, halts the voice it replaces, starts the device, then
 * records and logs the new voice; stop, pause and resume find voices by name. Log entries carry
 * the frame that tick last stamped. A voice that ended by itself stays in the table until the next
 * tick, so isPlaying reports it until then.
 */
#include "platform/audio/audio.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/sound_bank.hpp"

namespace rt {

std::string_view toString(AudioAction action) {
    switch (action) {
        case AudioAction::Play:
            return "play";
        case AudioAction::Stop:
            return "stop";
        case AudioAction::Pause:
            return "pause";
        case AudioAction::Resume:
            return "resume";
        case AudioAction::Drop:
            return "drop";
    }
    return "?";
}

int AudioLog::count(std::string_view sound, Action action) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.action == action && e.sound == sound;
    }));
}

void AudioLog::add(int frame, std::string_view sound, Action action) {
    entries_.push_back(Entry{frame, std::string(sound), action});
}

Audio::~Audio() = default;

// Old voices must go first, since their sounds belong to the old bank. The indices follow
// bank.names(), the order by which the backend finds a sound.
void Audio::load(const SoundBank& bank) {
    stopAll();
    index_.clear();
    missing_.clear();
    const auto& names = bank.names();
    for (size_t i = 0; i < names.size(); ++i) index_.emplace(names[i], static_cast<int>(i));
    deviceLoad(bank);
}

// An unknown name is noted once, however often it is asked for, and gives the click's index.
int Audio::soundIndex(std::string_view name) {
    auto it = index_.find(name);
    if (it != index_.end()) return it->second;
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.emplace_back(name);
    return kClick;
}

// The lowest free slot wins at once. Otherwise the smallest start order among voices of no higher
// priority is taken: a sound of priority 10 against 32 voices of priority 20 gets -1.
int Audio::pickChannel(int priority) const {
    int oldest = -1;
    for (int ch = 0; ch < kChannels; ++ch) {
        const Voice& v = voices_[ch];
        if (!v.used) return ch;
        if (v.priority <= priority && (oldest < 0 || v.order < voices_[oldest].order)) oldest = ch;
    }
    return oldest;
}

void Audio::end(int channel, bool logStop) {
    deviceHalt(channel);
    // The name is read from the voice, so the slot may be cleared only after logging.
    if (logStop) log_.add(frame_, voices_[channel].sound, AudioAction::Stop);
    voices_[channel] = Voice{};
}

void Audio::play(std::string_view name, int priority, bool loop) {
    int sound = soundIndex(name);
    int ch = pickChannel(priority);
    if (ch < 0) {
        log_.add(frame_, name, AudioAction::Drop);
        return;
    }
    // Halt before starting: both act on the same channel, and a later halt would silence the new
    // sound.
    if (voices_[ch].used) end(ch, true);
    deviceStart(ch, sound, loop);
    voices_[ch] = Voice{true, std::string(name), priority, frame_, nextOrder_++, loop, false};
    log_.add(frame_, name, AudioAction::Play);
}

bool Audio::isPlaying(std::string_view name) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.used && v.sound == name; });
}

void Audio::stop(std::string_view name) {
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[ch].used && voices_[ch].sound == name) end(ch, true);
}

void Audio::stopAll() {
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[ch].used) end(ch, true);
}

void Audio::pause(std::string_view name) {
    for (int ch = 0; ch < kChannels; ++ch) {
        Voice& v = voices_[ch];
        if (v.used && !v.paused && v.sound == name) {
            devicePause(ch);
            v.paused = true;
            log_.add(frame_, v.sound, AudioAction::Pause);
        }
    }
}

void Audio::pauseAll() {
    // Each call pauses every voice of that name; those already paused are skipped, so none is
    // logged twice.
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[ch].used) pause(voices_[ch].sound);
}

void Audio::resume(std::string_view name) {
    for (int ch = 0; ch < kChannels; ++ch) {
        Voice& v = voices_[ch];
        if (v.used && v.paused && v.sound == name) {
            deviceResume(ch);
            v.paused = false;
            log_.add(frame_, v.sound, AudioAction::Resume);
        }
    }
}

void Audio::resumeAll() {
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[ch].used && voices_[ch].paused) resume(voices_[ch].sound);
}

void Audio::setMasterGain(double gain) {
    // NaN would pass through clamp unchanged, so a gain that is not finite becomes 1.
    gain_ = std::isfinite(gain) ? std::clamp(gain, 0.0, 1.0) : 1.0;
    deviceGain(gain_);
}

void Audio::tick(int frame) {
    // A frame number that falls, say from 100 to 0, counts as no time passed rather than giving
    // voices extra life.
    int elapsed = std::max(0, frame - frame_);
    frame_ = frame;
    for (int ch = 0; ch < kChannels; ++ch) {
        Voice& v = voices_[ch];
        if (v.used && deviceEnded(ch, elapsed, v.paused)) v = Voice{};
    }
}

int Audio::voiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.used; }));
}

}  // namespace rt

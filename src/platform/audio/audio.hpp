#pragma once
// Sound playback. One voice table and one set of rules for every backend: SDL_mixer in a window,
// NullAudio (a frame clock) headless and in tests. The game decides whether sound is on; this layer
// plays what it is asked to.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_bank.hpp"

namespace rt {

enum class AudioAction { Play, Stop, Pause, Resume, Drop };
std::string_view toString(AudioAction action);

// What was asked of the audio, frame by frame: tests read it, and it shows why a sound was not heard.
// A voice replaced by a newer one (channels full) is logged as Stop; a sound with no free channel
// and nothing to replace as Drop. A voice that simply ends is not logged.
class AudioLog {
public:
    using Action = AudioAction;
    struct Entry {
        int frame = 0;
        std::string sound;
        Action action = Action::Play;
        bool operator==(const Entry&) const = default;
    };

    bool played(std::string_view sound) const { return count(sound, Action::Play) > 0; }
    int count(std::string_view sound, Action action) const;
    const std::vector<Entry>& entries() const { return entries_; }

    void add(int frame, std::string_view sound, Action action);
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

class Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr int kDefaultPriority = 10;

    virtual ~Audio();

    // Takes the bank's sounds (stopping whatever plays). Names the bank lacks play the click.
    void load(const SoundBank& bank);

    // Starts a new voice (a second one if the sound already plays). With every channel busy it
    // replaces the oldest voice of lower or equal priority, else the sound is dropped.
    void play(std::string_view name, int priority = kDefaultPriority, bool loop = false);
    // True while a voice of the sound exists, playing or paused.
    bool isPlaying(std::string_view name) const;
    void stop(std::string_view name);
    void stopAll();
    void pause(std::string_view name);
    void pauseAll();
    // Resumes paused voices only; nothing happens (and nothing is logged) when none is paused.
    void resume(std::string_view name);
    void resumeAll();

    // 0..1, applied to every voice.
    void setMasterGain(double gain);
    double masterGain() const { return gain_; }

    // Once per frame, in phase 0: stamps the frame for the log and retires finished voices.
    void tick(int frame);
    int frame() const { return frame_; }

    const AudioLog& log() const { return log_; }
    // Names asked for that the bank does not have, in the order first asked.
    const std::vector<std::string>& missingSounds() const { return missing_; }
    int voiceCount() const;

protected:
    // The click's sound index in the device hooks; bank sounds are 0..n-1 in bank.names() order.
    static constexpr int kClick = -1;

    // Device hooks. A channel is a voice table slot, 0..kChannels-1.
    virtual void deviceLoad(const SoundBank& bank) = 0;
    virtual void deviceStart(int channel, int sound, bool loop) = 0;
    virtual void deviceHalt(int channel) = 0;
    virtual void devicePause(int channel) = 0;
    virtual void deviceResume(int channel) = 0;
    // Asked once per tick for each voice: has it ended? `elapsedFrames` have passed since the last
    // tick; a paused voice (`paused`) must not age.
    virtual bool deviceEnded(int channel, int elapsedFrames, bool paused) = 0;
    virtual void deviceGain(double gain) = 0;

private:
    struct Voice {
        bool used = false;
        std::string sound;
        int priority = 0;
        int startFrame = 0;
        uint64_t order = 0;  // start order, to find the oldest
        bool loop = false;
        bool paused = false;
    };

    int soundIndex(std::string_view name);
    int pickChannel(int priority) const;
    void end(int channel, bool logStop);

    std::array<Voice, kChannels> voices_;
    std::map<std::string, int, std::less<>> index_;
    std::vector<std::string> missing_;
    AudioLog log_;
    double gain_ = 1.0;
    int frame_ = 0;
    uint64_t nextOrder_ = 0;
};

// The audio for a run: NullAudio headless, else SDL_mixer; if the device cannot open, a NullAudio
// and one line to `log`.
std::unique_ptr<Audio> makeAudio(bool headless, std::function<void(const std::string&)> log);

}  // namespace rt

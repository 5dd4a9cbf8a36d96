#pragma once
// Audio on a frame clock, for headless runs and tests: nothing is heard, but every voice lives as
// long as its sound would (its length in frames at 60 fps; a looped one until stopped; a paused one
// does not age), so the game sees the same isPlaying() answers as with a device.
#include <array>
#include <vector>

#include "platform/audio/audio.hpp"

namespace rt {

class NullAudio final : public Audio {
public:
    static constexpr int kFps = 60;

    NullAudio();
    ~NullAudio() override;

    // Frames a voice of this sound lasts (the click for a name it does not know).
    int lengthFrames(std::string_view name) const;

protected:
    void deviceLoad(const SoundBank& bank) override;
    void deviceStart(int channel, int sound, bool loop) override;
    void deviceHalt(int channel) override;
    void devicePause(int) override {}
    void deviceResume(int) override {}
    bool deviceEnded(int channel, int elapsedFrames, bool paused) override;
    void deviceGain(double) override {}

private:
    struct Slot {
        int framesLeft = 0;
        bool loop = false;
    };

    std::vector<std::string> names_;
    std::vector<int> lengths_;  // frames, by sound index
    int clickFrames_ = 1;
    std::array<Slot, kChannels> slots_{};
};

// Frames of 60 fps a sound of `samples` samples at 44.1 kHz lasts (at least one).
int framesForSamples(size_t samples);

}  // namespace rt

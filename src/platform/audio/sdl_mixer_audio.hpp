#pragma once
// Audio through SDL_mixer: 44.1 kHz stereo, 32 channels, one chunk per sound made from the synth's
// PCM. Voice table slot n plays on mixer channel n, and finished channels are polled once a frame.
// The chunks are made on a worker thread, so start-up does not wait for the synth; a sound played
// before its chunk is ready starts on the device as soon as it is, and counts as playing meanwhile.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"

struct Mix_Chunk;

namespace rt {

class SdlMixerAudio final : public Audio {
public:
    // Opens the audio device; null, with the reason in `error`, if it cannot.
    static std::unique_ptr<SdlMixerAudio> open(std::string& error);
    ~SdlMixerAudio() override;

    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

protected:
    void deviceLoad(const SoundBank& bank) override;
    void deviceStart(int channel, int sound, bool loop) override;
    void deviceHalt(int channel) override;
    void devicePause(int channel) override;
    void deviceResume(int channel) override;
    bool deviceEnded(int channel, int elapsedFrames, bool paused) override;
    void deviceGain(double gain) override;

private:
    SdlMixerAudio();
    struct Loader;
    // A start waiting for its chunk; sound -1: none.
    struct Pending {
        int sound = -1;
        bool loop = false, paused = false;
    };
    void startNow(int channel, Mix_Chunk* chunk, bool loop);

    std::unique_ptr<Loader> loader_;
    std::array<Pending, kChannels> pending_{};
    Mix_Chunk* click_ = nullptr;
};

}  // namespace rt

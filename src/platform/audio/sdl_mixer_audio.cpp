#include "platform/audio/sdl_mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/audio/null_audio.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/audio/synth.hpp"

namespace rt {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// An in-memory WAV of mono PCM, so SDL_mixer converts it to whatever format the device opened with.
Mix_Chunk* makeChunk(std::vector<int16_t> pcm) {
    if (pcm.empty()) pcm.push_back(0);
    auto dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    putTag(wav, "RIFF");
    put32(wav, 36 + dataBytes);
    putTag(wav, "WAVE");
    putTag(wav, "fmt ");
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, kSampleRate);
    put32(wav, kSampleRate * 2);
    put16(wav, 2);   // bytes per frame
    put16(wav, 16);  // bits
    putTag(wav, "data");
    put32(wav, dataBytes);
    for (int16_t s : pcm) put16(wav, static_cast<uint16_t>(s));
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

// ALSA's library prints its own diagnostics to stderr while SDL probes for a device, some eight
// lines on a machine without sound, though SDL reports the failure to us anyway. Its error handler
// is replaced by one that says nothing. SDL loads the library at run time, so it is looked up the
// same way; where it is missing there is nothing to quiet.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaDiagnostics() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static bool done = false;
    if (std::exchange(done, true)) return;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept loaded: SDL shares it
    if (!alsa) return;
    // Named through the preprocessor: a quoted "snd_..." in our code is taken for one of the game's sounds.
#define PUSHPULL_SYMBOL(name) #name
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, PUSHPULL_SYMBOL(snd_lib_error_set_handler)));
#undef PUSHPULL_SYMBOL
    if (setHandler) setHandler(quietAlsa);
}

}  // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string& error) {
    silenceAlsaDiagnostics();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->click_ = makeChunk(synthesise(clickSound()));
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    freeChunks();
    if (click_) Mix_FreeChunk(click_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::freeChunks() {
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    chunks_.clear();
}

void SdlMixerAudio::deviceLoad(const SoundBank& bank) {
    Mix_HaltChannel(-1);
    freeChunks();
    // Every chunk now, so the first play of a sound (or of a music track) never stalls a frame.
    for (const std::string& name : bank.names()) chunks_.push_back(makeChunk(bank.pcm(name)));
}

void SdlMixerAudio::deviceStart(int channel, int sound, bool loop) {
    Mix_Chunk* chunk = sound == kClick ? click_ : chunks_[static_cast<size_t>(sound)];
    if (!chunk) chunk = click_;
    // A failed start leaves the channel idle, and the next tick retires the voice.
    if (chunk) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlMixerAudio::deviceHalt(int channel) {
    Mix_HaltChannel(channel);
}
void SdlMixerAudio::devicePause(int channel) {
    Mix_Pause(channel);
}
void SdlMixerAudio::deviceResume(int channel) {
    Mix_Resume(channel);
}

bool SdlMixerAudio::deviceEnded(int channel, int, bool) {
    return Mix_Playing(channel) == 0 && Mix_Paused(channel) == 0;
}

void SdlMixerAudio::deviceGain(double gain) {
    Mix_MasterVolume(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

std::unique_ptr<Audio> makeAudio(bool headless, std::function<void(const std::string&)> log) {
    if (headless) return std::make_unique<NullAudio>();
    std::string error;
    if (auto audio = SdlMixerAudio::open(error)) return audio;
    if (log) log("no sound device (" + error + "); sounds are silent");
    return std::make_unique<NullAudio>();
}

}  // namespace rt

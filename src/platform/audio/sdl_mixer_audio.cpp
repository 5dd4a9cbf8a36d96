#include "platform/audio/sdl_mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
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
        // Named through the preprocessor: a quoted "snd_..." in our code is taken for one of the game's
        // sounds.
#define PUSHPULL_SYMBOL(name) #name
    auto setHandler =
        reinterpret_cast<int (*)(Handler)>(dlsym(alsa, PUSHPULL_SYMBOL(snd_lib_error_set_handler)));
#undef PUSHPULL_SYMBOL
    if (setHandler) setHandler(quietAlsa);
}

}  // namespace

// Makes every chunk of a bank on its own thread, in name order, or a wanted one first. It keeps a
// copy of the bank, so the game may drop its own.
struct SdlMixerAudio::Loader {
    explicit Loader(const SoundBank& b) : bank(b), chunks(b.size(), nullptr), made(b.size(), false) {
        worker = std::thread([this] { run(); });
    }
    ~Loader() {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        worker.join();
        for (Mix_Chunk* c : chunks)
            if (c) Mix_FreeChunk(c);
    }
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // The chunk if made (null until then); a sound not made yet goes to the front of the queue.
    Mix_Chunk* ready(int sound) {
        std::lock_guard<std::mutex> lock(m);
        auto i = static_cast<size_t>(sound);
        if (!made[i] && std::find(wanted.begin(), wanted.end(), i) == wanted.end()) wanted.push_back(i);
        return made[i] ? chunks[i] : nullptr;
    }
    bool isMade(int sound) {
        std::lock_guard<std::mutex> lock(m);
        return made[static_cast<size_t>(sound)];
    }

private:
    void run() {
        size_t next = 0;
        for (;;) {
            size_t i;
            {
                std::lock_guard<std::mutex> lock(m);
                while (!wanted.empty() && made[wanted.front()]) wanted.pop_front();
                while (next < made.size() && made[next]) ++next;
                if (stop || (wanted.empty() && next == made.size())) return;
                i = wanted.empty() ? next : wanted.front();
            }
            Mix_Chunk* c = makeChunk(bank.pcm(bank.names()[i]));
            std::lock_guard<std::mutex> lock(m);
            chunks[i] = c;
            made[i] = true;
        }
    }

    SoundBank bank;
    std::vector<Mix_Chunk*> chunks;  // by sound index
    std::vector<bool> made;
    std::deque<size_t> wanted;
    std::mutex m;
    bool stop = false;
    std::thread worker;  // last: it starts once everything above is there
};

SdlMixerAudio::SdlMixerAudio() = default;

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
    loader_.reset();
    if (click_) Mix_FreeChunk(click_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::deviceLoad(const SoundBank& bank) {
    Mix_HaltChannel(-1);
    pending_.fill(Pending{});
    loader_.reset();
    loader_ = std::make_unique<Loader>(bank);
}

void SdlMixerAudio::startNow(int channel, Mix_Chunk* chunk, bool loop) {
    if (!chunk) chunk = click_;
    // A failed start leaves the channel idle, and the next tick retires the voice.
    if (chunk) Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlMixerAudio::deviceStart(int channel, int sound, bool loop) {
    Pending& p = pending_[static_cast<size_t>(channel)];
    p = Pending{};
    if (sound == kClick || !loader_) {
        startNow(channel, click_, loop);
        return;
    }
    if (loader_->isMade(sound)) {
        startNow(channel, loader_->ready(sound), loop);
        return;
    }
    loader_->ready(sound);  // wanted next
    p = Pending{sound, loop, false};
}

void SdlMixerAudio::deviceHalt(int channel) {
    pending_[static_cast<size_t>(channel)] = Pending{};
    Mix_HaltChannel(channel);
}
void SdlMixerAudio::devicePause(int channel) {
    Pending& p = pending_[static_cast<size_t>(channel)];
    if (p.sound >= 0)
        p.paused = true;
    else
        Mix_Pause(channel);
}
void SdlMixerAudio::deviceResume(int channel) {
    Pending& p = pending_[static_cast<size_t>(channel)];
    if (p.sound >= 0)
        p.paused = false;
    else
        Mix_Resume(channel);
}

bool SdlMixerAudio::deviceEnded(int channel, int, bool) {
    Pending& p = pending_[static_cast<size_t>(channel)];
    if (p.sound >= 0) {
        // Still waiting for its chunk: it plays, as far as the game can tell.
        Mix_Chunk* chunk = loader_->ready(p.sound);
        if (!chunk && !loader_->isMade(p.sound)) return false;
        startNow(channel, chunk, p.loop);
        if (p.paused) Mix_Pause(channel);
        p = Pending{};
        return false;
    }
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

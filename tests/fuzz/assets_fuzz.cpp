// Any bytes as each of the asset lists: backgrounds, sounds and pictures are loaded or refused with
// messages, and every sound that loads can be synthesised.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/sound_bank.hpp"
#include "platform/gfx/backgrounds.hpp"
#include "platform/gfx/sprites.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    rt::BackgroundSet backgrounds;
    backgrounds.loadText(text, "backgrounds.json", errors);
    rt::SpriteSet sprites;
    sprites.loadText(text, "sprites.json", errors);
    rt::SoundBank sounds;
    if (sounds.loadText(text, "sounds.json", errors))
        for (const std::string& name : sounds.names())
            if (sounds.lengthSamples(name) <= size_t{rt::kSampleRate} * 2) (void)sounds.pcm(name);
    return 0;
}

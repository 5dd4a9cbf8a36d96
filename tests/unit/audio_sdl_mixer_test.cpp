/*
 * Runs the SDL_mixer backend on SDL's dummy driver, so no sound card is needed, and checks that
 * the factory returns the silent backend for headless runs. Unlike the silent backend, this one
 * plays in real time on another thread, and the tests tick it to let it catch up. They therefore
 * wait in bounded loops instead of counting exact frames. Some checks ask SDL_mixer directly, to
 * show that the device agrees with what the backend reports.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/null_audio.hpp"
#include "platform/audio/sdl_mixer_audio.hpp"
#include "platform/audio/sound_bank.hpp"

namespace rt {
namespace {

TEST(AudioSdlMixer, PlaysPausesAndPollsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // before SDL starts its audio
    std::string error;
    std::unique_ptr<SdlMixerAudio> audio = SdlMixerAudio::open(error);
    // A machine that cannot open even this driver skips the test instead of failing it.
    if (!audio) GTEST_SKIP() << "the audio device cannot open: " << error;

    SoundBank bank;
    std::vector<std::string> errors;
    ASSERT_TRUE(bank.loadText(R"({
        "snd_blip": { "layers": [ { "wave": "square", "f0": 900, "ms": 50 } ] },
        "music_menu": { "music": { "bpm": 120, "loop": true, "tracks": [ { "notes": "C4/4 E4/4" } ] } } })",
                              "test.json", errors));
    ASSERT_TRUE(errors.empty());
    audio->load(bank);
    audio->tick(0);

    audio->play("music_menu", 10, true);
    audio->play("snd_blip");
    // An unknown name must not disturb the two real sounds. It is only noted as missing.
    audio->play("snd_nowhere");
    audio->tick(1);
    EXPECT_TRUE(audio->isPlaying("music_menu"));
    EXPECT_TRUE(audio->isPlaying("snd_blip"));
    EXPECT_EQ(audio->missingSounds(), std::vector<std::string>{"snd_nowhere"});

    audio->pause("music_menu");
    audio->tick(2);
    EXPECT_TRUE(audio->isPlaying("music_menu"));  // paused still counts
    audio->resume("music_menu");

    // The blip plays out on the mixer's own thread; wait for it frame by frame, with a generous bound.
    for (int f = 3; f < 1000 && audio->isPlaying("snd_blip"); ++f) {
        // At most 997 rounds of 5 ms, about 5 seconds for a 50 ms sound. The loop ends as soon as
        // the sound does.
        SDL_Delay(5);
        audio->tick(f);
    }
    EXPECT_FALSE(audio->isPlaying("snd_blip"));
    EXPECT_TRUE(audio->isPlaying("music_menu"));  // the loop goes on

    audio->stopAll();
    // The wait loop may stop at any frame, so the next number is taken from the clock itself.
    audio->tick(audio->frame() + 1);
    EXPECT_FALSE(audio->isPlaying("music_menu"));

    audio->setMasterGain(0.5);
    // Passing -1 reads the volume without changing it. SDL_mixer's full volume is 128, so a gain
    // of 0.5 gives 64.
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
    EXPECT_EQ(audio->log().count("music_menu", AudioAction::Pause), 1);
    EXPECT_EQ(audio->log().count("music_menu", AudioAction::Stop), 1);
}

// Covers the time between asking for a sound and having its samples. A play and a pause made in
// that time must both be remembered and applied once the chunk exists.
TEST(AudioSdlMixer, ASoundPlayedBeforeItsChunkIsMadeStartsOnceItIs) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<SdlMixerAudio> audio = SdlMixerAudio::open(error);
    if (!audio) GTEST_SKIP() << "the audio device cannot open: " << error;
    // A long tune, so it is still being made when it is asked for.
    std::string notes;
    // 240 quarter notes at 240 beats a minute make a full minute of music.
    for (int k = 0; k < 60; ++k) notes += "C4/4 E4/4 G4/4 C5/4 ";
    SoundBank bank;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        bank.loadText(R"({ "music_long": { "music": { "bpm": 240, "loop": true, "tracks": [ { "notes": ")" +
                          notes + R"(" } ] } } })",
                      "test.json", errors));
    ASSERT_TRUE(errors.empty());
    audio->load(bank);
    audio->play("music_long", 10, true);
    // Paused before the first tick, so the request is still pending when the pause arrives.
    audio->pause("music_long");
    audio->tick(1);
    EXPECT_TRUE(audio->isPlaying("music_long")) << "waiting for its chunk counts as playing";
    int f = 2;
    // Mix_Paused(-1) counts paused channels. It stays 0 until the tune has reached a channel and
    // been held there, and the loop gives up after about 10 seconds.
    for (; f < 2000 && Mix_Paused(-1) == 0; ++f) {
        SDL_Delay(5);
        audio->tick(f);
    }
    EXPECT_EQ(Mix_Paused(-1), 1) << "started on the device once made, and held there as paused";
    audio->resume("music_long");
    // The loop leaves `f` past the last frame ticked, so counting on from it keeps the clock
    // moving forward.
    audio->tick(++f);
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Exactly one channel: resuming lets the held one go on and does not start a second.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopAll();
    audio->tick(++f);
    EXPECT_FALSE(audio->isPlaying("music_long"));
    // Asks the device as well, since the backend could forget a voice that is still sounding.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(AudioSdlMixer, HeadlessFactoryGivesNullAudio) {
    std::vector<std::string> lines;
    // The first argument asks for headless. The callback collects what the factory reports, and
    // choosing silence on request is nothing to report.
    std::unique_ptr<Audio> audio = makeAudio(true, [&](const std::string& l) { lines.push_back(l); });
    EXPECT_NE(dynamic_cast<NullAudio*>(audio.get()), nullptr);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace rt

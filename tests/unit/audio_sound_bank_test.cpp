/*
 * Checks how a sound list in JSON becomes a bank of named sounds, first with the game's own list
 * and then with small texts written here. Two kinds of failure are kept apart. A broken entry is
 * reported and replaced by the click while the rest of the list loads, but a file that cannot be
 * read or parsed leaves the bank empty. Names the bank does not know also give the click, so
 * asking for samples always yields something to play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/sound_bank.hpp"

namespace rt {
namespace {

// Built from the source directory that the build passes in, so the test does not depend on where
// it is run.
const std::string kSoundsFile = std::string(GAME_SOURCE_DIR) + "/assets/sounds.json";

// Puts the collected errors in the failure message, one a line.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// A check on the game's data as much as on the code: a new entry in the list is covered here
// without touching the test.
TEST(AudioSoundBank, GameSoundsLoadAndEverySoundSynthesises) {
    SoundBank bank;
    std::vector<std::string> errors;
    ASSERT_TRUE(bank.load(kSoundsFile, errors)) << joined(errors);
    // Needed besides the load result, because load also succeeds when single entries are broken.
    EXPECT_TRUE(errors.empty()) << joined(errors);
    EXPECT_GE(bank.size(), 100u);
    for (const std::string& name : bank.names()) {
        SCOPED_TRACE(name);
        std::vector<int16_t> pcm = bank.pcm(name);
        // The length is worked out without making the samples, so the two calculations must agree.
        ASSERT_EQ(pcm.size(), bank.lengthSamples(name));
        int loudest = 0;
        size_t clipped = 0;
        for (int16_t s : pcm) {
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
            // Samples at the very top or bottom are taken as cut off.
            if (std::abs(static_cast<int>(s)) >= 32767) ++clipped;
        }
        EXPECT_GT(loudest, 3000) << "too quiet to hear";
        // Allows about one sample in 200. A 100 ms effect has 4410 samples, so 22 may touch the
        // limit and a 23rd fails.
        EXPECT_LT(clipped, pcm.size() / 200 + 1) << "clips";
        bool music = bank.find(name)->music.has_value();
        // The name has to tell the truth both ways: music starts with "music_", and nothing else
        // does.
        EXPECT_EQ(music, name.rfind("music_", 0) == 0);
        if (music) {
            EXPECT_TRUE(bank.find(name)->music->loop);
            // Music must run for more than 10 seconds and loop, while an effect must stay below 4
            // seconds.
            EXPECT_GT(pcm.size(), static_cast<size_t>(10 * kSampleRate));
        } else {
            EXPECT_LT(pcm.size(), static_cast<size_t>(4 * kSampleRate)) << "an effect should be short";
        }
    }
}

// Numbered voices are looked up by a name put together from prefix and number. A gap in the
// numbering would be heard as a click, so each number from 1 up is checked.
TEST(AudioSoundBank, GameSoundsHaveTheMusicAndEveryVoice) {
    SoundBank bank;
    std::vector<std::string> errors;
    ASSERT_TRUE(bank.load(kSoundsFile, errors)) << joined(errors);
    struct Family {
        const char* prefix;
        int count;
    };
    for (Family f :
         {Family{"snd_intro_voice_", 2}, Family{"snd_caption_voice_", 6}, Family{"snd_congratulation_", 4}})
        for (int i = 1; i <= f.count; ++i)
            EXPECT_TRUE(bank.has(f.prefix + std::to_string(i))) << f.prefix << i;
    EXPECT_TRUE(bank.has("music_menu"));
    EXPECT_TRUE(bank.has("music_tutorial"));
}

// Reads values back from three entries that between them use most keys, and leaves some keys out
// on purpose to fix what an omitted one means.
TEST(AudioSoundBank, EntryValuesAreRead) {
    SoundBank bank;
    std::vector<std::string> errors;
    ASSERT_TRUE(bank.loadText(R"({
        "snd_square": { "layers": [ { "wave": "square", "f0": 660, "f1": 990, "ms": 90,
                                      "a": 4, "d": 30, "s": 0.5, "r": 40, "vol": 0.45 } ] },
        "snd_glass":  { "layers": [ { "wave": "noise", "ms": 220, "hp": 2500, "a": 1, "d": 180, "vol": 0.4 },
                                    { "wave": "sine", "f0": 2600, "ms": 140, "at": 20, "bp": [900, 400],
                                      "vibRate": 5, "vibDepth": 0.02 } ] },
        "music_x": { "music": { "bpm": 90, "loop": true,
                     "tracks": [ { "wave": "triangle", "vol": 0.3, "d": 50, "notes": ["C4/2", "E4/2"] } ] } } })",
                              "t.json", errors));
    ASSERT_TRUE(errors.empty()) << joined(errors);
    // Names come back sorted, not in the order of the file.
    ASSERT_EQ(bank.names(), (std::vector<std::string>{"music_x", "snd_glass", "snd_square"}));

    // This layer sets both ends of the sweep and the whole envelope, so nothing here comes from a
    // default.
    const SynthLayer& sq = bank.find("snd_square")->layers.at(0);
    EXPECT_EQ(sq.wave, Wave::Square);
    EXPECT_EQ(sq.f0, 660);
    EXPECT_EQ(sq.f1, 990);
    EXPECT_EQ(sq.ms, 90);
    EXPECT_EQ(sq.env.a, 4);
    EXPECT_EQ(sq.env.d, 30);
    EXPECT_EQ(sq.env.s, 0.5);
    EXPECT_EQ(sq.env.r, 40);
    EXPECT_EQ(sq.vol, 0.45);

    const SoundDesc& glass = *bank.find("snd_glass");
    ASSERT_EQ(glass.layers.size(), 2u);
    EXPECT_EQ(glass.layers[0].f0, 0);     // white noise
    EXPECT_EQ(glass.layers[0].env.s, 0);  // a decay without a sustain level dies away
    EXPECT_EQ(glass.layers[0].hp, 2500);
    EXPECT_EQ(glass.layers[1].f1, 2600);  // no sweep
    EXPECT_EQ(glass.layers[1].env.s, 1);  // no envelope: full level
    EXPECT_EQ(glass.layers[1].at, 20);
    EXPECT_EQ(glass.layers[1].bp0, 900);
    EXPECT_EQ(glass.layers[1].bp1, 400);
    EXPECT_EQ(glass.layers[1].vibRate, 5);
    EXPECT_EQ(glass.layers[1].vibDepth, 0.02);
    // The first layer ends at 220 ms and the second at 20 + 140 = 160 ms, so the first decides:
    // 220 x 44.1 = 9702 samples.
    EXPECT_EQ(bank.lengthSamples("snd_glass"), 9702u);  // 220 ms

    const Music& m = *bank.find("music_x")->music;
    EXPECT_EQ(m.bpm, 90);
    EXPECT_TRUE(m.loop);
    ASSERT_EQ(m.tracks.size(), 1u);
    EXPECT_EQ(m.tracks[0].wave, Wave::Triangle);
    EXPECT_EQ(m.tracks[0].vol, 0.3);
    // The rule for a decay without a sustain level holds for music tracks too.
    EXPECT_EQ(m.tracks[0].env.s, 0);
    EXPECT_EQ(m.tracks[0].notes.size(), 2u);
    // Two half notes are 4 beats, which at 90 a minute last 2.67 seconds, or 117600 samples.
    // Multiplying before dividing keeps the integer result exact.
    EXPECT_EQ(bank.lengthSamples("music_x"), static_cast<size_t>(kSampleRate * 4 * 60 / 90));
}

TEST(AudioSoundBank, BrokenEntryIsNamedAndFallsBackToTheClick) {
    struct Case {
        const char* entry;
        const char* message;
    };
    // Each entry has one mistake, and the message must point to it. Layers and tracks are counted
    // from 1 in messages. In the case of unequal tracks, C4/1 lasts 4 beats and C4/2 only 2, so
    // the loop would not join up.
    const Case cases[] = {
        {R"("oops")", "must be an object"},
        {R"({})", "needs either \"layers\" or \"music\""},
        {R"({"layers": []})", "'layers' must be a list"},
        {R"({"layers": [{"wave": "sqare", "f0": 440, "ms": 50}]})", "layer 1: unknown wave \"sqare\""},
        {R"({"layers": [{"wave": "sine", "f0": 440}]})", "needs 'ms'"},
        {R"({"layers": [{"wave": "sine", "ms": 50}]})", "needs 'f0'"},
        {R"({"layers": [{"wave": "sine", "f0": 0, "ms": 50}]})", "'f0' must be above 0"},
        {R"({"layers": [{"wave": "sine", "f0": 440, "ms": 50}, {"wave": "sine", "f0": 440, "ms": -5}]})",
         "layer 2: 'ms' is -5, expected 1..10000"},
        {R"({"layers": [{"wave": "sine", "f0": 440, "ms": 50, "vol": "loud"}]})", "'vol' must be a number"},
        {R"({"layers": [{"wave": "sine", "f0": 440, "ms": 50, "s": 2}]})", "'s' is 2, expected 0..1"},
        {R"({"layers": [{"wave": "sine", "f0": 440, "ms": 50, "vold": 0.2}]})", "unknown key 'vold'"},
        {R"({"music": {"bpm": 100}})", "music needs 'tracks'"},
        {R"({"music": {"tracks": [{"notes": "C4"}]}})", "music needs 'bpm'"},
        {R"({"music": {"bpm": 100, "tracks": [{"notes": "C4 H4"}]}})", "track 1: bad note 'H4'"},
        {R"({"music": {"bpm": 100, "tracks": [{"wave": "sine"}]}})", "track 1: needs 'notes'"},
        {R"({"music": {"bpm": 100, "tracks": [{"notes": ["C4", 5]}]}})",
         "'notes' must be a string or a list"},
        {R"({"music": {"bpm": 100, "loop": true, "tracks": [{"notes": "C4/1"}, {"notes": "C4/2"}]}})",
         "track 2 lasts 2 beats, the longest 4"},
        {R"({"music": {"bpm": 100, "loop": "yes", "tracks": [{"notes": "C4"}]}})",
         "'loop' must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The broken entry follows a good one, which shows that the damage stays with its own
        // name.
        std::string text =
            std::string(R"({ "snd_ok": { "layers": [ { "wave": "sine", "f0": 440, "ms": 500 } ] },
                                             "snd_bad": )") +
            c.entry + "}";
        SoundBank bank;
        std::vector<std::string> errors;
        EXPECT_TRUE(bank.loadText(text, "sounds_test.json", errors));  // the rest of the file still loads
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("sounds_test.json: sound 'snd_bad'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        // The click lasts 60 ms and the layers above 50 ms, so a broken layer that was used after
        // all would show in the length.
        EXPECT_EQ(bank.lengthSamples("snd_bad"), synthLength(clickSound()));
        EXPECT_EQ(bank.lengthSamples("snd_ok"), static_cast<size_t>(kSampleRate / 2));
    }
}

// Here there are no entries to save, so the load returns false with one error and adds nothing.
TEST(AudioSoundBank, UnreadableFileLeavesTheBankEmpty) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first text breaks off in the middle. The second is valid JSON, but a list at the top has
    // no names to file sounds under.
    const Case cases[] = {
        {"{ \"snd_a\": { \"layers\": [ ", "bad.json: not valid JSON"},
        {"[1, 2]", "bad.json: expected an object of sounds by name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SoundBank bank;
        std::vector<std::string> errors;
        EXPECT_FALSE(bank.loadText(c.text, "bad.json", errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_EQ(bank.size(), 0u);
    }

    SoundBank bank;
    std::vector<std::string> errors;
    // A missing file is reported in the same way, with its path, instead of throwing.
    EXPECT_FALSE(bank.load("/nonexistent/sounds.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/sounds.json: cannot open"), std::string::npos) << errors[0];
    // An unknown name still has a voice: the click.
    EXPECT_EQ(bank.pcm("snd_anything"), synthesise(clickSound()));
}

}  // namespace
}  // namespace rt

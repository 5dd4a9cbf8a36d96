/*
 * Checks the silent audio backend, which plays nothing but keeps voices, priorities and a log as
 * if it did. Time moves only when a test ticks the frame clock, so the end of a sound can be
 * pinned to an exact frame. Most tests share a fixture with a small bank loaded and the clock at
 * frame 0. They play, pause or stop sounds, run the clock on, then read the voices or the log.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/null_audio.hpp"
#include "platform/audio/sound_bank.hpp"

namespace rt {

// Readable failures for log comparisons.
static void PrintTo(const AudioLog::Entry& e, std::ostream* os) {
    *os << "{" << e.frame << ", " << e.sound << ", " << toString(e.action) << "}";
}

namespace {

using Action = AudioLog::Action;
using Entry = AudioLog::Entry;

// 100 ms lasts 6 frames, 1 s 60 frames.
constexpr const char* kSounds = R"({
    "snd_short": { "layers": [ { "wave": "sine", "f0": 880, "ms": 100 } ] },
    "snd_long":  { "layers": [ { "wave": "sine", "f0": 440, "ms": 1000 } ] },
    "music_menu": { "music": { "bpm": 120, "loop": true, "tracks": [ { "notes": "C4/4" } ] } } })";

// Each test gets a fresh fixture, so log counts and frame numbers start over.
class NullAudioTest : public ::testing::Test {
protected:
    // The bank is local to this method, so the tests rely on the audio keeping what it needs from
    // it after load. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        SoundBank bank;
        std::vector<std::string> errors;
        ASSERT_TRUE(bank.loadText(kSounds, "test.json", errors));
        ASSERT_TRUE(errors.empty());
        audio.load(bank);
        audio.tick(0);
    }

    // Runs the frame clock on to `frame`, one tick a frame.
    void runTo(int frame) {
        // Starts after the current frame, so a target already reached does nothing and the clock
        // never runs back.
        for (int f = audio.frame() + 1; f <= frame; ++f) audio.tick(f);
    }

    NullAudio audio;
};

// Started at frame 0, a 6-frame sound covers frames 0 to 5 and is over at the tick to 6. The exact
// end matters to game code that waits on isPlaying.
TEST_F(NullAudioTest, SoundLastsItsLengthInFrames) {
    EXPECT_EQ(audio.lengthFrames("snd_short"), 6);
    EXPECT_EQ(audio.lengthFrames("snd_long"), 60);
    audio.play("snd_short");
    EXPECT_TRUE(audio.isPlaying("snd_short"));
    EXPECT_FALSE(audio.isPlaying("snd_long"));
    runTo(5);
    EXPECT_TRUE(audio.isPlaying("snd_short"));
    runTo(6);
    EXPECT_FALSE(audio.isPlaying("snd_short"));
    EXPECT_EQ(audio.voiceCount(), 0);
}

// Two voices of one sound can run at once. One stop ends both and logs a Stop for each, hence the
// count of 2.
TEST_F(NullAudioTest, StopEndsEveryVoiceOfThatSoundOnly) {
    audio.play("snd_long");
    audio.play("snd_long");
    audio.play("snd_short");
    audio.stop("snd_long");
    EXPECT_FALSE(audio.isPlaying("snd_long"));
    EXPECT_TRUE(audio.isPlaying("snd_short"));
    EXPECT_EQ(audio.log().count("snd_long", Action::Stop), 2);
    audio.stop("snd_long");  // nothing left to stop: nothing logged
    EXPECT_EQ(audio.log().count("snd_long", Action::Stop), 2);
    audio.stopAll();
    EXPECT_EQ(audio.voiceCount(), 0);
}

TEST_F(NullAudioTest, PausedSoundCountsAsPlayingAndDoesNotAge) {
    audio.play("snd_short");
    runTo(2);
    audio.pause("snd_short");
    // Far beyond the sound's 6 frames: if pausing did not hold its age, it would be gone by now.
    runTo(100);
    EXPECT_TRUE(audio.isPlaying("snd_short"));
    audio.resume("snd_short");
    runTo(103);
    EXPECT_TRUE(audio.isPlaying("snd_short"));  // 2 + 3 of its 6 frames
    runTo(104);
    EXPECT_FALSE(audio.isPlaying("snd_short"));
}

// pauseAll acts on the voices that exist when it is called and sets no lasting state, so a later
// sound runs its normal course.
TEST_F(NullAudioTest, PauseAllAndResumeAllCoverEveryVoice) {
    audio.play("music_menu", 10, true);
    audio.play("snd_long");
    audio.pauseAll();
    EXPECT_EQ(audio.log().count("music_menu", Action::Pause), 1);
    EXPECT_EQ(audio.log().count("snd_long", Action::Pause), 1);
    audio.play("snd_short");  // a sound started while paused plays
    runTo(200);
    EXPECT_TRUE(audio.isPlaying("music_menu"));
    EXPECT_TRUE(audio.isPlaying("snd_long"));
    EXPECT_FALSE(audio.isPlaying("snd_short"));
    audio.resumeAll();
    audio.resumeAll();  // nothing paused any more: no second entry
    EXPECT_EQ(audio.log().count("music_menu", Action::Resume), 1);
    EXPECT_EQ(audio.log().count("snd_long", Action::Resume), 1);
    // snd_long was paused at frame 0 with all 60 frames left and resumed at 200, so it ends at
    // 260. The loop has no end to reach.
    runTo(260);
    EXPECT_FALSE(audio.isPlaying("snd_long"));
    EXPECT_TRUE(audio.isPlaying("music_menu"));
}

TEST_F(NullAudioTest, LoopLastsUntilStopped) {
    // The third argument asks for the loop. The entry's own "loop": true is not enough, as the
    // last part of this test shows.
    audio.play("music_menu", 10, true);
    audio.play("snd_short", 10, false);
    runTo(10000);
    EXPECT_TRUE(audio.isPlaying("music_menu"));
    EXPECT_FALSE(audio.isPlaying("snd_short"));
    audio.stop("music_menu");
    // A stop counts at once, with no tick in between.
    EXPECT_FALSE(audio.isPlaying("music_menu"));
    // Without the loop flag the music ends like any sound (one beat at 120 bpm: 30 frames).
    audio.play("music_menu");
    // Started at frame 10000, so its 30 frames are up at exactly 10030.
    runTo(10030);
    EXPECT_FALSE(audio.isPlaying("music_menu"));
}

TEST_F(NullAudioTest, LogRecordsFrameSoundAndAction) {
    runTo(3);
    audio.play("snd_long");
    runTo(7);
    audio.pause("snd_long");
    audio.resume("snd_long");
    runTo(9);
    audio.stop("snd_long");
    // Entries carry the frame of the last tick and stay in call order, so the pause and resume
    // made in frame 7 remain two entries.
    const std::vector<Entry> expected = {
        {3, "snd_long", Action::Play},
        {7, "snd_long", Action::Pause},
        {7, "snd_long", Action::Resume},
        {9, "snd_long", Action::Stop},
    };
    EXPECT_EQ(audio.log().entries(), expected);
    EXPECT_TRUE(audio.log().played("snd_long"));
    EXPECT_FALSE(audio.log().played("snd_short"));
}

// Three rules meet here: a new sound never pushes out a voice of higher priority, the oldest of
// the remaining candidates goes first, and the number of voices never exceeds the channels.
TEST_F(NullAudioTest, FullChannelsReplaceTheOldestOfLowerOrEqualPriority) {
    // Channel 0 holds the oldest voice at priority 12, the rest are newer at 10.
    audio.play("snd_long", 12);
    // Moves the clock on so that the first voice is older by a frame, while the short sounds
    // started next still have their 6 frames to run.
    runTo(1);
    // Counts from 1 because snd_long already holds a channel.
    for (int i = 1; i < Audio::kChannels; ++i) audio.play("snd_short", 10);
    ASSERT_EQ(audio.voiceCount(), Audio::kChannels);

    audio.play("snd_short", 5);  // the 33rd voice, below everything: dropped
    // A refused sound is logged as Drop, not Play, and leaves the running voices alone.
    EXPECT_EQ(audio.log().entries().back(), (Entry{1, "snd_short", Action::Drop}));
    EXPECT_TRUE(audio.isPlaying("snd_long"));

    audio.play("snd_short", 10);  // replaces the oldest at 10, not the older one at 12
    EXPECT_TRUE(audio.isPlaying("snd_long"));
    // A voice that is pushed out is logged as Stop, just as if the game had stopped it.
    EXPECT_EQ(audio.log().count("snd_short", Action::Stop), 1);

    // Equal priority is enough to replace, so at 12 the long sound joins the candidates, and it
    // dates from frame 0 while the others date from frame 1.
    audio.play("snd_short", 12);  // at 12 the oldest of all goes
    EXPECT_FALSE(audio.isPlaying("snd_long"));
    EXPECT_EQ(audio.log().count("snd_long", Action::Stop), 1);
    EXPECT_EQ(audio.voiceCount(), Audio::kChannels);
}

// The opposite case: with every channel at 12, a sound at 10 has nothing it may replace.
TEST_F(NullAudioTest, FullChannelsOfHigherPriorityDropTheNewSound) {
    for (int i = 0; i < Audio::kChannels; ++i) audio.play("snd_long", 12);
    audio.play("snd_short", 10);
    EXPECT_FALSE(audio.isPlaying("snd_short"));
    EXPECT_EQ(audio.log().count("snd_short", Action::Drop), 1);
    EXPECT_EQ(audio.log().count("snd_long", Action::Stop), 0);
}

TEST_F(NullAudioTest, UnknownSoundClicksAndIsListedOnce) {
    audio.play("snd_nowhere");
    audio.play("snd_nowhere");
    audio.play("snd_elsewhere");
    // Listed in order of first use, with the repeated name kept once.
    EXPECT_EQ(audio.missingSounds(), (std::vector<std::string>{"snd_nowhere", "snd_elsewhere"}));
    EXPECT_TRUE(audio.isPlaying("snd_nowhere"));
    EXPECT_TRUE(audio.log().played("snd_nowhere"));
    // 60 ms is 3.6 frames at 60 a second. A part frame counts as a whole one, so the voice is
    // still there at frame 3 and gone at 4.
    EXPECT_EQ(audio.lengthFrames("snd_nowhere"), 4);  // the 60 ms click
    runTo(3);
    EXPECT_TRUE(audio.isPlaying("snd_nowhere"));
    runTo(4);
    EXPECT_FALSE(audio.isPlaying("snd_nowhere"));
}

// Made without the fixture: no bank and no tick. A name that cannot be found is then treated like
// any unknown sound.
TEST(NullAudio, PlaysClicksBeforeAnyBankIsLoaded) {
    NullAudio audio;
    audio.play("snd_square");
    EXPECT_TRUE(audio.isPlaying("snd_square"));
    EXPECT_EQ(audio.missingSounds(), std::vector<std::string>{"snd_square"});
}

TEST(NullAudio, MasterGainIsKeptWithinZeroToOne) {
    NullAudio audio;
    EXPECT_EQ(audio.masterGain(), 1.0);
    struct Case {
        double set, got;
    };
    // Values outside the range go to the nearer end: 2 becomes 1 and -1 becomes 0. The exact
    // comparison also shows that 0.3 comes back unrounded.
    for (Case c : {Case{0.3, 0.3}, Case{0.5, 0.5}, Case{1, 1}, Case{2, 1}, Case{-1, 0}}) {
        audio.setMasterGain(c.set);
        EXPECT_EQ(audio.masterGain(), c.got) << c.set;
    }
}

}  // namespace
}  // namespace rt

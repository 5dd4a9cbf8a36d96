/*
 * Tests the synthesiser by measuring the samples it makes, since nobody listens to a unit test.
 * Small helpers build a layer, wrap layers into a sound, and read the loudness or pitch of a
 * stretch of the result. The expected values follow from the description alone: lengths, envelope
 * levels, sweeps, filters and notes. Tolerances are wide enough for what the helpers can resolve,
 * so exact comparison is kept for silence, clipping and sample counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/synth.hpp"

namespace rt {
namespace {

// Rounds to the nearest sample: at 44100 a second, 2.5 ms is 110.25 and gives 110.
size_t samplesAt(double ms) {
    return static_cast<size_t>(std::lround(ms * kSampleRate / 1000.0));
}

// The loudest sample (0..1) in [fromMs, toMs).
double peak(const std::vector<int16_t>& pcm, double fromMs, double toMs) {
    int best = 0;
    // The end is cut to the sound's length. A stretch with nothing in it reads as 0, just like
    // silence.
    for (size_t i = samplesAt(fromMs); i < std::min(pcm.size(), samplesAt(toMs)); ++i)
        best = std::max(best, std::abs(static_cast<int>(pcm[i])));
    return best / 32767.0;
}

// The frequency in [fromMs, toMs) from the rising zero crossings.
double frequency(const std::vector<int16_t>& pcm, double fromMs, double toMs) {
    // Accuracy depends on the stretch: over 50 ms one crossing more or less shifts the result by
    // 20 Hz, which the tolerances below must cover.
    int rising = 0;
    // The stretch has to begin inside the sound and not be empty, since the division below uses
    // its length.
    size_t from = samplesAt(fromMs), to = std::min(pcm.size(), samplesAt(toMs));
    for (size_t i = from + 1; i < to; ++i)
        if (pcm[i - 1] < 0 && pcm[i] >= 0) ++rising;
    return rising / ((to - from) / static_cast<double>(kSampleRate));
}

SynthLayer tone(Wave wave, double f0, double ms, double vol = 0.5) {
    SynthLayer l;
    l.wave = wave;
    // Equal ends mean a steady pitch. Tests that want a sweep change f1 afterwards.
    l.f0 = l.f1 = f0;
    l.ms = ms;
    l.vol = vol;
    return l;
}

SoundDesc of(std::initializer_list<SynthLayer> layers) {
    SoundDesc d;
    d.layers = layers;
    return d;
}

// Noise is the case that matters here: it must repeat exactly from one run to the next. A filter,
// a sweep and vibrato are mixed in so that state left over from the first run would show.
TEST(AudioSynth, SameDescriptionGivesTheSameSamples) {
    SynthLayer hiss = tone(Wave::Noise, 0, 120);
    hiss.lp = 3000;
    SynthLayer buzz = tone(Wave::Saw, 220, 150);
    buzz.f1 = 110;
    buzz.vibRate = 6;
    buzz.vibDepth = 0.03;
    SoundDesc d = of({hiss, buzz});
    std::vector<int16_t> a = synthesise(d), b = synthesise(d);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a, b);
    EXPECT_GT(peak(a, 0, 120), 0.1);  // not silence
}

TEST(AudioSynth, LengthIsTheLatestLayerEnd) {
    SynthLayer early = tone(Wave::Sine, 440, 90);
    SynthLayer late = tone(Wave::Sine, 660, 50);
    // The late layer runs from 70 to 120 ms. It outlasts the first one, which ends at 90, though
    // it is the shorter of the two.
    late.at = 70;
    EXPECT_EQ(synthLength(of({early})), samplesAt(90));
    EXPECT_EQ(synthLength(of({early, late})), samplesAt(120));
    EXPECT_EQ(synthesise(of({early, late})).size(), samplesAt(120));
    // Nothing before a late layer starts.
    EXPECT_EQ(peak(synthesise(of({late})), 0, 69), 0.0);
    EXPECT_EQ(synthLength(clickSound()), samplesAt(60));
}

TEST(AudioSynth, EveryWaveReachesItsVolume) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle, Wave::Noise}) {
        SCOPED_TRACE(static_cast<int>(w));
        std::vector<int16_t> pcm = synthesise(of({tone(w, 300, 200, 0.4)}));
        // The first and last 20 ms are left out, so only the steady part is measured.
        EXPECT_NEAR(peak(pcm, 20, 180), 0.4, 0.06);
    }
}

TEST(AudioSynth, EnvelopeHasItsAttackDecaySustainRelease) {
    SynthLayer l = tone(Wave::Sine, 2000, 400, 0.8);
    // The release counts back from the layer's end: 400 - 100 = 300 ms. It lies inside the layer's
    // length and does not extend it.
    l.env = Envelope{40, 60, 0.5, 100};  // peak at 40 ms, sustain from 100 ms, release from 300 ms
    std::vector<int16_t> pcm = synthesise(of({l}));
    struct Probe {
        double ms, level;
    };
    const Probe probes[] = {
        {20, 0.5},    // half way up the attack
        {40, 1.0},    // the peak
        {70, 0.75},   // half way down the decay
        {200, 0.5},   // sustain
        {350, 0.25},  // half way through the release
        {399, 0.0},   // released
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.ms);
        // A 2000 Hz wave takes half a millisecond a cycle, so the 2 ms around each probe hold four
        // crests and the peak follows the envelope. At 20 ms that means 0.8 x 0.5 = 0.4.
        EXPECT_NEAR(peak(pcm, p.ms - 1, p.ms + 1), 0.8 * p.level, 0.04);
    }
}

TEST(AudioSynth, DecayWithoutSustainDiesAway) {
    SynthLayer l = tone(Wave::Sine, 1000, 300, 0.6);
    l.env = Envelope{2, 100, 0, 0};
    std::vector<int16_t> pcm = synthesise(of({l}));
    EXPECT_NEAR(peak(pcm, 0, 10), 0.6, 0.05);
    // Attack and decay end at 102 ms. From there the layer must be exactly silent, though it runs
    // on to 300 ms.
    EXPECT_EQ(peak(pcm, 110, 300), 0.0);
}

// The middle reading tells the two kinds of sweep apart: equal steps in pitch give 800 Hz half
// way, while equal steps in Hz would give 1000, outside the tolerance.
TEST(AudioSynth, SweepStartsAndEndsAtItsFrequencies) {
    SynthLayer l = tone(Wave::Sine, 400, 1000);
    l.f1 = 1600;
    std::vector<int16_t> pcm = synthesise(of({l}));
    EXPECT_NEAR(frequency(pcm, 0, 50), 400, 400 * 0.1);
    EXPECT_NEAR(frequency(pcm, 475, 525), 800, 800 * 0.1);  // even in pitch: half way is an octave up
    EXPECT_NEAR(frequency(pcm, 950, 1000), 1600, 1600 * 0.1);
}

TEST(AudioSynth, VibratoWobblesThePitchByItsDepth) {
    SynthLayer l = tone(Wave::Sine, 1000, 1000);
    // Two wobbles a second take 500 ms each, so the extremes fall at a quarter and three quarters
    // of a cycle. With a depth of 0.1 they are 1100 and 900 Hz.
    l.vibRate = 2;  // the pitch peaks at 125 ms and dips at 375 ms
    l.vibDepth = 0.1;
    std::vector<int16_t> pcm = synthesise(of({l}));
    EXPECT_NEAR(frequency(pcm, 100, 150), 1100, 30);
    EXPECT_NEAR(frequency(pcm, 350, 400), 900, 30);
}

// Noise has no pitch, but the rate at which it crosses zero rises and falls with its brightness.
// Comparing with unfiltered noise avoids fixing an absolute number.
TEST(AudioSynth, FiltersShapeNoise) {
    SynthLayer white = tone(Wave::Noise, 0, 500);
    SynthLayer low = white, high = white;
    low.lp = 300;
    high.hp = 8000;
    double plain = frequency(synthesise(of({white})), 0, 500);
    EXPECT_LT(frequency(synthesise(of({low})), 0, 500), plain * 0.3);
    EXPECT_GT(frequency(synthesise(of({high})), 0, 500), plain * 1.1);
}

TEST(AudioSynth, BandPassKeepsItsCentreAndCutsTheRest) {
    struct Case {
        double toneHz, bp0, bp1, fromMs, toMs, level;
    };
    // The level is a share of the tone's own volume of 0.5. Cut therefore means a peak below 0.08,
    // and through means between 0.42 and 0.58.
    const Case cases[] = {
        {1500, 1500, 1500, 200, 400, 1.0},  // at the centre: through
        {500, 1500, 1500, 200, 400, 0.0},   // far below: cut
        {2000, 500, 2000, 0, 100, 0.0},     // a gliding formant reaches the tone only at its end
        {2000, 500, 2000, 900, 990, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toneHz << " Hz through " << c.bp0 << "-" << c.bp1);
        SynthLayer l = tone(Wave::Sine, c.toneHz, 1000);
        l.bp0 = c.bp0;
        l.bp1 = c.bp1;
        // A high q makes the band narrow, so that 500 Hz lies clearly outside a band at 1500.
        l.q = 8;
        EXPECT_NEAR(peak(synthesise(of({l})), c.fromMs, c.toMs), 0.5 * c.level, 0.08);
    }
}

TEST(AudioSynth, LoudLayersClipInsteadOfWrapping) {
    std::vector<int16_t> pcm =
        synthesise(of({tone(Wave::Square, 100, 100, 1.0), tone(Wave::Square, 100, 100, 1.0)}));
    // A quarter cycle in, both squares are high: the sum stays at the top, never wraps negative.
    EXPECT_EQ(pcm[samplesAt(2.5)], 32767);
    // Three quarters through the 10 ms cycle both squares are low. The lower limit is -32767,
    // which keeps the clipping symmetrical.
    EXPECT_EQ(pcm[samplesAt(7.5)], -32767);
}

TEST(AudioSynth, NotesParse) {
    struct Case {
        const char* text;
        std::vector<Note> notes;
    };
    // A length of n lasts 4/n beats, a dot adds half of that, and a note without a length lasts
    // one beat. So F#3/4. gives 1.5. Rests are stored with pitch -1, bar lines are skipped, and
    // blank text is valid but holds no notes.
    const Case cases[] = {
        {"C4/4", {{60, 1}}},
        {"A4/8 R/2", {{69, 0.5}, {-1, 2}}},
        {"F#3/4. Bb2/1", {{54, 1.5}, {46, 4}}},
        {"C5 | E5/16", {{72, 1}, {76, 0.25}}},
        {"  ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Note> notes;
        std::string error;
        ASSERT_TRUE(parseNotes(c.text, notes, error)) << error;
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(notes.size(), c.notes.size());
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].midi, c.notes[i].midi);
            EXPECT_DOUBLE_EQ(notes[i].beats, c.notes[i].beats);
        }
    }
}

TEST(AudioSynth, BadNotesAreNamed) {
    for (const char* bad : {"H4/4", "C/4", "C4/0", "C4/x", "C4/4x", "c4", "C#/4", "C4/65"}) {
        SCOPED_TRACE(bad);
        std::vector<Note> notes;
        std::string error;
        // A good note comes first, so the message has to pick out the wrong one and cannot simply
        // quote the text. Among the faults are a missing octave, a lower-case letter, a length of
        // 0 and characters left over at the end.
        EXPECT_FALSE(parseNotes(std::string("C4/4 ") + bad, notes, error));
        EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
    }
}

TEST(AudioSynth, MusicLastsItsBeatsAndPlaysItsPitch) {
    Music m;
    // The melody's 2 + 1 + 1 beats therefore last 2000 ms: A4 up to 1000, the rest up to 1500,
    // then A5.
    m.bpm = 120;  // half a second a beat
    MusicTrack melody;
    melody.wave = Wave::Sine;
    melody.vol = 0.5;
    std::string error;
    ASSERT_TRUE(parseNotes("A4/2 R/4 A5/4", melody.notes, error));
    MusicTrack bass = melody;
    // Parsing replaces the notes copied from the melody. Were they added to instead, this track
    // would last 8 beats and the length check below would fail.
    ASSERT_TRUE(parseNotes("A2/1", bass.notes, error));
    // Silent, so that it cannot upset the pitch readings or the rest, while still counting as a
    // track of 4 beats.
    bass.vol = 0;
    m.tracks = {melody, bass};
    SoundDesc d;
    d.music = m;
    std::vector<int16_t> pcm = synthesise(d);
    ASSERT_EQ(pcm.size(), samplesAt(2000));
    // Measured well inside the note, away from its start and its fade.
    EXPECT_NEAR(frequency(pcm, 100, 900), 440, 440 * 0.03);
    EXPECT_EQ(peak(pcm, 1000, 1500), 0.0);  // the rest
    EXPECT_NEAR(frequency(pcm, 1600, 1900), 880, 880 * 0.03);
    EXPECT_EQ(pcm.back(), 0);  // each note fades inside itself, so a loop joins cleanly
}

TEST(AudioSynth, NoteFrequencies) {
    // Note 69 is the A at 440 Hz and twelve steps make an octave, so 57 gives half of that, and
    // 60, nine steps down, gives 261.63.
    EXPECT_DOUBLE_EQ(noteFrequency(69), 440.0);
    EXPECT_NEAR(noteFrequency(60), 261.63, 0.01);
    EXPECT_NEAR(noteFrequency(57), 220.0, 1e-9);
}

}  // namespace
}  // namespace rt

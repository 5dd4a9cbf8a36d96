#pragma once
// The sound synthesiser: a pure function from a sound description to 16-bit mono PCM at 44.1 kHz.
// The game ships no recorded audio; every effect and both music tracks are built from these
// descriptions at start-up, so the same file sounds the same on every machine (noise comes from
// our own seeded generator, never from the C library).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

std::optional<Wave> waveFromName(std::string_view name);

// ADSR in milliseconds (a, d, r) and a level (s). The release is the last r ms of the sound, taken
// from whatever level the attack and decay reached. With no decay the attack rises straight to s.
struct Envelope {
    double a = 0, d = 0, s = 1, r = 0;
};

// The parts a layer and a music track share: wave, envelope, filters, vibrato and volume.
struct Voicing {
    Wave wave = Wave::Sine;
    Envelope env;
    double hp = 0, lp = 0;           // one-pole high- and low-pass corners in Hz; 0 = off
    double bp0 = 0, bp1 = 0, q = 4;  // resonant band-pass centre gliding bp0 -> bp1 (Hz); 0 = off
    double vibRate = 0;              // vibrato rate in Hz
    double vibDepth = 0;             // vibrato depth as a fraction of the frequency (0.02 = +-2 %)
    double vol = 0.5;
};

// One layer of an effect: a tone (or noise) of `ms` milliseconds starting `at` ms into the sound,
// its pitch sweeping f0 -> f1 (exponentially, so a sweep sounds even). For noise, f0 > 0 holds
// each random value for one cycle of f0 (a darker, pitched rumble); f0 = 0 is white noise.
struct SynthLayer : Voicing {
    double f0 = 440, f1 = 440;
    double ms = 100;
    double at = 0;
};

// A note of a music track: a MIDI key (60 = C4, 69 = A4 = 440 Hz) or a rest, lasting `beats`
// quarter notes.
struct Note {
    int midi = -1;  // < 0: a rest
    double beats = 1;
};

// A music track: every note is played with the track's voicing, its envelope fitted inside the
// note so a looped track joins without a click.
struct MusicTrack : Voicing {
    MusicTrack() {
        env = Envelope{5, 80, 0.6, 60};
        vol = 0.25;
    }
    std::vector<Note> notes;
};

struct Music {
    double bpm = 120;
    bool loop = false;
    std::vector<MusicTrack> tracks;
};

// Either layers (an effect) or music.
struct SoundDesc {
    std::vector<SynthLayer> layers;
    std::optional<Music> music;
};

// Samples the description yields (its longest layer's end, or its longest track).
size_t synthLength(const SoundDesc& desc);
std::vector<int16_t> synthesise(const SoundDesc& desc);

// The 60 ms click that stands in for a missing or broken sound.
SoundDesc clickSound();

double noteFrequency(int midi);
double trackBeats(const MusicTrack& track);

// "C4/4 E4/8. F#3/2 Bb2/1 R/8": a note name (A-G, then # or b) with its octave, or R for a rest;
// "/n" is the length as a fraction of a whole note (default 4, a quarter), a trailing "." makes it
// half as long again. False with a message naming the bad token.
bool parseNotes(std::string_view text, std::vector<Note>& out, std::string& error);

}  // namespace rt

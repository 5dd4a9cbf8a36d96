/*
 * Renders a sound description to 16-bit samples. synthesise sizes the mix with synthLength, then
 * gives each layer or track a buffer and a seeded oscillator of its own; addTone adds enveloped
 * tones to that buffer, applyFilters reworks it in place, and only then is it scaled by its volume
 * and summed. Clipping comes last, on the finished mix. No state outlives a call, so equal
 * descriptions give equal samples. parseNotes supplies the notes that the music path plays.
 */
#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/util/rng.hpp"

namespace rt {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Every tone fades in and out over at least this long, so a layer with no envelope ends without a click.
constexpr double kDeclickMs = 1.0;
// The band-pass glide recomputes its coefficients this often (samples); finer is inaudible.
constexpr int kBandPassStep = 32;

size_t msToSamples(double ms) {
    return ms > 0 ? static_cast<size_t>(std::lround(ms * kSampleRate / 1000.0)) : 0;
}

// Band-limited step correction for the saw and square edges (keeps the high notes from buzzing).
double polyBlep(double t, double dt) {
    // t is the phase and dt the phase step per sample, so only the samples next to the wrap are
    // corrected. At t = 0 the result is -1, which lifts the saw's -1 to 0, midway through its
    // jump. With dt = 0 neither branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Oscillator {
public:
    Oscillator(Wave wave, uint64_t seed) : wave_(wave), rng_(seed) { held_ = noise(); }

    // Only the phase goes back; the random generator runs on, so successive noise notes differ.
    void restart() { phase_ = 0; }

    double next(double freq) {
        // Half a cycle per sample is the most that can be represented; the cap also lets a single
        // subtraction wrap the phase. A negative frequency from deep vibrato becomes 0.
        double dt = std::clamp(freq / kSampleRate, 0.0, 0.5);
        double v = 0;
        switch (wave_) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase_);
                break;
            case Wave::Saw:
                v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
                break;
            case Wave::Square:
                // The rising edge is at phase 0 and the falling one at 0.5, so the second
                // correction reads the phase half a cycle on.
                v = (phase_ < 0.5 ? 1.0 : -1.0) + polyBlep(phase_, dt) -
                    polyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
                break;
            case Wave::Triangle:
                v = 1.0 - 4.0 * std::abs(phase_ - 0.5);
                break;
            case Wave::Noise:
                if (freq <= 0) return noise();  // white: a new value every sample
                v = held_;
                break;
        }
        phase_ += dt;
        if (phase_ >= 1.0) {
            phase_ -= 1.0;
            // At 441 Hz each held value lasts 100 samples.
            if (wave_ == Wave::Noise) held_ = noise();
        }
        return v;
    }

private:
    double noise() { return rng_.unit() * 2.0 - 1.0; }

    Wave wave_;
    Rng rng_;
    double phase_ = 0;
    double held_ = 0;
};

// The release fades from the level reached when it starts, not from s. With a 5, d 80, s 0.6, r 60
// on a 100 ms tone, it starts at 40 ms, where the decay has come down to 1 - 0.4 * 35 / 80 =
// 0.825.
double envelopeAt(const Envelope& e, double tMs, double lenMs) {
    double a = std::min(std::max(e.a, kDeclickMs), lenMs);
    double r = std::min(std::max(e.r, kDeclickMs), lenMs);
    double peak = e.d > 0 ? 1.0 : e.s;
    auto attackDecay = [&](double t) {
        if (t < a) return peak * t / a;
        // Reached only when d is above 0, as t is already at least a, so the division holds.
        if (t < a + e.d) return 1.0 - (1.0 - e.s) * (t - a) / e.d;
        return e.s;
    };
    double releaseStart = std::max(0.0, lenMs - r);
    if (tMs < releaseStart) return attackDecay(tMs);
    return attackDecay(releaseStart) * std::max(0.0, 1.0 - (tMs - releaseStart) / r);
}

// f0 -> f1 over u in [0, 1], evenly in pitch.
double sweep(double f0, double f1, double u) {
    // The power form needs two positive ends; otherwise the sweep is linear. From 2000 to 900 Hz
    // the halfway pitch is about 1342 Hz, not 1450.
    if (f0 <= 0 || f1 <= 0 || f0 == f1) return f0 + (f1 - f0) * u;
    return f0 * std::pow(f1 / f0, u);
}

// Adds one enveloped tone (at full volume) into buf[start, start + n).
void addTone(std::vector<double>& buf, size_t start, size_t n, const Voicing& v, double f0, double f1,
             Oscillator& osc) {
    // The envelope ends on the last sample, so every tone ends on silence.
    double lenMs = static_cast<double>(n > 1 ? n - 1 : 1) * 1000.0 / kSampleRate;
    osc.restart();
    for (size_t i = 0; i < n && start + i < buf.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double u = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        double f = sweep(f0, f1, u);
        if (v.vibRate > 0 && v.vibDepth != 0) f *= 1.0 + v.vibDepth * std::sin(kTwoPi * v.vibRate * t);
        buf[start + i] += osc.next(f) * envelopeAt(v.env, t * 1000.0, lenMs);
    }
}

// High-pass, low-pass and band-pass in that order, in place over the whole buffer.
void applyFilters(std::vector<double>& buf, const Voicing& v) {
    // The high-pass tracks the slow part of the signal with a one-pole low-pass and subtracts it.
    if (v.hp > 0) {
        double k = 1.0 - std::exp(-kTwoPi * v.hp / kSampleRate), low = 0;
        for (double& x : buf) {
            low += k * (x - low);
            x -= low;
        }
    }
    if (v.lp > 0) {
        double k = 1.0 - std::exp(-kTwoPi * v.lp / kSampleRate), low = 0;
        for (double& x : buf) {
            low += k * (x - low);
            x = low;
        }
    }
    if (v.bp0 > 0) {
        // Without a bp1 the centre stays at bp0. The floor on q keeps the division below finite.
        double bp1 = v.bp1 > 0 ? v.bp1 : v.bp0, q = std::max(v.q, 0.1);
        double b0 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        size_t n = buf.size();
        for (size_t i = 0; i < n; ++i) {
            // True at i = 0, so the coefficients are set before their first use. The filter
            // history carries over between recomputations, which keeps the glide continuous.
            if (i % kBandPassStep == 0) {
                double u = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
                // The cap keeps w below pi, so alpha stays positive and the filter stable.
                double fc = std::min(sweep(v.bp0, bp1, u), kSampleRate * 0.45);
                double w = kTwoPi * fc / kSampleRate, alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
                b0 = alpha / a0;
                a1 = -2.0 * std::cos(w) / a0;
                a2 = (1.0 - alpha) / a0;
            }
            double x = buf[i];
            // This band-pass has no x1 term; x1 is kept only to become x2 on the next sample.
            double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            buf[i] = y;
        }
    }
}

// Layers or tracks of one sound get different noise, yet every rendering repeats it exactly.
uint64_t noiseSeed(size_t index) {
    return 0x5eedULL + index;
}

// 120 bpm gives 22050 samples per beat; the floor of 1 bpm avoids dividing by zero.
double samplesPerBeat(const Music& m) {
    return kSampleRate * 60.0 / std::max(m.bpm, 1.0);
}

}  // namespace

std::optional<Wave> waveFromName(std::string_view name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

double noteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double trackBeats(const MusicTrack& track) {
    double beats = 0;
    for (const Note& n : track.notes) beats += n.beats;
    return beats;
}

size_t synthLength(const SoundDesc& desc) {
    if (desc.music) {
        double beats = 0;
        for (const MusicTrack& t : desc.music->tracks) beats = std::max(beats, trackBeats(t));
        return static_cast<size_t>(std::lround(beats * samplesPerBeat(*desc.music)));
    }
    size_t len = 0;
    // Start and length are rounded separately, just as synthesise does, so a layer's last sample
    // always fits the mix.
    for (const SynthLayer& l : desc.layers) len = std::max(len, msToSamples(l.at) + msToSamples(l.ms));
    return len;
}

std::vector<int16_t> synthesise(const SoundDesc& desc) {
    std::vector<double> mix(synthLength(desc), 0.0);
    if (desc.music) {
        double spb = samplesPerBeat(*desc.music);
        for (size_t ti = 0; ti < desc.music->tracks.size(); ++ti) {
            const MusicTrack& track = desc.music->tracks[ti];
            // Filters work on a whole buffer, so a track needs its own before it joins the mix.
            std::vector<double> buf(mix.size(), 0.0);
            Oscillator osc(track.wave, noiseSeed(ti));
            double beat = 0;
            for (const Note& note : track.notes) {
                // Both ends are rounded from the running beat, so errors don't add up and each
                // note starts where the last ended. At 130 bpm an eighth is 10176.92 samples;
                // adding up rounded lengths would drift by 0.08 samples a note.
                auto from = static_cast<size_t>(std::lround(beat * spb));
                beat += note.beats;
                auto to = static_cast<size_t>(std::lround(beat * spb));
                // Skipped only after beat has moved on, so a rest still takes up its time.
                if (note.midi < 0 || to <= from) continue;
                double f = noteFrequency(note.midi);
                addTone(buf, from, to - from, track, f, f, osc);
            }
            applyFilters(buf, track);
            for (size_t i = 0; i < mix.size(); ++i) mix[i] += track.vol * buf[i];
        }
    } else {
        for (size_t li = 0; li < desc.layers.size(); ++li) {
            const SynthLayer& layer = desc.layers[li];
            size_t start = msToSamples(layer.at), n = msToSamples(layer.ms);
            std::vector<double> buf(n, 0.0);
            Oscillator osc(layer.wave, noiseSeed(li));
            // Without a positive f1 the pitch holds at f0.
            double f1 = layer.f1 > 0 ? layer.f1 : layer.f0;
            addTone(buf, 0, n, layer, layer.f0, f1, osc);
            applyFilters(buf, layer);
            for (size_t i = 0; i < n && start + i < mix.size(); ++i) mix[start + i] += layer.vol * buf[i];
        }
    }
    std::vector<int16_t> pcm(mix.size());
    // Layers may sum beyond full scale; clamping before the conversion flattens such peaks instead
    // of letting them overflow.
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    return pcm;
}

// With a 1 ms attack and a 25 ms decay to 0, the tick is silent from 26 ms on, though it still
// counts as 60 ms long.
SoundDesc clickSound() {
    SynthLayer tick;
    tick.wave = Wave::Square;
    tick.f0 = 2000;
    tick.f1 = 900;
    tick.ms = 60;
    tick.env = Envelope{1, 25, 0, 10};
    tick.vol = 0.3;
    SoundDesc d;
    d.layers.push_back(tick);
    return d;
}

// Clears out first; on failure out keeps the notes before the bad token. Empty text succeeds with
// no notes, and error is written only on failure.
bool parseNotes(std::string_view text, std::vector<Note>& out, std::string& error) {
    // Semitones above C, since octave numbers change at C, not at A.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    out.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == '|') {
            ++pos;  // bar lines only help the reader
            continue;
        }
        // The character at pos is neither space nor bar, so the token has at least one character
        // to read.
        size_t end = pos;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '|')
            ++end;
        std::string_view tok = text.substr(pos, end - pos);
        pos = end;
        auto bad = [&](const char* why) {
            error = "bad note '" + std::string(tok) + "': " + why;
            return false;
        };
        Note note;
        size_t i = 0;
        char c = tok[i++];
        if (c == 'R') {
            note.midi = -1;
        } else if (c >= 'A' && c <= 'G') {
            int key = kSemitone[c - 'A'];
            if (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) key += tok[i++] == '#' ? 1 : -1;
            int octave = 0;
            auto [p, ec] = std::from_chars(tok.data() + i, tok.data() + tok.size(), octave);
            // from_chars accepts a minus sign, hence the lower bound. A missing octave, as in
            // "C/4", fails here too.
            if (ec != std::errc() || octave < 0 || octave > 9) return bad("expected an octave 0-9");
            i = static_cast<size_t>(p - tok.data());
            // A4 gives 5 * 12 + 9 = 69. The lowest result, Cb0, is 11, so no pitched note can be
            // taken for a rest.
            note.midi = (octave + 1) * 12 + key;
        } else {
            return bad("expected A-G or R");
        }
        int denom = 4;
        if (i < tok.size() && tok[i] == '/') {
            ++i;
            auto [p, ec] = std::from_chars(tok.data() + i, tok.data() + tok.size(), denom);
            if (ec != std::errc() || denom < 1 || denom > 64) return bad("expected a length 1-64 after '/'");
            i = static_cast<size_t>(p - tok.data());
        }
        // A beat is a quarter note: "/8" gives 0.5, and "/8." gives 0.75.
        note.beats = 4.0 / denom;
        if (i < tok.size() && tok[i] == '.') {
            note.beats *= 1.5;
            ++i;
        }
        // Also rejects a rest with an octave, such as "R4".
        if (i != tok.size()) return bad("unexpected characters at the end");
        out.push_back(note);
    }
    return true;
}

}  // namespace rt

/*
 * Synthesises sound clips and tunes from arithmetic and encodes samples as WAV or MP3. clip and
 * tune each make a Mix, a buffer of silence of fixed length, add tones and noise to it and turn it
 * into 16-bit samples with pcm. encodeWav and encodeMp3 wrap such samples; both take them as mono
 * at kRate, the rate Mix works at. Nothing depends on a clock or a random device, so a given name
 * gives the same samples on each run.
 */
#include "tools/assetgen/SoundSynth.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kTau = 2 * M_PI;

struct Mix {
    std::vector<double> s;
    explicit Mix(double seconds) : s(static_cast<size_t>(seconds * SoundSynth::kRate), 0.0) {}

    // A tone gliding from f0 to f1 with an attack/decay envelope; wave 0 sine, 1 square, 2 triangle.
    void tone(double start, double length, double f0, double f1, double gain, int wave = 0,
              double attack = 0.005) {
        // Sounds are added to what is already there, so they can overlap; whatever runs past the
        // end of the buffer is cut off.
        size_t a = static_cast<size_t>(start * SoundSynth::kRate);
        size_t n = static_cast<size_t>(length * SoundSynth::kRate);
        double phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            double t = static_cast<double>(i) / static_cast<double>(n);
            // Equal steps in t give equal musical intervals: from 300 to 720 Hz the midpoint is
            // 300 * sqrt(2.4), about 465 Hz, not 510. Both frequencies must be above zero.
            double f = f0 * std::pow(f1 / f0, t);
            // Counts cycles. Adding up the steps keeps the wave continuous while f changes, where
            // i * f would make it jump.
            phase += f / SoundSynth::kRate;
            double x = phase - std::floor(phase);
            double v = wave == 1   ? (x < 0.5 ? 0.6 : -0.6)
                       : wave == 2 ? 4 * std::abs(x - 0.5) - 1
                                   : std::sin(kTau * x);
            // A linear rise over attack seconds times a fall that is down to about a third,
            // 0.5^1.6, halfway through; starting and ending near zero avoids clicks.
            double env =
                std::min(1.0, (static_cast<double>(i) / SoundSynth::kRate) / attack) * std::pow(1 - t, 1.6);
            s[a + i] += v * env * gain;
        }
    }

    // Adds seeded noise that fades with the square of the time left. smooth sets a low-pass
    // filter: at 1 the noise passes unchanged, and smaller values dull it, as chew's 0.15 does
    // beside slice's 0.9.
    void noise(double start, double length, double gain, double smooth, uint32_t seed = 7) {
        size_t a = static_cast<size_t>(start * SoundSynth::kRate);
        size_t n = static_cast<size_t>(length * SoundSynth::kRate);
        double y = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            double white = (seed >> 8) / 8388608.0 - 1.0;
            y += (white - y) * smooth;
            double t = static_cast<double>(i) / static_cast<double>(n);
            s[a + i] += y * gain * std::pow(1 - t, 2.0);
        }
    }

    // Scales the loudest sample to 0.85 of full scale, about 27852, so gains matter only relative
    // to each other within one Mix. The tiny starting peak keeps silence from dividing by zero.
    std::vector<int16_t> pcm() const {
        double peak = 1e-9;
        for (double v : s) {
            peak = std::max(peak, std::abs(v));
        }
        double k = 0.85 / peak;
        std::vector<int16_t> out(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i] * k, -1.0, 1.0) * 32767));
        }
        return out;
    }
};

// Twelve semitones double the frequency: note(0) is 440 Hz, note(12) 880 and note(3) about 523.
double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

} // namespace

// A name without a branch gets the sound at the end, which is the one for "dead".
std::vector<int16_t> SoundSynth::clip(const std::string& name) {
    if (name == "jump") {
        Mix m(0.22);
        m.tone(0, 0.2, 300, 720, 0.8, 2);
        return m.pcm();
    }
    if (name == "jump_high") {
        Mix m(0.34);
        m.tone(0, 0.15, 300, 700, 0.8, 2);
        m.tone(0.14, 0.18, 420, 1000, 0.8, 2);
        return m.pcm();
    }
    if (name == "pop") {
        Mix m(0.18);
        m.tone(0, 0.12, 900, 180, 1.0, 0, 0.001);
        m.noise(0, 0.05, 0.4, 0.5);
        return m.pcm();
    }
    if (name == "slice") {
        Mix m(0.3);
        m.noise(0, 0.26, 1.0, 0.9, 3);
        m.tone(0, 0.2, 2400, 900, 0.3);
        return m.pcm();
    }
    if (name == "chew") {
        Mix m(0.45);
        for (int i = 0; i < 3; ++i) {
            m.noise(i * 0.14, 0.1, 1.0, 0.15, 11 + i);
            m.tone(i * 0.14, 0.08, 160, 110, 0.4);
        }
        return m.pcm();
    }
    if (name == "victory") {
        Mix m(0.7);
        int steps[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; ++i) {
            // Steps 0, 4, 7, 12 moved up by 3 give a rising C major chord from 523 to 1047 Hz; the
            // last note is held longer.
            m.tone(i * 0.11, i == 3 ? 0.35 : 0.14, note(steps[i] + 3), note(steps[i] + 3), 0.6, 1);
        }
        return m.pcm();
    }
    if (name == "perfect") {
        Mix m(0.9);
        int steps[] = {7, 11, 14, 19, 23};
        for (int i = 0; i < 5; ++i) {
            m.tone(i * 0.08, 0.5, note(steps[i]), note(steps[i]), 0.45, 0);
            m.tone(i * 0.08, 0.3, note(steps[i] + 12), note(steps[i] + 12), 0.15, 0);
        }
        return m.pcm();
    }
    if (name == "kick") {
        Mix m(0.25);
        m.tone(0, 0.2, 180, 50, 1.0, 0, 0.001);
        m.noise(0, 0.04, 0.5, 0.6);
        return m.pcm();
    }
    if (name == "timer_stop") {
        Mix m(0.9);
        m.tone(0, 0.25, note(3), note(3), 0.6, 1);
        m.tone(0.28, 0.25, note(-1), note(-1), 0.6, 1);
        m.tone(0.56, 0.32, note(-6), note(-9), 0.6, 1);
        return m.pcm();
    }
    if (name == "time_pick") {
        Mix m(0.35);
        m.tone(0, 0.12, note(15), note(15), 0.6);
        m.tone(0.09, 0.24, note(22), note(22), 0.6);
        return m.pcm();
    }
    if (name == "grow") {
        // Short enough to be restarted every fifth frame while the stick grows.
        Mix m(0.09);
        m.tone(0, 0.09, 500, 640, 0.5, 2, 0.01);
        return m.pcm();
    }
    if (name == "fall") {
        Mix m(0.5);
        m.noise(0, 0.2, 0.6, 0.2);
        m.tone(0.0, 0.45, 420, 160, 0.5, 2);
        return m.pcm();
    }
    // "dead"
    Mix m(1.0);
    m.tone(0, 0.9, 600, 90, 0.7, 1);
    m.tone(0.05, 0.9, 606, 92, 0.4, 2);
    return m.pcm();
}

std::vector<int16_t> SoundSynth::tune(const std::string& style) {
    // Eight bars of four beats; chords and melody are written in semitones above A3.
    struct Style {
        double bpm;
        int melodyWave;
        std::vector<int> chords; // root per bar
        std::vector<int> melody; // one note per half beat, -99 = rest
        bool swing;
    };
    // Each melody has 32 half-beat slots, which fill the 16 beats it is given; a longer one would
    // run into its own repeat.
    static const std::vector<int> kHappy = {3, 7, 10, 7, 12, 10, 7, 5, 3, 5, 7, 10, 8, 7, 5, -99,
                                            0, 3, 7,  3, 8,  7,  3, 0, 2, 5, 8, 5,  7, 5, 2, -99};
    static const std::vector<int> kSea = {7, -99, 10, 12, 14, -99, 12, 10, 7, -99, 5, 7, 3, -99, -99, -99,
                                          5, -99, 7,  10, 12, -99, 10, 7,  5, -99, 3, 5, 7, -99, -99, -99};
    static const std::vector<int> kCountry = {0, 4, 7,  4, 9, 7, 4, 2, 0, 2, 4, 7, 5, 4,   2, -99,
                                              5, 9, 12, 9, 7, 4, 2, 4, 7, 5, 4, 2, 0, -99, 0, -99};
    Style st;
    if (style == "sea") {
        st = {96, 0, {0, 5, 3, 7, 0, 5, 7, 0}, kSea, false};
    } else if (style == "country") {
        st = {132, 2, {0, 5, 7, 0, 5, 0, 7, 0}, kCountry, true};
    } else if (style == "shaft") {
        st = {140, 1, {0, 8, 3, 10, 0, 8, 10, 7}, kHappy, false};
    } else if (style == "meadow") {
        st = {120, 2, {0, 7, 5, 7, 0, 7, 5, 0}, kCountry, false};
    } else {
        // "bright" has no branch of its own and lands here with any unknown style.
        st = {126, 1, {0, 5, 3, 7, 0, 5, 7, 0}, kHappy, false};
    }
    double beat = 60.0 / st.bpm;
    // At 120 beats a minute a beat is 0.5 s and the 32 beats last 16 s.
    double length = 8 * 4 * beat;
    Mix m(length);
    for (int bar = 0; bar < 8; ++bar) {
        // With chord 0 the root is -12, or 220 Hz. The bass goes an octave lower, 110 Hz, and on
        // every second beat a fifth above that.
        int root = st.chords[bar] - 12;
        for (int b = 0; b < 4; ++b) {
            double t = (bar * 4 + b) * beat;
            int bass = root + (b % 2 == 0 ? 0 : 7);
            m.tone(t, beat * 0.9, note(bass - 12), note(bass - 12), 0.5, 2);
            m.tone(t + beat * 0.5, beat * 0.4, note(root + 4), note(root + 4), 0.12, 0);
            m.tone(t + beat * 0.5, beat * 0.4, note(root + 7), note(root + 7), 0.12, 0);
            if (b % 2 == 1) {
                m.noise(t, 0.06, 0.18, 0.8, 5 + b);
            }
        }
    }
    // The melody plays over bars 1-4 and again over 5-8, so the loop point lands on a bar line.
    for (int half = 0; half < 2; ++half) {
        for (size_t i = 0; i < st.melody.size(); ++i) {
            if (st.melody[i] == -99) {
                continue;
            }
            // Delays the notes between the beats: at 132 beats a minute by about 0.036 s.
            double swing = st.swing && i % 2 == 1 ? beat * 0.08 : 0;
            double t = half * 16 * beat + static_cast<double>(i) * beat / 2 + swing;
            int n = st.melody[i];
            m.tone(t, beat * 0.48, note(n), note(n), 0.35, st.melodyWave, 0.01);
        }
    }
    return m.pcm();
}

std::vector<uint8_t> SoundSynth::encodeWav(const std::vector<int16_t>& pcm) {
    std::vector<uint8_t> b;
    uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // Counts the bytes after this field: 36 of header plus the data. 1000 samples give 2036 in a
    // file of 2044 bytes.
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    for (int16_t v : pcm) {
        put16(b, static_cast<uint16_t>(v));
    }
    return b;
}

// An empty result means LAME failed; every way out after a successful lame_init closes the
// encoder.
std::vector<uint8_t> SoundSynth::encodeMp3(const std::vector<int16_t>& pcm) {
    lame_global_flags* lame = lame_init();
    if (!lame) {
        return {};
    }
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 96);
    lame_set_quality(lame, 5);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    // LAME's documented worst case, 1.25 bytes a sample plus 7200, with twice 1152 bytes to spare:
    // 22004 bytes for 10000 samples.
    std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200 + 2 * 1152);
    std::vector<short> samples(pcm.begin(), pcm.end());
    int n = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                               out.data(), static_cast<int>(out.size()));
    if (n < 0) {
        lame_close(lame);
        return {};
    }
    // LAME holds samples back until it has enough for a frame; the flush writes that rest after
    // the first n bytes.
    int tail = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    lame_close(lame);
    if (tail < 0) {
        return {};
    }
    out.resize(static_cast<size_t>(n) + static_cast<size_t>(tail));
    return out;
}

} // namespace assetgen

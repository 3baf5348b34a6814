/*
 * Mixes simple waveforms and noise into a stereo float buffer and saves it as 16-bit PCM. Note,
 * Sweep and Noise add to what is already there through Add, so sounds layer in any order and may
 * exceed 1. Normalize then sets the final level, and WriteWav clips whatever is still out of
 * range.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {
constexpr double kTau = 6.283185307179586;
}

// Two floats per frame, left then right, all silent at first.
Synth::Synth(int sampleRate, float seconds)
    : rate_(sampleRate), samples_(static_cast<size_t>(std::lround(seconds * static_cast<float>(sampleRate))) * 2, 0.0f) {}

float Synth::Osc(Wave wave, double phase) {
    // Keeps only the fraction of a cycle, so the phase may grow without limit.
    double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(f * kTau));
        case Wave::Square: return f < 0.5 ? 1.0f : -1.0f;
        // Goes from -1 at f = 0 up to 1 at 0.5 and back down.
        case Wave::Triangle: return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Wave::Saw: return static_cast<float>(2 * f - 1);
    }
    return 0;
}

void Synth::Add(size_t frame, float value, float pan) {
    // Drops frames past the end, so a sound that is too long is cut off instead of growing the
    // buffer.
    if (frame >= frames()) return;
    // Pan only lowers the opposite side: 0.5 halves the left and leaves the right full.
    samples_[frame * 2] += value * (1 - std::max(pan, 0.0f));
    samples_[frame * 2 + 1] += value * (1 + std::min(pan, 0.0f));
}

void Synth::Note(float start, float length, int midi, float volume, Wave wave, float pan) {
    // Note 69 is 440 Hz and every 12 steps double it, so 81 is 880 Hz.
    double hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    size_t first = static_cast<size_t>(start * rate_), n = static_cast<size_t>(length * rate_);
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate_;
        float attack = static_cast<float>(std::min(1.0, t / 0.01));
        // Fades out over the last 50 ms to avoid a click. A 40 ms note therefore starts with this
        // factor at 0.8.
        float release = static_cast<float>(std::min(1.0, (length - t) / 0.05));
        float decay = static_cast<float>(std::exp(-t * 2.5));
        Add(first + i, Osc(wave, t * hz) * volume * attack * release * (0.4f + 0.6f * decay), pan);
    }
}

void Synth::Sweep(float start, float length, float fromHz, float toHz, float volume, Wave wave) {
    size_t first = static_cast<size_t>(start * rate_), n = static_cast<size_t>(length * rate_);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double k = static_cast<double>(i) / static_cast<double>(n);
        // Adds up the phase sample by sample, so the wave stays continuous while the frequency
        // moves.
        phase += (fromHz + (toHz - fromHz) * k) / rate_;
        // Rises over the first twentieth of the sweep, then falls steadily to zero.
        float env = static_cast<float>(std::min(1.0, k * 20) * (1 - k));
        Add(first + i, Osc(wave, phase) * volume * env, 0);
    }
}

void Synth::Noise(float start, float length, float volume, uint32_t seed) {
    size_t first = static_cast<size_t>(start * rate_), n = static_cast<size_t>(length * rate_);
    // The same seed gives the same noise on every run. Adding 1 keeps seed 0 from starting the
    // xorshift at zero, where it would stay.
    uint32_t x = seed * 2654435761u + 1;
    float low = 0;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        float white = static_cast<float>(x) / 4294967295.0f * 2 - 1;
        low += (white - low) * 0.3f;  // a little darker than white noise
        float env = std::exp(-static_cast<float>(i) / static_cast<float>(n) * 5);
        Add(first + i, low * volume * env, 0);
    }
}

void Synth::Normalize(float peak) {
    float m = 0;
    for (float s : samples_) m = std::max(m, std::fabs(s));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (m > 0)
        for (float& s : samples_) s *= peak / m;
}

bool Synth::WriteWav(const std::string& path, bool mono) const {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    uint16_t channels = mono ? 1 : 2;
    uint32_t data = static_cast<uint32_t>(frames() * channels * 2);
    f.write("RIFF", 4);
    // The RIFF size counts what follows it: 36 header bytes plus the samples.
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(channels);
    u32(static_cast<uint32_t>(rate_));
    u32(static_cast<uint32_t>(rate_) * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(data);
    for (size_t i = 0; i < frames(); ++i)
        for (int c = 0; c < channels; ++c) {
            float v = std::clamp(samples_[i * 2 + static_cast<size_t>(c)], -1.0f, 1.0f);
            u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
        }
    // A failed open or write leaves the stream in an error state, so this one check covers them.
    return static_cast<bool>(f);
}

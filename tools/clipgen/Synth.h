#pragma once
// A tiny synthesiser for programmer sounds: notes with envelopes and noise bursts, mixed into a
// stereo float buffer at one rate.

#include <cstdint>
#include <string>
#include <vector>

class Synth {
public:
    enum class Wave { Sine, Square, Triangle, Saw };

    Synth(int sampleRate, float seconds);

    int sampleRate() const { return rate_; }
    size_t frames() const { return samples_.size() / 2; }
    const std::vector<float>& samples() const { return samples_; }  // interleaved stereo

    // A note of `midi` pitch from `start` for `length` seconds, with a short attack and a decay.
    void Note(float start, float length, int midi, float volume, Wave wave = Wave::Triangle, float pan = 0);
    // A pitch sweep (jumps, whooshes) from one frequency to another.
    void Sweep(float start, float length, float fromHz, float toHz, float volume, Wave wave = Wave::Square);
    // White noise with an exponential decay (hits, chops).
    void Noise(float start, float length, float volume, uint32_t seed = 1);
    // Scales the whole buffer so its loudest sample is at `peak`.
    void Normalize(float peak);

    // 16-bit PCM WAV of the left channel (mono) or both.
    bool WriteWav(const std::string& path, bool mono) const;

private:
    static float Osc(Wave wave, double phase);
    void Add(size_t frame, float value, float pan);

    int rate_;
    std::vector<float> samples_;
};

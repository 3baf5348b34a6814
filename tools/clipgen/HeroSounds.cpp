/*
 * Builds the hero's sound effects from a table and writes each one as a mono WAV. A row holds a
 * name, a length and a function that layers notes, sweeps and noise into a fresh Synth. The loop
 * at the end then runs the same steps for each row: synthesise, normalise, write.
 */
#include "HeroSounds.h"

#include <cstdio>
#include <functional>

#include "Synth.h"

namespace {
constexpr int kRate = 44100;
using Wave = Synth::Wave;
}  // namespace

bool WriteHeroSounds(const std::string& dir) {
    struct Sound {
        const char* name;
        float seconds;
        // Start times and lengths in these functions are in seconds and should fit within the
        // row's length, since the Synth drops samples past its end.
        std::function<void(Synth&)> make;
    } sounds[] = {
        {"jump", 0.22f, [](Synth& s) { s.Sweep(0, 0.22f, 260, 820, 0.5f); }},
        {"double_jump", 0.28f, [](Synth& s) {
             // The second sweep begins 20 ms before the first ends, so the two leaps run together.
             s.Sweep(0, 0.12f, 400, 900, 0.4f);
             s.Sweep(0.1f, 0.18f, 600, 1300, 0.4f);
         }},
        // Loops while gliding: a soft, even whir of the turning axe.
        {"slow_falling", 0.5f, [](Synth& s) {
             // Ten sweeps of 0.05 s laid end to end fill the 0.5 s exactly.
             for (int i = 0; i < 10; ++i) s.Sweep(i * 0.05f, 0.05f, 180, 140, 0.25f, Wave::Triangle);
             s.Noise(0, 0.5f, 0.05f, 11);
         }},
        {"death", 0.9f, [](Synth& s) {
             s.Sweep(0, 0.9f, 520, 90, 0.5f, Wave::Square);
             s.Note(0.5f, 0.4f, 31, 0.4f, Wave::Sine);
         }},
        {"got_damage", 0.3f, [](Synth& s) {
             s.Noise(0, 0.12f, 0.6f, 5);
             s.Sweep(0, 0.3f, 500, 220, 0.4f, Wave::Square);
         }},
        {"got_damage_taser", 0.45f, [](Synth& s) {
             // Alternates between notes 90 and 95 every 50 ms. Each lasts 40 ms, and the 10 ms
             // gaps make the buzz stutter.
             for (int i = 0; i < 9; ++i) s.Note(i * 0.05f, 0.04f, 90 + (i % 2) * 5, 0.35f, Wave::Saw);
             s.Noise(0, 0.45f, 0.25f, 13);
         }},
        {"chop", 0.2f, [](Synth& s) {
             s.Noise(0, 0.12f, 0.7f, 3);
             s.Note(0, 0.2f, 40, 0.5f, Wave::Sine);
         }},
        {"punch", 0.16f, [](Synth& s) {
             s.Noise(0, 0.08f, 0.7f, 17);
             s.Note(0, 0.14f, 36, 0.6f, Wave::Sine);
         }},
        {"throw", 0.25f, [](Synth& s) { s.Sweep(0, 0.25f, 900, 300, 0.3f, Wave::Triangle); s.Noise(0, 0.2f, 0.15f, 19); }},
        {"pickup", 0.18f, [](Synth& s) {
             s.Note(0, 0.08f, 60, 0.4f, Wave::Square);
             s.Note(0.07f, 0.11f, 67, 0.4f, Wave::Square);
         }},
        {"axe_throw", 0.3f, [](Synth& s) {
             for (int i = 0; i < 3; ++i) s.Sweep(i * 0.1f, 0.1f, 700, 350, 0.3f, Wave::Triangle);
         }},
        {"axe_catch", 0.15f, [](Synth& s) {
             s.Note(0, 0.15f, 76, 0.4f, Wave::Triangle);
             s.Noise(0, 0.04f, 0.4f, 23);
         }},
        {"dash", 0.25f, [](Synth& s) { s.Noise(0, 0.25f, 0.45f, 29); s.Sweep(0, 0.25f, 200, 700, 0.3f, Wave::Saw); }},
        {"smash", 0.45f, [](Synth& s) {
             s.Noise(0, 0.35f, 0.9f, 31);
             s.Note(0, 0.45f, 28, 0.7f, Wave::Sine);
         }},
    };
    for (auto& sound : sounds) {
        Synth s(kRate, sound.seconds);
        sound.make(s);
        // Scales the loudest sample to 0.8, so the volumes above set only the balance between the
        // layers of one sound. It has to come after make and before writing.
        s.Normalize(0.8f);
        const std::string path = dir + "/hero_" + sound.name + ".wav";
        // The first failed write ends the run with false; files written before it stay on disk.
        if (!s.WriteWav(path, true)) return std::fprintf(stderr, "%s: cannot write\n", path.c_str()), false;
        std::printf("wrote %s\n", path.c_str());
    }
    return true;
}

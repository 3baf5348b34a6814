/*
 * Synthesises the sounds of pickups, cannon, explosion and water, one function per sound. Each
 * returns a finished, normalised Synth, which Write saves as mono and reports on the console. The
 * public function chains these writes and stops at the first failure.
 */
#include "LevelObjectSounds.h"

#include <cstdio>

#include "Synth.h"

namespace {

// The comma expression prints the error and then returns false.
bool Write(const Synth& s, const std::string& path) {
    if (!s.WriteWav(path, true)) return std::fprintf(stderr, "%s: cannot write\n", path.c_str()), false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// A quick sparkle up an arpeggio.
Synth Letter(int rate) {
    Synth s(rate, 0.5f);
    const int run[] = {79, 83, 86, 91};
    // Notes start 60 ms apart but last 200 ms, so they ring over each other. The last ends at 0.38
    // s, inside the 0.5 s buffer.
    for (int i = 0; i < 4; ++i) s.Note(0.06f * static_cast<float>(i), 0.2f, run[i], 0.45f, Synth::Wave::Square);
    s.Normalize(0.7f);
    return s;
}

Synth Heal(int rate) {
    Synth s(rate, 0.4f);
    s.Sweep(0, 0.3f, 400, 900, 0.5f, Synth::Wave::Triangle);
    // Enters at 0.2 s, over the last third of the sweep, and carries on to the end.
    s.Note(0.2f, 0.2f, 84, 0.3f, Synth::Wave::Sine);
    s.Normalize(0.7f);
    return s;
}

Synth LifeUp(int rate) {
    Synth s(rate, 0.7f);
    const int run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) s.Note(0.09f * static_cast<float>(i), 0.22f, run[i], 0.45f, Synth::Wave::Square);
    s.Normalize(0.7f);
    return s;
}

Synth Reward(int rate) {
    Synth s(rate, 1.4f);
    const int run[] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i) s.Note(0.1f * static_cast<float>(i), 0.3f, run[i], 0.45f, Synth::Wave::Square);
    // The chord comes in at 0.45 s, while the run's last note still sounds until 0.6 s, and ends
    // at 1.35 s of 1.4.
    for (int note : {79, 83, 86}) s.Note(0.45f, 0.9f, note, 0.3f, Synth::Wave::Triangle);
    s.Normalize(0.75f);
    return s;
}

Synth CannonShot(int rate) {
    Synth s(rate, 0.35f);
    s.Noise(0, 0.15f, 0.6f, 7);
    s.Sweep(0, 0.3f, 180, 50, 0.6f, Synth::Wave::Square);
    s.Normalize(0.7f);
    return s;
}

Synth Explosion(int rate) {
    Synth s(rate, 0.9f);
    s.Noise(0, 0.8f, 0.8f, 11);
    s.Sweep(0, 0.6f, 120, 30, 0.6f, Synth::Wave::Saw);
    s.Normalize(0.8f);
    return s;
}

Synth Splash(int rate) {
    Synth s(rate, 0.5f);
    s.Noise(0, 0.4f, 0.5f, 23);
    s.Sweep(0.02f, 0.2f, 900, 300, 0.25f, Synth::Wave::Sine);
    s.Normalize(0.6f);
    return s;
}

}  // namespace

bool WriteLevelObjectSounds(const std::string& dir, int rate) {
    // Because && short-circuits, a failed write also skips synthesising the sounds after it.
    return Write(Letter(rate), dir + "/letter.wav") && Write(Heal(rate), dir + "/heal.wav") &&
           Write(LifeUp(rate), dir + "/life_up.wav") && Write(Reward(rate), dir + "/letters_reward.wav") &&
           Write(CannonShot(rate), dir + "/cannon_shot.wav") && Write(Explosion(rate), dir + "/explosion.wav") &&
           Write(Splash(rate), dir + "/splash.wav");
}

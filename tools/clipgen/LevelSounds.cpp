#include "LevelSounds.h"

#include <cstdio>

#include "Synth.h"

namespace {

bool Write(const Synth& s, const std::string& path) {
    if (!s.WriteWav(path, true)) return std::fprintf(stderr, "%s: cannot write\n", path.c_str()), false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// A rising fanfare that ends on a held chord; the screen wipe starts 2 s before its end.
Synth Jingle(int sampleRate) {
    Synth s(sampleRate, 4.5f);
    const int run[] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i) s.Note(0.15f * static_cast<float>(i), 0.2f, run[i], 0.5f, Synth::Wave::Square);
    s.Note(0.9f, 0.35f, 79, 0.5f, Synth::Wave::Square);
    s.Note(1.3f, 0.35f, 81, 0.5f, Synth::Wave::Square);
    for (int note : {72, 76, 79, 84}) s.Note(1.75f, 2.6f, note, 0.3f, Synth::Wave::Triangle);
    for (int note : {48, 55}) s.Note(1.75f, 2.6f, note, 0.35f, Synth::Wave::Triangle);
    s.Normalize(0.75f);
    return s;
}

// Two bright notes as the flag goes up.
Synth Checkpoint(int sampleRate) {
    Synth s(sampleRate, 0.45f);
    s.Note(0, 0.12f, 76, 0.5f, Synth::Wave::Square);
    s.Note(0.1f, 0.33f, 83, 0.5f, Synth::Wave::Square);
    s.Normalize(0.7f);
    return s;
}

}  // namespace

bool WriteLevelSounds(const std::string& dir, int sampleRate) {
    return Write(Jingle(sampleRate), dir + "/level_complete.wav") &&
           Write(Checkpoint(sampleRate), dir + "/checkpoint.wav");
}

/*
 * Synthesises two falling square notes and saves them as a mono pause.wav.
 */
#include "PauseSound.h"

#include <cstdio>

#include "Synth.h"

// Two soft falling notes: the game holds its breath.
bool WritePauseSound(const std::string& dir, int sampleRate) {
    Synth s(sampleRate, 0.35f);
    s.Note(0, 0.14f, 79, 0.45f, Synth::Wave::Square);
    // Starts 20 ms before the first note ends and finishes exactly at 0.35 s.
    s.Note(0.12f, 0.23f, 72, 0.45f, Synth::Wave::Square);
    s.Normalize(0.7f);
    const std::string path = dir + "/pause.wav";
    if (!s.WriteWav(path, true)) return std::fprintf(stderr, "%s: cannot write\n", path.c_str()), false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}

/*
 * Synthesises the trampoline bounce and writes it as a mono WAV, returning false if that fails.
 */
#include "PlatformSounds.h"

#include <cstdio>

#include "Synth.h"

namespace {

bool Write(const Synth& s, const std::string& path) {
    if (!s.WriteWav(path, true)) return std::fprintf(stderr, "%s: cannot write\n", path.c_str()), false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// A low twang rising fast, as the mat throws the hero up.
Synth Trampoline(int sampleRate) {
    Synth s(sampleRate, 0.35f);
    s.Sweep(0, 0.3f, 140, 620, 0.6f, Synth::Wave::Triangle);
    // A quieter layer, 20 ms later, that starts an octave above the main sweep (280 against 140
    // Hz).
    s.Sweep(0.02f, 0.2f, 280, 900, 0.25f, Synth::Wave::Square);
    s.Normalize(0.7f);
    return s;
}

}  // namespace

bool WritePlatformSounds(const std::string& dir, int sampleRate) {
    return Write(Trampoline(sampleRate), dir + "/trampoline.wav");
}

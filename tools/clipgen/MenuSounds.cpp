#include "MenuSounds.h"

#include <cstdio>
#include <functional>

#include "Synth.h"

namespace {
bool Write(const std::string& path, float seconds, int sampleRate, const std::function<void(Synth&)>& make) {
    Synth s(sampleRate, seconds);
    make(s);
    s.Normalize(0.7f);
    if (!s.WriteWav(path, true)) return std::fprintf(stderr, "%s: cannot write\n", path.c_str()), false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}
}  // namespace

bool WriteMenuSounds(const std::string& dir, int sampleRate) {
    // A short wooden tick, soft enough to repeat while the cursor runs down a list.
    return Write(dir + "/cursor.wav", 0.07f, sampleRate,
                 [](Synth& s) {
                     s.Note(0, 0.05f, 84, 0.5f, Synth::Wave::Triangle);
                     s.Noise(0, 0.03f, 0.15f, 5);
                 }) &&
           // Two rising notes: the choice is taken.
           Write(dir + "/select.wav", 0.25f, sampleRate, [](Synth& s) {
               s.Note(0, 0.1f, 76, 0.45f, Synth::Wave::Square);
               s.Note(0.08f, 0.17f, 83, 0.45f, Synth::Wave::Square);
           });
}

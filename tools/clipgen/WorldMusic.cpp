/*
 * Composes two eight-second loops from note tables: each function sizes a Synth buffer, adds one
 * bar after another, then scales the finished mix and returns it. Bar length times the number of
 * bars has to match the buffer length.
 */
#include "WorldMusic.h"

namespace clipgen {

Synth RainLevelMusic(int sampleRate) {
    Synth m(sampleRate, 8.0f);
    const int bass[] = {45, 41, 43, 40};  // A minor, F, G, E
    const int melody[16] = {69, 72, 76, 72, 65, 69, 72, 69, 67, 71, 74, 71, 64, 68, 71, 76};
    for (int bar = 0; bar < 4; ++bar) {
        float at = bar * 2.0f;
        m.Note(at, 1.9f, bass[bar], 0.3f, Synth::Wave::Sine);
        for (int k = 0; k < 4; ++k)
            m.Note(at + k * 0.5f, 0.45f, melody[bar * 4 + k], 0.14f, Synth::Wave::Triangle, k % 2 ? 0.35f : -0.35f);
        // The k % 3 term moves hits off the even quarter-second grid: k = 2 lands at 0.5 + 0.14 =
        // 0.64 s. The seeds run from 31 to 62 without repeating.
        for (int k = 0; k < 8; ++k) m.Noise(at + k * 0.25f + 0.07f * (k % 3), 0.04f, 0.05f, 31 + bar * 8 + k);
    }
    m.Normalize(0.6f);
    return m;
}

Synth SnowLevelMusic(int sampleRate) {
    Synth m(sampleRate, 8.0f);
    // Three beats to a bar, eight bars of one second (a beat is a third of a second).
    const int roots[] = {38, 43, 45, 38, 35, 43, 45, 38};
    const int bells[8][3] = {{74, 78, 81}, {79, 83, 86}, {81, 85, 88}, {78, 81, 86},
                             {76, 79, 83}, {79, 83, 86}, {81, 85, 88}, {74, 78, 81}};
    for (int bar = 0; bar < 8; ++bar) {
        float at = static_cast<float>(bar);
        m.Note(at, 0.95f, roots[bar], 0.25f, Synth::Wave::Sine);
        for (int beat = 0; beat < 3; ++beat)
            m.Note(at + beat / 3.0f, 0.6f, bells[bar][beat], 0.1f, Synth::Wave::Sine, beat == 1 ? 0.4f : -0.2f);
    }
    m.Normalize(0.55f);
    return m;
}

}  // namespace clipgen

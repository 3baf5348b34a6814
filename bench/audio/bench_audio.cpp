// Mixing cost of the effects pool at its fullest: 64 voices, some pitched, into one device block.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"

using namespace engine::audio;

namespace {

// Target: a 1024-frame block (21 ms of sound) mixed in under 1 ms, a twentieth of the time it lasts.
void BM_Mix64Voices(benchmark::State& state) {
    std::vector<float> tone(kSampleRate * 2);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i % 200 < 100) ? 0.01f : -0.01f;
    AudioClip* clip = AudioClip::Create("tone", tone, 1, kSampleRate);
    auto& engine = AudioEngine::Get();
    AudioMixerGroup* sfx = AudioMixer::Default().FindGroup("Sfx");
    for (int i = 0; i < 64; ++i) {
        VoiceParams p;
        p.volume = 0.5f;
        p.pitch = i % 4 == 0 ? 1.25f : 1.0f;
        p.loop = true;
        p.group = sfx;
        engine.Play(clip->pcm(), i * 100.0, p);
    }
    std::vector<Sample> out(1024 * kChannels);
    for (auto _ : state) {
        engine.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["target_ratio"] =
        benchmark::Counter(1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine.Reset();
    AudioClip::UnloadAll();
}
BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

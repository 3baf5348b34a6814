// Cost of one picture of the intro: decoding and conversion to RGBA, as the player does each frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/video/VideoDecoder.h"

namespace {

// Target: under 4 ms per 640x360 picture, a quarter of a 60 Hz frame.
void BM_DecodeIntroPicture(benchmark::State& state) {
    engine::video::VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double t = 0, step = 1.0 / decoder.frameRate();
    int64_t pictures = 0;
    for (auto _ : state) {
        t += step;
        if (decoder.DecodeTo(t, error) != engine::video::VideoDecoder::Status::Ok) {
            state.PauseTiming();
            decoder.Rewind(error);
            t = 0;
            state.ResumeTiming();
        }
        ++pictures;
        benchmark::DoNotOptimize(decoder.frame().rgba.data());
    }
    state.counters["target_ratio"] =
        benchmark::Counter(4e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeIntroPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

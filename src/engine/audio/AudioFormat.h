#pragma once
// The one sample format of the mixer: every clip is decoded to it when loaded, so mixing never
// converts. Video sound tracks arrive at their own rate and are resampled while mixed.

#include <cstdint>

namespace engine::audio {

inline constexpr int kSampleRate = 48000;
inline constexpr int kChannels = 2;  // interleaved left, right
using Sample = int16_t;

}  // namespace engine::audio

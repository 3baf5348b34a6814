#pragma once
// A sound loaded from content (WAV or OGG) or made by code, decoded once to the mixer's format.
// Clips are shared: sources refer to them with Ref<AudioClip>; the samples themselves are held by
// the voices that play them, so unloading a clip never cuts a sound short.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/core/Object.h"

namespace engine::audio {

struct PcmData {
    std::vector<Sample> samples;  // interleaved stereo at kSampleRate
    size_t frames() const { return samples.size() / kChannels; }
};

class AudioClip : public Object {
public:
    // Largest clip accepted, in seconds of decoded sound (a 20-minute track).
    static constexpr double kMaxSeconds = 20 * 60;

    // Loading. Load caches by path: a second call gives the same clip. Errors name the file.
    static AudioClip* Load(const std::string& path, std::string* error = nullptr);
    // Not cached: the content module's loader owns what this returns.
    static std::unique_ptr<AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);
    // A clip from WAV or OGG bytes already in memory; name is used in messages.
    static AudioClip* FromMemory(const std::string& name, const std::string& bytes, std::string* error = nullptr);
    // A clip from float samples (-1..1, interleaved) at any rate and 1 or 2 channels.
    static AudioClip* Create(const std::string& name, const std::vector<float>& samples, int channels,
                             int sampleRate);
    // Destroys every clip (refs to them read as none); the engine does it at shutdown.
    static void UnloadAll();

    // Queries.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / kSampleRate); }
    size_t frames() const { return pcm_->frames(); }
    int frequency() const { return kSampleRate; }
    int channels() const { return kChannels; }
    const std::string& path() const { return path_; }
    const std::shared_ptr<const PcmData>& pcm() const { return pcm_; }

    AudioClip(std::string name, std::shared_ptr<const PcmData> pcm, std::string path = {});

private:
    std::shared_ptr<const PcmData> pcm_;
    std::string path_;
};

}  // namespace engine::audio

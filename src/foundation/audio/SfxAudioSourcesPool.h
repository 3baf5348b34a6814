#pragma once
// 64 sources on one object for the one-shot effects of objects without a source of their own, so
// playing an effect makes nothing at run time and a destroyed object does not cut its sound. A
// source is free exactly while it is not playing; with none free the request is dropped.

#include <vector>

#include "engine/core/Ref.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace engine::audio {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine::audio

namespace Core::Audio {

class SfxAudioSourcesPool : public QTools::Modules::CommonPatterns::SingletonComponent<SfxAudioSourcesPool> {
public:
    static constexpr int kPoolSize = 64;

    void Play(engine::audio::AudioClip* audioClip);
    const std::vector<engine::Ref<engine::audio::AudioSource>>& Sources() const { return _pool; }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    // Made at start, or by the first request that comes before it.
    void CreatePool();

    engine::Ref<engine::audio::AudioMixerGroup> _sfxGroup;
    std::vector<engine::Ref<engine::audio::AudioSource>> _pool;
};

}  // namespace Core::Audio

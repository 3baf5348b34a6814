/*
 * Keeps a fixed set of audio sources on its own object and lends the first idle one to each
 * request. No source is handed back: a finished sound frees it by itself.
 */
#include "foundation/audio/SfxAudioSourcesPool.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace Core::Audio {

WOODHEW_TYPE(SfxAudioSourcesPool, "Core.Audio.SfxAudioSourcesPool") {}

void SfxAudioSourcesPool::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_sfxGroup", _sfxGroup);
}

void SfxAudioSourcesPool::Start() { CreatePool(); }

void SfxAudioSourcesPool::CreatePool() {
    // Both Start and Play come here; without this check the second caller would add another 64
    // sources.
    if (!_pool.empty()) return;
    _pool.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        auto& source = gameObject().AddComponent<engine::audio::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetLoop(false);
        source.SetOutputAudioMixerGroup(_sfxGroup.get());
        _pool.emplace_back(&source);
    }
}

void SfxAudioSourcesPool::Play(engine::audio::AudioClip* audioClip) {
    CreatePool();
    for (auto& ref : _pool) {
        engine::audio::AudioSource* source = ref.get();
        // A source that no longer exists is passed over, not replaced.
        if (source && !source->isPlaying()) {
            source->SetClip(audioClip);
            source->Play();
            return;
        }
    }
    engine::Log::Error("no free audio source");
}

}  // namespace Core::Audio

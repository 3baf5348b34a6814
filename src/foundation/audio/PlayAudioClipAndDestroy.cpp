/*
 * Starts the source in Start and polls it in Update, removing the whole game object once playback
 * is over or if there is no source at all.
 */
#include "foundation/audio/PlayAudioClipAndDestroy.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Objects.h"

namespace Core::Audio {

WOODHEW_TYPE(PlayAudioClipAndDestroy, "Core.Audio.PlayAudioClipAndDestroy") {}

void PlayAudioClipAndDestroy::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_audioSource", _audioSource);
}

void PlayAudioClipAndDestroy::Awake() {
    if (!_audioSource) _audioSource.Reset(GetComponent<engine::audio::AudioSource>());
}

void PlayAudioClipAndDestroy::Start() {
    if (auto* source = _audioSource.get()) {
        // A looping source would keep playing, so Update would not reach the destroy.
        source->SetLoop(false);
        source->Play();
    }
}

void PlayAudioClipAndDestroy::Update() {
    auto* source = _audioSource.get();
    if (!source || !source->isPlaying()) engine::Destroy(&gameObject());
}

}  // namespace Core::Audio

/*
 * Plays a randomly picked clip from a list through one audio source. The other calls pass straight
 * to that source, and without one they do nothing or answer false.
 */
#include "foundation/audio/AudioSourceRandomClip.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "foundation/utils/ListExtensions.h"

namespace Core::Audio {

WOODHEW_TYPE(AudioSourceRandomClip, "Core.Audio.AudioSourceRandomClip") {
    type.Method("Play", &AudioSourceRandomClip::Play);
    type.Method("Stop", &AudioSourceRandomClip::Stop);
}

void AudioSourceRandomClip::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_audioSource", _audioSource);
    v.Field("_audioClips", _audioClips);
}

void AudioSourceRandomClip::Awake() {
    // A source assigned in the data is kept; only an empty field falls back to the one on the same
    // object.
    if (!_audioSource) _audioSource.Reset(GetComponent<engine::audio::AudioSource>());
}

void AudioSourceRandomClip::Play() {
    auto* source = _audioSource.get();
    if (!source) return;
    // With an empty list there is nothing to pick, so the source plays the clip it already holds.
    if (!_audioClips.empty())
        source->SetClip(QTools::Modules::Utils::ListExtensions::RandomItem(_audioClips).get());
    source->Play();
}

void AudioSourceRandomClip::Stop() {
    if (auto* source = _audioSource.get()) source->Stop();
}

bool AudioSourceRandomClip::IsPlaying() const {
    auto* source = _audioSource.get();
    return source && source->isPlaying();
}

bool AudioSourceRandomClip::Loop() const {
    auto* source = _audioSource.get();
    return source && source->loop();
}

void AudioSourceRandomClip::SetLoop(bool loop) {
    if (auto* source = _audioSource.get()) source->SetLoop(loop);
}

}  // namespace Core::Audio

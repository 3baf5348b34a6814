/*
 * Sets an audio source's volume each frame from its distance to a listening point. Start picks
 * that point, remembers the source's own volume as the peak and silences the source; Update then
 * scales the peak by distance.
 */
#include "foundation/audio/AudioFalloff.h"

#include <algorithm>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Core::Audio {

WOODHEW_TYPE(AudioFalloff, "Core.Audio.AudioFalloff") {}

float AudioFalloff::VolumeAt(float distance, float maxDistance, float initialVolume) {
    // With a maximum of 3 and an initial volume of 0.6, distance 1 gives (1 - 1/3) * 0.6 = 0.4. At
    // distance 4 the factor would be negative, and the clamp makes it 0.
    return std::clamp(1 - distance / maxDistance, 0.0f, 1.0f) * initialVolume;
}

void AudioFalloff::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_camera", _camera);
    v.Field("_maxDistance", _maxDistance);
    v.Field("_audioSource", _audioSource);
    v.Field("_playOnStart", _playOnStart);
}

// A zero distance would divide by zero every frame.
void AudioFalloff::OnAfterDeserialize() {
    if (_maxDistance < std::numeric_limits<float>::denorm_min()) _maxDistance = 0.1f;
}

void AudioFalloff::Awake() {
    if (!_audioSource) _audioSource.Reset(GetComponent<engine::audio::AudioSource>());
}

void AudioFalloff::Start() {
    // An assigned camera wins over the main listener. With neither, Update returns early and the
    // source stays silent.
    if (auto* camera = _camera.get()) _audioListenerTransform.Reset(&camera->transform());
    else if (auto* listener = engine::audio::AudioListener::Main())
        _audioListenerTransform.Reset(&listener->transform());
    auto* source = _audioSource.get();
    if (!source) return;
    // Read before the volume is zeroed, or the peak would be 0 for good.
    _initialVolume = source->volume();
    source->SetVolume(0);
    if (_playOnStart) source->Play();
}

void AudioFalloff::Update() {
    auto* source = _audioSource.get();
    auto* listener = _audioListenerTransform.get();
    if (!source || !listener) return;
    float d = engine::Vec2::Distance(transform().position().xy(), listener->position().xy());
    source->SetVolume(VolumeAt(d, _maxDistance, _initialVolume));
}

}  // namespace Core::Audio

#pragma once
// The source's volume falls off linearly with the distance (x and y only) to the listener: full at
// the listener, silent at `_maxDistance` and beyond.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace engine::audio {
class AudioSource;
}
namespace engine::render {
class Camera;
}

namespace Core::Audio {

class AudioFalloff : public engine::Behaviour {
public:
    static float VolumeAt(float distance, float maxDistance, float initialVolume);

    void Fields(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::render::Camera> _camera;
    float _maxDistance = 3;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    bool _playOnStart = false;
    // Taken at start.
    engine::Ref<engine::Transform> _audioListenerTransform;
    float _initialVolume = 1;
};

}  // namespace Core::Audio

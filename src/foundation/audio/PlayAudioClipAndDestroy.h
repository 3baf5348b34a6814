#pragma once
// Plays the object's own source once (looping off) and destroys the object when it has stopped.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::audio {
class AudioSource;
}

namespace Core::Audio {

class PlayAudioClipAndDestroy : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::audio::AudioSource> _audioSource;
};

}  // namespace Core::Audio

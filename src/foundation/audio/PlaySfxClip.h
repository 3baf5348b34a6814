#pragma once
// Plays one effect through the shared pool: when created (if asked) and on every Play, which
// designer-wired and animation events can call.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::audio {
class AudioClip;
}

namespace Core::Audio {

class PlaySfxClip : public engine::Behaviour {
public:
    void Play();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    bool _playOnAwake = false;
    engine::Ref<engine::audio::AudioClip> _clip;
};

}  // namespace Core::Audio

#pragma once
// Plays one effect through the shared pool when created and destroys its own object; the sound
// lives on in the pool.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::audio {
class AudioClip;
}

namespace Core::Audio {

class PlaySfxOnAwakeAndDestroy : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::audio::AudioClip> _clip;
};

}  // namespace Core::Audio

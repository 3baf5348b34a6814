#pragma once
// The debris of a broken box: the pieces fly apart at once, the break sound plays unless three
// bursts are already alive, and after 1.5 s the pieces fade (or shrink) away and the burst
// destroys itself.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::audio {
class AudioSource;
}

namespace Game::Graphics {

class BoxParticles : public engine::Behaviour {
public:
    // Bursts alive now (enabled and not yet destroyed).
    static int LiveCount() { return _boxParticlesCount; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Burst();

    std::vector<engine::Ref<engine::Rigidbody2D>> _rigidbodies;
    float _minForce = 4;
    float _maxForce = 6;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    static inline int _boxParticlesCount = 0;
};

}  // namespace Game::Graphics

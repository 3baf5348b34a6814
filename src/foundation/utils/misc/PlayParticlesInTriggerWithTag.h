#pragma once
// Lets a particle system play only while a collider with the tag is near (polled five times a
// second): stopped when enabled, played and stopped by the poll.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/utils/misc/ProximityPoll.h"

namespace engine::render {
class ParticleSystem;
}

namespace QTools::Modules::Misc {

class PlayParticlesInTriggerWithTag : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    std::string _tag;
    engine::Ref<engine::render::ParticleSystem> _particleSystem;
    float _testRadius = 1;
    float _nextTestTime = 0;
    static inline ProximityPoll::Buffer results_{};
};

}  // namespace QTools::Modules::Misc

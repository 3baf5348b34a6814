/*
 * Drives a particle system from the shared proximity poll: enabling stops it, and each finished
 * poll in Update then asks it to play or to stop.
 */
#include "foundation/utils/misc/PlayParticlesInTriggerWithTag.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(PlayParticlesInTriggerWithTag, "QTools.Modules.Misc.PlayParticlesInTriggerWithTag") {}

void PlayParticlesInTriggerWithTag::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_tag", _tag);
    v.Field("_particleSystem", _particleSystem);
    v.Field("_testRadius", _testRadius);
    v.Field("_nextTestTime", _nextTestTime);
}

void PlayParticlesInTriggerWithTag::OnEnable() {
    if (auto* particles = _particleSystem.get()) particles->Stop();
}

void PlayParticlesInTriggerWithTag::Update() {
    // The buffer is shared by all components of this class, so its contents mean nothing after
    // Tick returns; just the answer is used.
    int near = ProximityPoll::Tick(_nextTestTime, transform().position().xy(), _testRadius, _tag, results_);
    auto* particles = _particleSystem.get();
    if (near < 0 || !particles) return;
    // No earlier answer is remembered, so the same request is repeated at each poll while nothing
    // changes.
    if (near) particles->Play();
    else particles->Stop();
}

}  // namespace QTools::Modules::Misc

/*
 * Starts and stops particle systems from a serialized list pairing ids with systems; each Play
 * goes through Stop first, and waking up also begins with a stop.
 */
#include "foundation/effects/WorldParticlesManager.h"

#include "engine/core/Fields.h"

namespace Game::Graphics {

WOODHEW_TYPE(WorldParticlesManager, "Game.Graphics.WorldParticlesManager") {
    type.Method("Stop", &WorldParticlesManager::Stop);
}

void WorldParticlesManager::ParticleSystemInfo::Fields(engine::FieldVisitor& v) {
    v.Field("Id", Id);
    v.Field("ParticleSystem", ParticleSystem);
}

void WorldParticlesManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_particles", _particles);
}

void WorldParticlesManager::Awake() { Stop(); }

void WorldParticlesManager::Stop() {
    for (const auto& entry : _particles)
        if (entry.ParticleSystem) entry.ParticleSystem->Stop();
}

void WorldParticlesManager::Play(std::string_view id) {
    Stop();
    // The loop has no early exit because several entries may share an id. An entry with an empty
    // reference is passed over.
    for (const auto& entry : _particles)
        if (entry.Id == id && entry.ParticleSystem) entry.ParticleSystem->Play();
}

}  // namespace Game::Graphics

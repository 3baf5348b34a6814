#pragma once
// The level's world particles (rain, leaves, snow), chosen by id: playing an id stops everything
// and plays every system of that id, so an unknown or empty id means no particles.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace Game::Graphics {

class WorldParticlesManager : public QTools::Modules::CommonPatterns::SingletonComponent<WorldParticlesManager> {
public:
    struct ParticleSystemInfo {
        std::string Id;
        engine::Ref<engine::render::ParticleSystem> ParticleSystem;
        void Fields(engine::FieldVisitor& v);
    };

    void Play(std::string_view id);
    void Stop();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    std::vector<ParticleSystemInfo> _particles;
};

}  // namespace Game::Graphics

#pragma once
// Binds the level's shared game services of "Main": the players controller and the switches.

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Game::CoreSystems {
class PlayersController;
}
namespace Game::Gameplay {
class SwitchesSystem;
}

namespace Game::Installers {

class GameInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<CoreSystems::PlayersController> _playersController;
    engine::Ref<Gameplay::SwitchesSystem> _switchesSystem;
};

}  // namespace Game::Installers

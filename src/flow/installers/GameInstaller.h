#pragma once
// Binds the level's shared game services of "Main": the players controller, the switches, the
// letters counter and the controllers watchdog of the screens (a scene object the states and the
// camera zoom ask).

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Game::CoreSystems {
class PlayersController;
}
namespace Game::Gameplay {
class SwitchesSystem;
}
namespace Game::Gameplay::HewingLetters {
class HewingLettersSystem;
}
class ControllersWatchdog;

namespace Game::Installers {

class GameInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<CoreSystems::PlayersController> _playersController;
    engine::Ref<Gameplay::SwitchesSystem> _switchesSystem;
    engine::Ref<Gameplay::HewingLetters::HewingLettersSystem> _hewingLettersSystem;
    engine::Ref<::ControllersWatchdog> _controllersWatchdog;
};

}  // namespace Game::Installers

#pragma once
// Binds the settings-file service, made on its own object as soon as the container starts.

#include "engine/di/MonoInstaller.h"

namespace Game::Installers {

class GlobalInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Game::Installers

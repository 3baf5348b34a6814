#pragma once
// Binds the analytics manager as one plain object made by the container, so that every receiver
// of a context shares it.

#include "engine/di/MonoInstaller.h"

namespace Game::Analytics {

class AnalyticsManagerInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;

    // The binding itself, also made by OutsideServicesInstaller.
    static void BindAnalyticsManager(engine::di::Container& container);
};

}  // namespace Game::Analytics

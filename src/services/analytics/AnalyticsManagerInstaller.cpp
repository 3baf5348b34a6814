/*
 * Binds the analytics manager in the dependency container through a factory that creates it with
 * std::make_shared.
 */
#include "services/analytics/AnalyticsManagerInstaller.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "services/analytics/AnalyticsManager.h"

namespace Game::Analytics {

WOODHEW_TYPE(AnalyticsManagerInstaller, "Game.Analytics.AnalyticsManagerInstaller") {}

void AnalyticsManagerInstaller::InstallBindings(engine::di::Container& container) { BindAnalyticsManager(container); }

void AnalyticsManagerInstaller::BindAnalyticsManager(engine::di::Container& container) {
    // The factory captures nothing, so it does not depend on this installer still existing when it
    // runs.
    container.Bind<AnalyticsManager>().FromNew([] { return std::make_shared<AnalyticsManager>(); });
}

}  // namespace Game::Analytics

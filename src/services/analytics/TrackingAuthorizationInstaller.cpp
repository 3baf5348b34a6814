/*
 * A single binding lets receivers ask the container for the authorisation component, which comes
 * from the scene hierarchy and is not built by the container.
 */
#include "services/analytics/TrackingAuthorizationInstaller.h"

#include "engine/core/TypeRegistry.h"
#include "services/analytics/AnalyticsTrackingAuthorization.h"

namespace Game::Analytics {

WOODHEW_TYPE(TrackingAuthorizationInstaller, "Game.Analytics.TrackingAuthorizationInstaller") {}

void TrackingAuthorizationInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<AnalyticsTrackingAuthorization>().FromComponentInHierarchy();
}

}  // namespace Game::Analytics

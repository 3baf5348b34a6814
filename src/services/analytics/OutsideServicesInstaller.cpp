/*
 * One call fills the container with three bindings: two hand over components referenced in the
 * scene, and the third is delegated to a static function of another installer.
 */
#include "services/analytics/OutsideServicesInstaller.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "services/analytics/AnalyticsManagerInstaller.h"
#include "services/analytics/SocialAnalytics.h"
#include "services/wrenly/WrenlyInit.h"

namespace Game::Analytics {

WOODHEW_TYPE(OutsideServicesInstaller, "Game.Analytics.OutsideServicesInstaller") {}

void OutsideServicesInstaller::Fields(engine::FieldVisitor& v) {
    MonoInstaller::Fields(v);
    v.Field("_wrenlyInit", _wrenlyInit);
    v.Field("_socialAnalytics", _socialAnalytics);
}

void OutsideServicesInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Wrenly::WrenlyInit>().FromInstance(_wrenlyInit.get());
    container.Bind<SocialAnalytics>().FromInstance(_socialAnalytics.get());
    // Calling the shared function instead of repeating the binding keeps the manager bound the
    // same way whichever installer runs.
    AnalyticsManagerInstaller::BindAnalyticsManager(container);
}

}  // namespace Game::Analytics

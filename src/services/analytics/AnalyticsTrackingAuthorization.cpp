/*
 * Starting analytics takes two steps: the first frame raises an event that designers fill, and
 * Init, called separately, does the starting. On platforms other than the iPhone, Init reaches
 * StartAnalytics within the same call; on the iPhone it is reached only from the callback of the
 * authorisation request. Both paths use the injected manager, and without one the start ends in an
 * error log.
 */
#include "services/analytics/AnalyticsTrackingAuthorization.h"

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "services/analytics/AnalyticsManager.h"

namespace Game::Analytics {

WOODHEW_TYPE(AnalyticsTrackingAuthorization, "AnalyticsTrackingAuthorization") {
    // Start does not call Init itself, so analytics begins only when something else calls it, such
    // as an event bound through this name.
    type.Method("Init", &AnalyticsTrackingAuthorization::Init);
}

using engine::platform::IAnalytics;
using engine::platform::PlatformServices;

void AnalyticsTrackingAuthorization::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("AfterATT", AfterATT);
}

void AnalyticsTrackingAuthorization::InjectDependencies(engine::di::Injector& in) { in.Get(_analyticsManager); }

void AnalyticsTrackingAuthorization::Start() { AfterATT.Invoke(); }

void AnalyticsTrackingAuthorization::Init() {
    engine::Log::Info("AnalyticsTrackingAuthorization: starting analytics");
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) {
        StartAnalytics();
        engine::Log::Info("AnalyticsTrackingAuthorization: analytics started");
        return;
    }
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing the bare pointer.
    engine::Ref<AnalyticsTrackingAuthorization> self(this);
    // Every answer starts analytics; the analytics consent still decides what is sent.
    PlatformServices::Get<IAnalytics>().RequestTrackingAuthorization([self](engine::platform::TrackingAuthorization) {
        if (self) self->StartAnalytics();
    });
}

void AnalyticsTrackingAuthorization::StartAnalytics() {
    if (_analyticsManager) _analyticsManager->Initialize();
    else engine::Log::Error("AnalyticsTrackingAuthorization: no analytics manager is bound; analytics is not started");
}

}  // namespace Game::Analytics

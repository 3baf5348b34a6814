/*
 * A component asks for the social client's start at most once, whether through Init or a resume.
 * TryInit activates at once if the client is already up and otherwise passes Activate as the
 * completion callback. Activate applies both consents before it reports the app.
 */
#include "services/analytics/SocialAnalytics.h"

#include "engine/core/Fields.h"
#include "engine/platform/ISocialNetwork.h"
#include "engine/platform/PlatformServices.h"
#include "services/gdpr/GDPRMain.h"

namespace Game::Analytics {

using Brightloom::GDPR::GDPRMain;
using engine::platform::ISocialNetwork;
using engine::platform::PlatformServices;

WOODHEW_TYPE(SocialAnalytics, "SocialAnalytics") {
    type.Method("Init", &SocialAnalytics::Init);
}

void SocialAnalytics::TryInit() {
    if (wasInitialized_) return;
    // Set before the client has answered, so that a resume during initialisation does not start it
    // again.
    wasInitialized_ = true;
    auto& social = PlatformServices::Get<ISocialNetwork>();
    if (social.IsInitialized()) Activate();
    else social.Initialize(&SocialAnalytics::Activate);
}

void SocialAnalytics::Activate() {
    auto& social = PlatformServices::Get<ISocialNetwork>();
    social.SetAdvertiserTrackingEnabled(GDPRMain::IsAdvertisementConsent());
    social.SetAutoLogAppEventsEnabled(GDPRMain::IsAnalyticsConsent());
    social.ActivateApp();
}

void SocialAnalytics::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    auto& social = PlatformServices::Get<ISocialNetwork>();
    // The client is asked, not wasInitialized_, which is already true while the start is pending.
    // Events logged before then are dropped, not queued.
    if (social.IsInitialized()) social.LogAppEvent(eventName, 1.0f, parameters);
}

void SocialAnalytics::OnApplicationPause(bool paused) {
    if (!paused) TryInit();
}

}  // namespace Game::Analytics

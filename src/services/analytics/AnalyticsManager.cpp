/*
 * Starts the platform's analytics service and reports level starts and completions to it as
 * progression events. Initialize relies on two guards, this object's flag and the service's own
 * state, so several managers can call it in one run. The log methods do not look at the flag; they
 * test consent on each call and return before logging or sending when it is absent.
 */
#include "services/analytics/AnalyticsManager.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/platform/IAnalytics.h"
#include "engine/platform/PlatformServices.h"
#include "services/analytics/SocialAnalytics.h"
#include "services/gdpr/GDPRMain.h"

namespace Game::Analytics {

using engine::platform::IAnalytics;
using engine::platform::PlatformServices;
using engine::platform::ProgressionStatus;

// Asked afresh each time and not stored, so a changed answer counts from the next event on.
bool AnalyticsManager::AnalyticsConsent() const { return Brightloom::GDPR::GDPRMain::IsAnalyticsConsent(); }

void AnalyticsManager::Initialize() {
    if (initialized_) return;
    auto& analytics = PlatformServices::Get<IAnalytics>();
    // Once per run, also when another container's manager (another scene's) started it.
    if (analytics.IsInitialized()) {
        initialized_ = true;
        return;
    }
    // Submission is switched off before the service starts; the start itself goes ahead without
    // consent too.
    if (!AnalyticsConsent()) analytics.SetEnabled(false);
    analytics.Initialize();
    // Reached just by the manager that starts the service, so later managers add no second object.
    // It is kept across scene loads because the service outlives the scene.
    auto& social = engine::GameObject::Create("_SocialAnalytics_");
    social.AddComponent<SocialAnalytics>();
    engine::DontDestroyOnLoad(social);
    initialized_ = true;
}

void AnalyticsManager::LogLevelStart(int worldNumber, int levelNumber, int levelIndex) {
    if (!AnalyticsConsent()) return;
    engine::Log::Info(engine::Format("[LogLevelStart] worldNumber={0}, levelNumber={1}, levelIndex={2}", worldNumber,
                                     levelNumber, levelIndex));
    // World 1, level 3, index 12 gives "world_01", "level_03" and "levelIndex_12"; the index is
    // not padded.
    PlatformServices::Get<IAnalytics>().AddProgressionEvent(
        ProgressionStatus::Start, "world_" + engine::FormatNumber(worldNumber, "00"),
        "level_" + engine::FormatNumber(levelNumber, "00"), "levelIndex_" + std::to_string(levelIndex));
}

void AnalyticsManager::LogLevelCompleted(int worldNumber, int levelNumber, int levelIndex, int score) {
    if (!AnalyticsConsent()) return;
    engine::Log::Info(engine::Format("[LogLevelCompleted] worldNumber={0}, levelNumber={1}, levelIndex={2}, score: {3}",
                                     worldNumber, levelNumber, levelIndex, score));
    // The three names must be built as in LogLevelStart, or the start and completion of a level
    // would fall under different names. The score is added here.
    PlatformServices::Get<IAnalytics>().AddProgressionEvent(
        ProgressionStatus::Complete, "world_" + engine::FormatNumber(worldNumber, "00"),
        "level_" + engine::FormatNumber(levelNumber, "00"), "levelIndex_" + std::to_string(levelIndex),
        score);
}

}  // namespace Game::Analytics

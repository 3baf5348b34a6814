/*
 * Two lifecycle callbacks hand a notification id from one run to the next through the stored
 * preferences. OnApplicationQuit builds the content, schedules it and stores the id it gets back;
 * Start of the next run reads that id, cancels the notification and clears the setting.
 */
#include "services/analytics/NotificationsManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "foundation/localization/LocalizationSystem.h"

namespace Game::Analytics {

WOODHEW_TYPE(NotificationsManager, "NotificationsManager") {}

using engine::platform::ILocalNotifications;
using engine::platform::PlatformServices;

void NotificationsManager::Start() {
    std::string id = engine::Prefs::GetString(PendingKey, "");
    // An empty id means nothing is waiting, as on a first run or after an earlier cancel.
    if (id.empty()) return;
    PlatformServices::Get<ILocalNotifications>().Cancel(id);
    engine::Log::Info("Cleared notif " + id);
    engine::Prefs::SetString(PendingKey, "");
}

void NotificationsManager::OnApplicationQuit() { ScheduleLocalNotification(); }

engine::platform::LocalNotification NotificationsManager::PrepareNotificationContent() {
    using namespace std::chrono;
    engine::platform::LocalNotification content;
    content.title = Title;
    content.body = LocalizationSystem::Get(BodyKey, false).first;
    // Counted in whole seconds since the clock's epoch: 24 * 3600 adds 86400, so a call at 1000000
    // gives a fire time of 1086400.
    content.fireTime = duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + kHoursAhead * 3600;
    return content;
}

void NotificationsManager::ScheduleLocalNotification() {
    std::string id = PlatformServices::Get<ILocalNotifications>().Schedule(PrepareNotificationContent());
    engine::Prefs::SetString(PendingKey, id);
    engine::Log::Info("Scheduled Notification " + id);
}

}  // namespace Game::Analytics

#pragma once
// The comeback notification: scheduled 24 hours ahead when the game quits, cancelled at the next
// start. Its id waits in the stored setting "PendingNotifKey" in between.

#include "engine/core/Behaviour.h"
#include "engine/platform/ILocalNotifications.h"

namespace Game::Analytics {

class NotificationsManager : public engine::Behaviour {
public:
    static constexpr const char* PendingKey = "PendingNotifKey";
    static constexpr const char* Title = "Hewquest";
    static constexpr const char* BodyKey = "pushnotification";
    static constexpr int kHoursAhead = 24;

    void Start() override;
    void OnApplicationQuit() override;
    void ScheduleLocalNotification();
    // The title and the translated body, 24 hours from now.
    static engine::platform::LocalNotification PrepareNotificationContent();
};

}  // namespace Game::Analytics

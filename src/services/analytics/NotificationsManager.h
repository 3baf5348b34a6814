#pragma once
// The comeback notification: scheduled 24 hours ahead when the game quits, cancelled at the next
// start. Its id waits in the stored setting "PendingNotifKey" in between.

#include "engine/core/Behaviour.h"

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
};

}  // namespace Game::Analytics

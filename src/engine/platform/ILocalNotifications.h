#pragma once
// Notifications the device shows at a set time while the game is closed (the comeback reminder).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

struct LocalNotification {
    std::string id;        // empty when scheduling: the service picks one
    std::string title;
    std::string body;
    int64_t fireTime = 0;  // seconds since 1970-01-01 00:00 UTC
};

class ILocalNotifications : public IPlatformService {
public:
    // Returns the notification's id. One with the id of a pending notification replaces it.
    virtual std::string Schedule(const LocalNotification& notification) = 0;
    // False when no notification with that id is pending.
    virtual bool Cancel(const std::string& id) = 0;
    virtual void CancelAll() = 0;
    // Not yet shown, earliest first.
    virtual std::vector<LocalNotification> Pending() const = 0;
};

}  // namespace engine::platform

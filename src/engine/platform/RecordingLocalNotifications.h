#pragma once
// Local notifications kept in memory for the run: records every call; a notification stops being
// pending once its time has come. Tests move the clock with SetClock.

#include <functional>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/ILocalNotifications.h"

namespace engine::platform {

class RecordingLocalNotifications final : public ILocalNotifications, public CallRecorder {
public:
    using Clock = std::function<int64_t()>;  // seconds since 1970-01-01 UTC

    RecordingLocalNotifications();

    std::string Schedule(const LocalNotification& notification) override;
    bool Cancel(const std::string& id) override;
    void CancelAll() override;
    std::vector<LocalNotification> Pending() const override;

    void SetClock(Clock clock);
    static int64_t SystemNow();

private:
    void DropShown();

    Clock now_;
    std::vector<LocalNotification> scheduled_;  // in schedule order
    uint64_t nextId_ = 1;
};

}  // namespace engine::platform

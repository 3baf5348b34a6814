#pragma once
// Client of the social network's app-events service: tracking switches, the app-activation report
// and custom app events.

#include <functional>
#include <map>
#include <string>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

class ISocialNetwork : public IPlatformService {
public:
    virtual bool IsInitialized() const = 0;
    // Completes on a later frame.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetLimitEventUsage(bool limit) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& eventName, float valueToSum,
                             const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace engine::platform

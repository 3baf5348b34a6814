#pragma once
// Client of the analytics service: design events and level progression, sent once it is
// initialised and while event submission is on.

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

enum class ProgressionStatus { Start, Complete, Fail };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class IAnalytics : public IPlatformService {
public:
    // Off: events are accepted and dropped (no analytics consent).
    virtual void SetEnabled(bool submitEvents) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void AddDesignEvent(const std::string& eventId, std::optional<double> value) = 0;
    // Up to three ids from the widest to the narrowest ("world_03", "level_03", "levelIndex_12").
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                     const std::string& progression2, const std::string& progression3) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                     const std::string& progression2, const std::string& progression3,
                                     int score) = 0;

    // The device's ad-tracking permission (only some platforms ask); answered on a later frame.
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> onAnswer) = 0;
};

}  // namespace engine::platform

#pragma once
// Analytics without a server: records every call, and separately the events that a real service
// would have sent (initialised and enabled at the time).

#include <vector>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/IAnalytics.h"
#include "engine/platform/NextFrameQueue.h"

namespace engine::platform {

class RecordingAnalytics final : public IAnalytics, public CallRecorder {
public:
    RecordingAnalytics() : CallRecorder("Analytics") {}

    void SetEnabled(bool submitEvents) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void AddDesignEvent(const std::string& eventId, std::optional<double> value) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                             const std::string& progression2, const std::string& progression3) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                             const std::string& progression2, const std::string& progression3,
                             int score) override;
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> onAnswer) override;
    void Update() override { answers_.Run(); }

    // Scripting (tests).
    void SetTrackingAnswer(TrackingAuthorization answer) { trackingAnswer_ = answer; }
    // The events a real service would have sent, as call texts.
    const std::vector<std::string>& SentEvents() const { return sent_; }

    static const char* StatusName(ProgressionStatus status);

private:
    void Send();

    NextFrameQueue answers_{"Analytics"};
    std::vector<std::string> sent_;
    TrackingAuthorization trackingAnswer_ = TrackingAuthorization::Authorized;
    bool enabled_ = true;
    bool initialized_ = false;
};

}  // namespace engine::platform

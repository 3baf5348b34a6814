/*
 * Tracking settings, activation and app events go straight into the call record, whether or not
 * Initialize has completed. Only Initialize uses the queue, so IsInitialized stays false until
 * Update is called.
 */
#pragma once
// The social network without a network: records every call; Initialize completes on the next Update.

#include "engine/platform/CallRecorder.h"
#include "engine/platform/ISocialNetwork.h"
#include "engine/platform/NextFrameQueue.h"

namespace engine::platform {

class RecordingSocialNetwork final : public ISocialNetwork, public CallRecorder {
public:
    RecordingSocialNetwork() : CallRecorder("SocialNetwork") {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void()> onInitialized) override;
    // This setting and the two below are only recorded; they do not affect which events are
    // accepted.
    void SetAdvertiserTrackingEnabled(bool enabled) override { Record("SetAdvertiserTrackingEnabled", enabled); }
    void SetAutoLogAppEventsEnabled(bool enabled) override { Record("SetAutoLogAppEventsEnabled", enabled); }
    void SetLimitEventUsage(bool limit) override { Record("SetLimitEventUsage", limit); }
    void ActivateApp() override { Record("ActivateApp"); }
    void LogAppEvent(const std::string& eventName, float valueToSum,
                     const std::map<std::string, std::string>& parameters) override {
        Record("LogAppEvent", eventName, valueToSum, parameters);
    }
    void Update() override { answers_.Run(); }

private:
    NextFrameQueue answers_{"SocialNetwork"};
    // Once true it stays true, as no method resets it.
    bool initialized_ = false;
};

}  // namespace engine::platform

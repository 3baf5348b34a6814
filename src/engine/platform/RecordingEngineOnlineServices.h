#pragma once
// The engine maker's online services without a server: records every call; the start succeeds on
// the next Update unless a test scripts a failure.

#include "engine/platform/CallRecorder.h"
#include "engine/platform/IEngineOnlineServices.h"
#include "engine/platform/NextFrameQueue.h"

namespace engine::platform {

class RecordingEngineOnlineServices final : public IEngineOnlineServices, public CallRecorder {
public:
    RecordingEngineOnlineServices() : CallRecorder("EngineOnlineServices") {}

    void InitializeAsync(const std::string& environmentName, InitCallback onDone) override;
    bool IsInitialized() const override { return initialized_; }
    void SetLimitUserTracking(bool limit) override;
    void Update() override { answers_.Run(); }

    // Scripting (tests): the next start fails with this error.
    void FailNextInitialization(std::string error) { nextError_ = std::move(error); }
    bool IsUserTrackingLimited() const { return limitUserTracking_; }

private:
    NextFrameQueue answers_{"EngineOnlineServices"};
    std::string nextError_;
    bool initialized_ = false;
    bool limitUserTracking_ = false;
};

}  // namespace engine::platform

/*
 * Records each call, then holds the start's outcome in the queue until Update runs it.
 */
#include "engine/platform/RecordingEngineOnlineServices.h"

namespace engine::platform {

void RecordingEngineOnlineServices::InitializeAsync(const std::string& environmentName, InitCallback onDone) {
    Record("InitializeAsync", environmentName);
    std::string error = std::move(nextError_);
    // A moved-from string has an unspecified value, so this clear is what limits a scripted error
    // to one start.
    nextError_.clear();
    answers_.Post([this, error, onDone = std::move(onDone)] {
        if (error.empty()) initialized_ = true;
        if (onDone) onDone(error.empty(), error);
    });
}

void RecordingEngineOnlineServices::SetLimitUserTracking(bool limit) {
    Record("SetLimitUserTracking", limit);
    limitUserTracking_ = limit;
}

}  // namespace engine::platform

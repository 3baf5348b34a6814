#pragma once
// Client of the engine maker's online services, started once per run for an environment, and the
// tracking switch of its analytics.

#include <functional>
#include <string>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

class IEngineOnlineServices : public IPlatformService {
public:
    using InitCallback = std::function<void(bool success, const std::string& error)>;

    // Completes on a later frame; a failure is not retried.
    virtual void InitializeAsync(const std::string& environmentName, InitCallback onDone) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetLimitUserTracking(bool limit) = 0;
};

}  // namespace engine::platform

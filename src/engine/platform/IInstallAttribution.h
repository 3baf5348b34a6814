#pragma once
// Client of the install-attribution service: which store the app came from, what it may collect,
// and the connection that reports the install.

#include <string>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

enum class AppStoreType { GooglePlay, AppStore, Other };

class IInstallAttribution : public IPlatformService {
public:
    virtual void SetApiKey(const std::string& apiKey) = 0;
    virtual void SetAppStoreType(AppStoreType store) = 0;
    // A device parameter the service must not collect ("imei").
    virtual void OptOutParameter(const std::string& name) = 0;
    virtual void OptIn() = 0;
    virtual void OptOut() = 0;
    virtual void Connect() = 0;
    virtual bool IsConnected() const = 0;
};

}  // namespace engine::platform

/*
 * Lets a caller configure attribution, choose consent and connect, in whatever order, since no
 * method checks for an earlier one. Settings go only into the call record.
 */
#pragma once
// Install attribution without a server: records every call; Connect connects at once.

#include "engine/platform/CallRecorder.h"
#include "engine/platform/IInstallAttribution.h"

namespace engine::platform {

class RecordingInstallAttribution final : public IInstallAttribution, public CallRecorder {
public:
    RecordingInstallAttribution() : CallRecorder("InstallAttribution") {}

    // The key passes through Masked first, so Record is not handed the raw value.
    void SetApiKey(const std::string& apiKey) override { Record("SetApiKey", Masked(apiKey)); }
    void SetAppStoreType(AppStoreType store) override;
    void OptOutParameter(const std::string& name) override { Record("OptOutParameter", name); }
    void OptIn() override;
    void OptOut() override;
    void Connect() override;
    bool IsConnected() const override { return connected_; }

    bool IsOptedIn() const { return optedIn_; }

private:
    // The latest of OptIn and OptOut decides.
    bool optedIn_ = false;
    bool connected_ = false;
};

}  // namespace engine::platform

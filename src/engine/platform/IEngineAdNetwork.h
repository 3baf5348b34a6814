#pragma once
// Client of the engine maker's ad network: a game id, placements that are loaded and shown, and a
// listener that hears about initialisation, loads and shows on later frames.

#include <string>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

enum class AdShowCompletion { Completed, Skipped, Unknown };

class IEngineAdListener {
public:
    virtual ~IEngineAdListener() = default;
    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(int error, const std::string& message) {}
    virtual void OnAdLoaded(const std::string& placementId) {}
    virtual void OnAdFailedToLoad(const std::string& placementId, int error, const std::string& message) {}
    virtual void OnAdShowFailure(const std::string& placementId, int error, const std::string& message) {}
    virtual void OnAdShowStart(const std::string& placementId) {}
    virtual void OnAdShowClick(const std::string& placementId) {}
    virtual void OnAdShowComplete(const std::string& placementId, AdShowCompletion state) {}
};

class IEngineAdNetwork : public IPlatformService {
public:
    // One listener at a time; it sets null before it goes away.
    virtual void SetListener(IEngineAdListener* listener) = 0;
    // Consent and other settings, before Initialize ("gdpr", "consent", "true").
    virtual void SetMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& placementId) = 0;
    virtual void Show(const std::string& placementId) = 0;
    // True from a Show until its end is reported.
    virtual bool IsShowing() const = 0;
};

}  // namespace engine::platform

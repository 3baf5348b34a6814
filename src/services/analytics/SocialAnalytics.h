#pragma once
// Starts the social-network client once and reports the app's activation, with its tracking
// settings taken from the stored consents. Tried again on every resume.

#include <map>
#include <string>

#include "engine/core/Behaviour.h"

namespace Game::Analytics {

class SocialAnalytics : public engine::Behaviour {
public:
    void TryInit();
    void Init() { TryInit(); }
    void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    void OnApplicationPause(bool paused) override;
    bool WasInitialized() const { return wasInitialized_; }

private:
    static void Activate();
    bool wasInitialized_ = false;
};

}  // namespace Game::Analytics

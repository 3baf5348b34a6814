#pragma once
// Binds the scene's AnalyticsTrackingAuthorization as one instance (found when first asked for).

#include "engine/di/MonoInstaller.h"

namespace Game::Analytics {

class TrackingAuthorizationInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Game::Analytics

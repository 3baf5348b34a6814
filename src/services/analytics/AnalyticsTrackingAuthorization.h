#pragma once
// Asks the iPhone's tracking authorisation before analytics starts; analytics then starts through
// the analytics manager (once per run, under the analytics consent) whatever the answer. Elsewhere
// it starts at once. Init is bound by designers, typically to AfterATT, raised at the first frame.

#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/di/Container.h"

namespace Game::Analytics {

class AnalyticsManager;

class AnalyticsTrackingAuthorization : public engine::Behaviour, public engine::di::IInjectable {
public:
    engine::PersistentEvent AfterATT;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Start() override;
    void Init();

private:
    void StartAnalytics();

    AnalyticsManager* _analyticsManager = nullptr;
};

}  // namespace Game::Analytics

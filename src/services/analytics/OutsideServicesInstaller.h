#pragma once
// Binds what the intro needs to start the outside services: the scene's WrenlyInit and
// SocialAnalytics components (designer references) and the analytics manager.

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Game::Wrenly {
class WrenlyInit;
}

namespace Game::Analytics {

class SocialAnalytics;

class OutsideServicesInstaller : public engine::di::MonoInstaller {
public:
    void Fields(engine::FieldVisitor& v) override;
    void InstallBindings(engine::di::Container& container) override;

private:
    engine::Ref<Wrenly::WrenlyInit> _wrenlyInit;
    engine::Ref<SocialAnalytics> _socialAnalytics;
};

}  // namespace Game::Analytics

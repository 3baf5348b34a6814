#pragma once
// The game's one-time start-up set-up and, in "Main", the settings load and the per-frame tick of
// the world-event bus.

#include "engine/core/Behaviour.h"
#include "engine/di/Container.h"

namespace Core::Persistent {
class ConfigSystem;
}

namespace Game {

class GameEngine : public engine::Behaviour, public engine::di::IInjectable {
public:
    enum class GamePlatform { Desktop = 0, Mobile = 1 };
    enum class UserDevice { iPhone = 0, iPhoneX = 1, iPad = 2, Unknown = 3 };

    static inline GamePlatform Platform = GamePlatform::Desktop;
    static inline UserDevice Device = UserDevice::Unknown;

    // Runs once before the first scene's objects are created; the launch option chooses the
    // front end, which is Mobile unless asked otherwise.
    static void Initialize(GamePlatform platform = GamePlatform::Mobile);
    static UserDevice DetectUserDeviceByResolution(int width, int height);
    static UserDevice DetectUserDeviceByResolution();

    void InjectDependencies(engine::di::Injector& in) override;
    void Start() override;
    void Update() override;

private:
    Core::Persistent::ConfigSystem* _configSystem = nullptr;
};

}  // namespace Game

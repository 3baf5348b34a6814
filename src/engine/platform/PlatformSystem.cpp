// Delivers the stand-in services' answers on the frame after they were asked for.
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/PlatformServices.h"

namespace engine::platform {
namespace {
class PlatformSystem final : public EngineSystem {
public:
    std::string_view Name() const override { return "platform"; }
    void OnBeginFrame() override { PlatformServices::Update(); }
};
}  // namespace

void Install(Engine& engine) { engine.AddSystem(std::make_unique<PlatformSystem>()); }

}  // namespace engine::platform

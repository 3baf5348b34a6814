// Completes HTTP requests on the main thread, at the start of each frame.
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/net/Http.h"

namespace engine::net {
namespace {
class NetSystem final : public EngineSystem {
public:
    std::string_view Name() const override { return "net"; }
    void OnBeginFrame() override { Http::Poll(); }
};
}  // namespace

void Install(Engine& engine) { engine.AddSystem(std::make_unique<NetSystem>()); }

}  // namespace engine::net

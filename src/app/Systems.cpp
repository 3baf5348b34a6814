#include "app/Systems.h"

namespace app {

void RegisterSystems(engine::Engine& engine, const engine::EngineOptions& options) {
    (void)engine;
    (void)options;
}

}  // namespace app

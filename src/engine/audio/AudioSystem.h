#pragma once
// Hooks audio into the frame loop: opens the output at start (the null backend in headless runs
// or with --no-audio), advances every voice by the frame's real time, silences the output while the
// application is in the background, and closes it all at shutdown.

#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace engine::audio {

class AudioSystem : public EngineSystem {
public:
    std::string_view Name() const override { return "Audio"; }
    void OnInit() override;
    void OnEvent(const SDL_Event& event) override;
    void OnBeginFrame() override;
    void OnShutdown() override;
};

void Install(Engine& engine);

}  // namespace engine::audio

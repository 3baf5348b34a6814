#pragma once
// The UI in the engine loop. Events: SDL input is collected as it comes. Update: the canvases
// are collected and the current event system processes the frame's input. LateUpdate: the
// canvases are sized to the screen and laid out. Render: drawn after every world camera (the
// render system's overlay pass), then the immediate-mode overlay.

#include <SDL.h>

#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRenderPass.h"

namespace engine::render {
class RenderSystem;
}

namespace engine::ui {

class UISystem final : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    static UISystem* Instance();
    // The installed system's pass, or a stand-alone one when the UI system is not installed.
    static UIRenderPass& Pass();
    // Collects the canvases into the pass for the current screen.
    static void BuildPass(UIRenderPass& pass);

    std::string_view Name() const override { return "UI"; }
    void OnEvent(const SDL_Event& event) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnRender() override;
    void OnEndFrame() override;
    void OnShutdown() override;

    UIInput& input() { return input_; }
    UIRenderPass& pass() { return pass_; }
    // Layout of every canvas now (tests and tools; the loop does it each frame).
    void Layout();

private:
    void Subscribe();
    void Unsubscribe();
    void DrawOverlay(SDL_Renderer* renderer);

    UIInput input_;
    UIRenderPass pass_;
    render::RenderSystem* subscribed_ = nullptr;
};

}  // namespace engine::ui

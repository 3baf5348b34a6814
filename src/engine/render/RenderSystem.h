#pragma once
// The rendering system of the engine loop: a resizable window titled "Woodhew" with SDL's
// renderer (F11 or Alt+Enter toggles full screen), or, headless, an off-screen software target.
// Each frame it draws every enabled camera (targets first, then by depth), their post-render
// hooks and the debug shapes, and presents.
//
// Options (EngineOptions::extraArgs): "--screenshot F" writes the last frame to F as PNG,
// "--screenshot-at N" takes it at frame N (from 1) instead, "--window-size WxH" sizes the window or target.

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/render/PixelImage.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/WorldPass.h"

namespace engine::render {

class Camera;

class RenderSystem final : public EngineSystem {
public:
    static constexpr int kDefaultWidth = 960;
    static constexpr int kDefaultHeight = 540;

    RenderSystem();
    ~RenderSystem() override;
    static RenderSystem* Instance();

    std::string_view Name() const override { return "Render"; }
    void OnInit() override;
    void OnEvent(const SDL_Event& event) override;
    void OnRender() override;
    void OnShutdown() override;

    SDL_Renderer* renderer() const { return renderer_; }
    bool offScreen() const { return window_ == nullptr; }
    // The pixels of the screen as last drawn.
    PixelImage ReadScreen() const;
    bool SaveScreenshot(const std::string& path, std::string& error) const;
    void SetFullScreen(bool on);
    // Resizes the off-screen target (headless) — tests use small screens.
    void ResizeOffScreen(int width, int height);

    // Draws one camera now into its target (the frame loop calls this for every camera).
    void RenderCamera(Camera& camera);
    int lastBatchCount() const { return lastBatchCount_; }

    // Raised after every camera has drawn, on the screen target, before the frame is captured and
    // presented: screen-space overlays (the UI) draw here.
    Event<SDL_Renderer*> onOverlay;

private:
    void ParseOptions();
    bool CreateWindowTarget();
    void CreateOffScreenTarget(int width, int height);
    void DestroyTargets();
    void UpdateScreenSize();
    void DrawMaskedRun(Camera& camera, const View& view, const SDL_Rect& viewport, size_t first, size_t last);
    SDL_Texture* Scratch(int slot, int width, int height, SDL_TextureAccess access);
    void Capture();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offScreen_ = nullptr;
    bool videoStarted_ = false;
    int requestedWidth_ = kDefaultWidth;
    int requestedHeight_ = kDefaultHeight;

    std::string screenshotPath_;
    int64_t screenshotAt_ = -1;
    bool screenshotWritten_ = false;
    int64_t framesDrawn_ = 0;  // since start-up: the frame numbers of the options
    PixelImage lastFrame_;

    WorldPass pass_;
    SpriteBatch batch_;
    SpriteBatch maskBatch_;
    int lastBatchCount_ = 0;
    struct ScratchTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    ScratchTexture scratch_[3];
};

}  // namespace engine::render

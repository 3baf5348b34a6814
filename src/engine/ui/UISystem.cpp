/*
 * Runs the UI inside the engine loop around one shared pass. Events fill an input buffer; update
 * rebuilds the pass, lets the current event system read the buffer, then empties it. Late update
 * rebuilds and lays out, and a callback held by the render system rebuilds once more and draws.
 * That callback captures this object, so it is removed at shutdown and again in the destructor.
 */
#include "engine/ui/UISystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIOverlay.h"

namespace engine::ui {

namespace {
UISystem* instance = nullptr;
}

void Install(engine::Engine& engine) { engine.AddSystem(std::make_unique<UISystem>()); }

UISystem::UISystem() { instance = this; }

UISystem::~UISystem() {
    Unsubscribe();
    // Another system may have taken the pointer since; destroying the older one must leave it in
    // place.
    if (instance == this) instance = nullptr;
}

UISystem* UISystem::Instance() { return instance; }

UIRenderPass& UISystem::Pass() {
    if (instance) return instance->pass_;
    // Made on first use and not deleted, so the reference stays valid through static destruction.
    static auto* standalone = new UIRenderPass();
    return *standalone;
}

void UISystem::BuildPass(UIRenderPass& pass) { pass.Build(render::Screen::width(), render::Screen::height()); }

// Runs every update and render: does nothing while the render system is unchanged, and moves the
// handler when it is replaced.
void UISystem::Subscribe() {
    render::RenderSystem* rs = render::RenderSystem::Instance();
    if (rs == subscribed_) return;
    Unsubscribe();
    if (!rs) return;
    rs->onOverlay += {this, [this](SDL_Renderer* r) { DrawOverlay(r); }};
    subscribed_ = rs;
}

void UISystem::Unsubscribe() {
    // The render system may be gone already; then its event went with it.
    if (subscribed_ && render::RenderSystem::Instance() == subscribed_) subscribed_->onOverlay.Unsubscribe(HandlerKey(this));
    subscribed_ = nullptr;
}

void UISystem::OnEvent(const SDL_Event& event) { input_.OnEvent(event, render::Screen::width(), render::Screen::height()); }

void UISystem::OnUpdate() {
    Subscribe();
    BuildPass(pass_);
    if (input::Input::isReady()) input_.PollInputLibrary();
    if (EventSystem* es = EventSystem::current()) es->Process(input_);
    // Cleared even without an event system, so stale input is not replayed to a later one.
    input_.Clear();
}

void UISystem::Layout() {
    BuildPass(pass_);
    pass_.RunLayout();
}

void UISystem::OnLateUpdate() { Layout(); }

void UISystem::OnRender() { Subscribe(); }

void UISystem::DrawOverlay(SDL_Renderer* renderer) {
    // The frame's objects are all alive until its end; collect again in case LateUpdate changed the tree.
    BuildPass(pass_);
    pass_.Draw(renderer, render::Screen::width(), render::Screen::height());
    UIOverlay::Render(renderer, render::Screen::height());
}

void UISystem::OnEndFrame() { UIOverlay::EndFrame(); }

void UISystem::OnShutdown() {
    Unsubscribe();
    input_.Clear();
}

}  // namespace engine::ui

/*
 * Runs the loading screen as one routine started from Start: it waits briefly, loads the target
 * scene with activation held, refreshes the label each frame, fades, and then releases the scene.
 * The label and the fade image are optional, and the load goes on without them.
 */
#include "flow/startup/GameStarter.h"

#include <chrono>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "foundation/bitmap_font/BitmapText.h"

namespace Game {

WOODHEW_TYPE(GameStarter, "Game.GameStarter") {}

// A progress of 0.456 gives "Loading 46/100", and the exact half 0.125 gives 12, not 13.
std::string GameStarter::LoadingText(float progress) {
    // nearbyint rounds halves to even under the default rounding mode.
    int percent = static_cast<int>(std::nearbyint(progress * 100.0f));
    return engine::Format("Loading {0}/100", percent);
}

void GameStarter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_loadingText", _loadingText);
    v.Field("_sceneToLoad", _sceneToLoad);
    v.Field("_fade", _fade);
}

void GameStarter::Start() { StartRoutine(LoadMain()); }

void GameStarter::ShowText(const std::string& text) {
    if (_loadingText) _loadingText->SetText(text);
}

engine::Routine GameStarter::LoadMain() {
    co_await engine::WaitSeconds(0.5f);
    auto started = std::chrono::steady_clock::now();
    engine::Log::Info("Loading Main scene");
    co_await engine::NextFrame();

    auto load = engine::SceneManager::Get().LoadSceneAsync(_sceneToLoad, engine::LoadSceneMode::Single);
    load->allowSceneActivation = false;
    // With activation held, 0.9 counts as loaded, which is why the label is set to 100 by hand
    // afterwards; isDone also ends the loop for a load that finishes short of 0.9.
    while (load->progress() < 0.9f && !load->isDone()) {
        ShowText(LoadingText(load->progress()));
        co_await engine::NextFrame();
    }
    if (!load->error().empty()) co_return;  // the scene manager has logged why

    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::Log::Info("Scene ready to activate. Elapsed: " + std::to_string(elapsed.count()) + "ms");
    ShowText("Loading 100/100");
    if (_fade) engine::ui::TweenAlpha(*_fade, 1.0f, 0.3f);
    // Slightly longer than the 0.3 second fade, so the fade can end before the scene is replaced.
    co_await engine::WaitSeconds(0.31f);
    load->allowSceneActivation = true;
}

}  // namespace Game

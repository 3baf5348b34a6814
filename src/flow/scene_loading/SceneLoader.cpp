/*
 * Runs additive scene loads as a coroutine and tracks what has arrived. LoadScene starts
 * LoadRoutine, which covers the screen, holds the load until it is ready, activates the scene,
 * covers the screen again and only then hides the loading screen. Scene manager events keep
 * _loadedScenes up to date on the side, and UnloadAllScenes uses that list together with
 * pendingLoad_ to undo finished and unfinished loads alike.
 */
#include "flow/scene_loading/SceneLoader.h"

#include <chrono>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/audio/MusicController.h"
#include "screens/transitions/FadeInOutController.h"
#include "screens/ui_controller/LoadingScreenViewController.h"

namespace Game {

WOODHEW_TYPE(SceneLoader, "Game.SceneLoader") {}

namespace {
long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

void SceneLoader::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_loadingScreenViewController", _loadingScreenViewController);
    v.Field("_fadeInOutController", _fadeInOutController);
}

// The container itself is kept as well, because objects of scenes that arrive later are injected
// through it.
void SceneLoader::InjectDependencies(engine::di::Injector& in) {
    in.Get(_musicController);
    _container = &in.container();
}

void SceneLoader::Start() {
    auto& scenes = engine::SceneManager::Get();
    scenes.sceneLoaded += {this, &SceneLoader::OnSceneLoaded};
    scenes.sceneUnloaded += {this, &SceneLoader::OnSceneUnloaded};
    subscribed_ = true;
    ShowLoadingScreen(false);
}

// The handlers are bound to this object, so they must be removed before it goes. The flag covers a
// destroy without a preceding Start.
void SceneLoader::OnDestroy() {
    if (!subscribed_) return;
    auto& scenes = engine::SceneManager::Get();
    scenes.sceneLoaded -= {this, &SceneLoader::OnSceneLoaded};
    scenes.sceneUnloaded -= {this, &SceneLoader::OnSceneUnloaded};
    subscribed_ = false;
}

void SceneLoader::LoadScene(const std::string& sceneName, std::function<void()> onLoaded) {
    if (_musicController) _musicController->Stop();
    // The routine takes the name by value, as it runs on after the caller's string may be gone.
    StartRoutine(LoadRoutine(sceneName, std::move(onLoaded)));
}

void SceneLoader::UnloadAllScenes() {
    // The routine has to stop first, or it would go on to activate the scene and call onLoaded
    // while everything is being unloaded.
    StopAllRoutines();
    auto& scenes = engine::SceneManager::Get();
    // A load held at 0.9 would hold every later scene operation, so it is let through and the
    // scene it brings is unloaded as soon as it arrives.
    if (pendingLoad_ && !pendingLoad_->isDone()) {
        // The completion callback holds its own copy of the name, since the next LoadScene
        // overwrites pendingName_.
        std::string name = pendingName_;
        pendingLoad_->OnCompleted([name](engine::AsyncOperation& op) {
            if (op.error().empty()) engine::SceneManager::Get().UnloadSceneAsync(name);
        });
        pendingLoad_->allowSceneActivation = true;
    }
    pendingLoad_.reset();
    std::vector<engine::Scene*> listed;
    // OnSceneUnloaded erases from _loadedScenes, so the loop walks a detached list that those
    // events cannot change under it. The count also drops to zero at once.
    listed.swap(_loadedScenes);
    for (engine::Scene* scene : listed) scenes.UnloadSceneAsync(scene);
    // A load stopped half-way must not leave the flag set for the next one.
    loadingScene_ = false;
    ShowLoadingScreen(false);
}

engine::Routine SceneLoader::LoadRoutine(std::string sceneName, std::function<void()> onLoaded) {
    loadingScene_ = true;
    // Shared flags: a transition's callbacks may outlive this routine when it is stopped.
    auto covered = std::make_shared<bool>(false);
    if (_fadeInOutController) {
        // Only the covered moment matters here; the routine does not wait for this transition to
        // open again.
        _fadeInOutController->FadeInOut([covered] { *covered = true; }, nullptr);
        // Plain pointers in awaited expressions: g++ 12 destroys such temporaries twice.
        bool* isCovered = covered.get();
        co_await engine::WaitUntil([isCovered] { return *isCovered; });
    }

    ShowLoadingScreen(true);
    auto& scenes = engine::SceneManager::Get();
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    // Holds the scene back at progress 0.9 until the routine allows it in.
    load->allowSceneActivation = false;
    pendingLoad_ = load;
    pendingName_ = sceneName;
    auto started = std::chrono::steady_clock::now();
    engine::Log::Info("Loading scene: " + sceneName);

    while (!load->isDone()) {
        if (load->progress() >= 0.9f) {
            engine::Log::Info("Scene ready to activate. Elapsed: " + std::to_string(MillisecondsSince(started)) + "ms");
            // Keeps the loading screen up for another 1.5 seconds once the scene is ready.
            co_await engine::WaitSeconds(1.5f);
            load->allowSceneActivation = true;
        }
        co_await engine::NextFrame();
    }
    pendingLoad_.reset();

    // Done before onLoaded, so that the callback finds the new scene active.
    if (engine::Scene* scene = scenes.GetSceneByName(sceneName)) scenes.SetActiveScene(scene);
    auto coveredAgain = std::make_shared<bool>(false);
    auto opened = std::make_shared<bool>(false);
    if (_fadeInOutController) {
        _fadeInOutController->FadeInOut([coveredAgain] { *coveredAgain = true; }, [opened] { *opened = true; });
        bool* isCoveredAgain = coveredAgain.get();
        co_await engine::WaitUntil([isCoveredAgain] { return *isCoveredAgain; });
    } else {
        *opened = true;
    }
    ShowLoadingScreen(false);
    if (onLoaded) onLoaded();
    bool* isOpen = opened.get();
    co_await engine::WaitUntil([isOpen] { return *isOpen; });
    // Cleared only after the screen has opened, so LoadingScene() is still true while onLoaded
    // runs.
    loadingScene_ = false;
}

// A non-additive load replaces the scenes loaded before it, so their pointers are dropped.
void SceneLoader::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode) {
    if (mode != engine::LoadSceneMode::Additive) {
        _loadedScenes.clear();
        return;
    }
    _loadedScenes.push_back(&scene);
    // Copy: destroying a root edits the scene's list.
    std::vector<engine::GameObject*> roots = scene.GetRootGameObjects();
    // A root that carries a Camera is destroyed and gets no injection; the other roots are
    // injected if a container is present.
    for (engine::GameObject* root : roots) {
        if (!root) continue;
        if (root->GetComponent<engine::render::Camera>()) {
            engine::Destroy(root);
        } else if (_container) {
            _container->InjectGameObject(*root);
        }
    }
}

void SceneLoader::OnSceneUnloaded(engine::Scene& scene) {
    std::erase(_loadedScenes, &scene);
}

void SceneLoader::ShowLoadingScreen(bool show) {
    if (_loadingScreenViewController) _loadingScreenViewController->gameObject().SetActive(show);
}

}  // namespace Game

#pragma once
// Brings level, boss, editor and mini-game scenes into "Main" additively, behind a screen
// transition and the loading screen, and hands each arriving scene's root objects to the container.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"

namespace Core::Audio {
class MusicController;
}
namespace Game::UI {
class LoadingScreenViewController;
}
namespace Game::UI::ViewControllers {
class FadeInOutController;
}

namespace Game {

class SceneLoader : public engine::Behaviour, public engine::di::IInjectable {
public:
    // Returns at once; onLoaded (may be null) runs once the scene is active and the screen covered.
    void LoadScene(const std::string& sceneName, std::function<void()> onLoaded = nullptr);
    // Stops a running load and unloads every additively loaded scene.
    void UnloadAllScenes();

    bool LoadingScene() const { return loadingScene_; }
    int LoadedScenesCount() const { return static_cast<int>(_loadedScenes.size()); }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine LoadRoutine(std::string sceneName, std::function<void()> onLoaded);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneUnloaded(engine::Scene& scene);
    void ShowLoadingScreen(bool show);

    engine::Ref<UI::LoadingScreenViewController> _loadingScreenViewController;
    engine::Ref<UI::ViewControllers::FadeInOutController> _fadeInOutController;
    Core::Audio::MusicController* _musicController = nullptr;
    engine::di::Container* _container = nullptr;
    std::vector<engine::Scene*> _loadedScenes;
    std::shared_ptr<engine::AsyncOperation> pendingLoad_;
    std::string pendingName_;
    bool loadingScene_ = false;
    bool subscribed_ = false;
};

}  // namespace Game

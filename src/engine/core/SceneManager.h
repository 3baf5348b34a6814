#pragma once
// Scenes by build index or name: single and additive loads, at once or over frames, unloads.
//
// An asynchronous load reports progress up to 0.9 over a few frames; while allowSceneActivation is
// false it holds there. Once allowed, the scene is built and activated on a later frame: its objects
// run Awake/OnEnable, the creation hooks run, then sceneLoaded is raised, and Start comes before
// their first Update. A single load first unloads every other scene (objects kept with
// DontDestroyOnLoad survive).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // Called once when done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    // Set when the load failed (unknown scene, build error); the operation is then done.
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
    void Finish();
};

struct SceneBuildEntry {
    std::string name;
    std::string path;  // content path of the scene file
};

class SceneManager {
public:
    // Builds a scene's objects from its file (set by the content module). Returns false with an error.
    using Builder = std::function<bool(Scene& scene, const std::string& path, std::string& error)>;

    static SceneManager& Get();

    void SetBuildList(std::vector<SceneBuildEntry> list) { buildList_ = std::move(list); }
    const std::vector<SceneBuildEntry>& BuildList() const { return buildList_; }
    void SetBuilder(Builder builder) { builder_ = std::move(builder); }
    int BuildIndexOf(std::string_view name) const;

    // Loads without spreading over frames: the scene is built and activated at the next scene
    // tick (this frame, after Update), never in the middle of the caller's callback.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // A scene made in code (tests, tools), loaded additively and empty.
    Scene& CreateScene(std::string name);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int index) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    Scene* GetSceneAt(int index) const;
    // The scene that holds objects kept across loads; also searched by Find functions.
    Scene& DontDestroyOnLoadScene();
    // Every loaded scene and the kept-objects scene last.
    std::vector<Scene*> AllScenes() const;
    void MoveToKeptScene(GameObject& root);

    // Frames an asynchronous load spends before reaching 0.9.
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    Event<Scene&, LoadSceneMode> sceneLoaded;
    // A scene whose file did not build, with the builder's message; raised before sceneLoaded.
    Event<Scene&, const std::string&> sceneBuildFailed;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // Driven by the engine once per frame, after Update.
    void Tick();
    // Unloads everything (engine shutdown, tests).
    void Reset();

private:
    struct Pending;
    std::shared_ptr<AsyncOperation> Begin(int buildIndex, std::string name, LoadSceneMode mode);
    void Activate(Pending& p);
    void Unload(Scene* scene);
    void Resolve(Pending& p);

    std::vector<SceneBuildEntry> buildList_;
    Builder builder_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keptScene_;
    std::vector<std::unique_ptr<Scene>> retired_;
    std::vector<std::unique_ptr<Pending>> pending_;
    Scene* active_ = nullptr;
    int nextHandle_ = 1;
    int loadFrames_ = 3;
};

}  // namespace engine

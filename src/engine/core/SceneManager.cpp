/*
 * Queues scene loads and unloads and carries them out from Tick, outside the code that asked for
 * them. Each request becomes a Pending that shares its AsyncOperation with the caller; Resolve
 * counts its frames down, then passes a load to Activate or an unload to Unload and finishes the
 * operation. Scenes are held by pointer in scenes_, with objects kept across loads in a separate
 * scene, and unloaded ones move to retired_ so that old pointers stay valid until Reset.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"

namespace engine {

struct SceneManager::Pending {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::shared_ptr<AsyncOperation> op;
    int buildIndex = -1;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    int framesLeft = 0;
    int totalFrames = 1;
    Scene* unloadTarget = nullptr;
};

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_) {
        callback(*this);
        return;
    }
    completed_.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
    progress_ = 1.0f;
    done_ = true;
    // done_ is already true, so an OnCompleted call made from one of these callbacks runs its
    // argument at once and does not add to a list being walked.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& cb : callbacks) {
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a scene operation's completion callback: ") + e.what());
        }
    }
}

// Never destroyed: objects freed during static destruction may still call in.
SceneManager& SceneManager::Get() {
    static auto* instance = new SceneManager();
    return *instance;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    // The first match wins when names repeat; the -1 for no match makes Begin fail the operation.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name || buildList_[i].path == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto op = Begin(BuildIndexOf(name), std::string(name), mode);
    // With no frames left, the load can activate at the next Tick. The op is compared because a
    // failed Begin queues nothing, and back() would then belong to an earlier request.
    if (!pending_.empty() && pending_.back()->op == op) pending_.back()->framesLeft = 0;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    auto op = Begin(buildIndex, {}, mode);
    if (!pending_.empty() && pending_.back()->op == op) pending_.back()->framesLeft = 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Begin(BuildIndexOf(name), std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Begin(buildIndex, {}, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::Begin(int buildIndex, std::string name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        op->error_ = "Scene '" + (name.empty() ? std::to_string(buildIndex) : name) +
                     "' couldn't be loaded because it is not in the build list";
        Log::Error(op->error_);
        op->Finish();
        return op;
    }
    auto p = std::make_unique<Pending>();
    p->op = op;
    p->buildIndex = buildIndex;
    p->name = buildList_[static_cast<size_t>(buildIndex)].name;
    p->mode = mode;
    p->framesLeft = p->totalFrames = loadFrames_;
    pending_.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    if (!scene || !scene->loaded_) {
        op->error_ = "Scene to unload is not loaded";
        Log::Warning(op->error_);
        op->Finish();
        return op;
    }
    auto p = std::make_unique<Pending>();
    p->kind = Pending::Kind::Unload;
    p->op = op;
    p->unloadTarget = scene;
    p->framesLeft = 1;
    pending_.push_back(std::move(p));
    return op;
}

Scene& SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::move(name);
    scene->handle_ = nextHandle_++;
    scene->loaded_ = true;
    Scene& s = *scene;
    scenes_.push_back(std::move(scene));
    if (!active_) SetActiveScene(&s);
    return s;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_ || scene == keptScene_.get()) return false;
    Scene* old = active_;
    active_ = scene;
    if (old != scene) activeSceneChanged.Invoke(old, scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int index) const {
    // Scenes from CreateScene keep index -1, so asking for -1 finds the first of those.
    for (auto& s : scenes_)
        if (s->buildIndex_ == index) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return scenes_[static_cast<size_t>(index)].get();
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    if (!keptScene_) {
        keptScene_ = std::make_unique<Scene>();
        keptScene_->name_ = "DontDestroyOnLoad";
        keptScene_->handle_ = nextHandle_++;
        keptScene_->loaded_ = true;
    }
    return *keptScene_;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    if (keptScene_) out.push_back(keptScene_.get());
    return out;
}

void SceneManager::MoveToKeptScene(GameObject& root) {
    Scene& kept = DontDestroyOnLoadScene();
    if (root.scene_ == &kept || root.IsTemplate()) return;
    if (root.scene_) std::erase(root.scene_->roots_, &root);
    kept.roots_.push_back(&root);
    // Each object stores its own scene, so the descendants are changed along with the root.
    root.VisitTree(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = &kept;
        return true;
    });
}

void SceneManager::Unload(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Copied so that the walk holds even if destroying an object edits roots_.
    auto roots = scene->roots_;
    for (GameObject* g : roots) ObjectLifetime::Get().DestroyNow(g);
    scene->loaded_ = false;
    scene->roots_.clear();
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == scene) {
        // Cleared before the successor is chosen, so activeSceneChanged reports null as the old
        // scene.
        active_ = nullptr;
        if (!scenes_.empty()) SetActiveScene(scenes_.front().get());
    }
    sceneUnloaded.Invoke(*owned);
    retired_.push_back(std::move(owned));  // kept until the manager resets: callers may still hold it
}

void SceneManager::Activate(Pending& p) {
    const SceneBuildEntry& entry = buildList_[static_cast<size_t>(p.buildIndex)];
    if (p.mode == LoadSceneMode::Single) {
        // Copied because Unload erases from scenes_. The active role can pass along on the way:
        // with A active and B loaded after it, removing A makes B active, and removing B leaves
        // none.
        std::vector<Scene*> old;
        for (auto& s : scenes_) old.push_back(s.get());
        for (Scene* s : old) Unload(s);
    }
    auto owned = std::make_unique<Scene>();
    Scene& scene = *owned;
    scene.name_ = entry.name;
    scene.path_ = entry.path;
    scene.buildIndex_ = p.buildIndex;
    scene.handle_ = nextHandle_++;
    scenes_.push_back(std::move(owned));
    std::string error;
    bool built = true;
    {
        ObjectLifetime::BuildScope build;
        if (builder_) built = builder_(scene, entry.path, error);
    }
    // A failed build is reported but not undone: the scene stays in the list, is marked loaded,
    // and sceneLoaded still follows.
    if (!built) {
        Log::Error("Scene '" + entry.name + "' (" + entry.path + ") failed to build: " + error);
        sceneBuildFailed.Invoke(scene, error);
    }
    // Must come before SetActiveScene, which refuses a scene that is not loaded.
    scene.loaded_ = true;
    if (p.mode == LoadSceneMode::Single || !active_) SetActiveScene(&scene);
    // Awake/OnEnable for every root, then the creation hooks, then the notification.
    auto roots = scene.roots_;
    for (GameObject* g : roots) ObjectLifetime::Get().RefreshTree(*g);
    // A pass of its own, so that the whole set of roots has been refreshed before the first hook
    // runs.
    for (GameObject* g : roots)
        if (!g->IsDestroying()) Engine::Get().objectCreated.Invoke(*g);
    sceneLoaded.Invoke(scene, p.mode);
    // Set before Finish, so completion callbacks can read the error.
    if (!built) p.op->error_ = error;
    p.op->Finish();
}

void SceneManager::Resolve(Pending& p) {
    if (p.kind == Pending::Kind::Unload) {
        if (--p.framesLeft > 0) return;
        Unload(p.unloadTarget);
        p.op->Finish();
        return;
    }
    // With the default of 3 frames, progress reads 0.3, 0.6 and 0.9 after three ticks, and the
    // fourth activates. LoadScene starts at 0 frames and skips this.
    if (p.framesLeft > 0) {
        // Loading frames; the last one reaches 0.9, and activation comes on a later frame.
        --p.framesLeft;
        // Exactly 0.9 once loaded: callers compare against it.
        p.op->progress_ = p.framesLeft == 0 ? 0.9f
                                            : 0.9f * static_cast<float>(p.totalFrames - p.framesLeft) /
                                                  static_cast<float>(p.totalFrames);
        return;
    }
    if (!p.op->allowSceneActivation) return;
    Activate(p);
}

void SceneManager::Tick() {
    // Operations resolve in the order they were asked for; a held load holds the ones after it.
    size_t i = 0;
    // The size is read anew each time, so a LoadScene called from a sceneLoaded handler can be
    // carried out within the same Tick.
    while (i < pending_.size()) {
        // The Pending lives on the heap, so this reference holds when a handler queues more and
        // the vector grows.
        Pending& p = *pending_[i];
        Resolve(p);
        if (p.op->isDone()) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Only a load that is ready but held stops the queue. One still counting frames does not,
        // so a LoadScene asked for after it can finish first.
        if (p.kind == Pending::Kind::Load && !p.op->allowSceneActivation && p.framesLeft == 0) break;
        ++i;
    }
}

void SceneManager::Reset() {
    // Operations still queued are dropped without Finish: their callbacks do not run and isDone
    // stays false.
    pending_.clear();
    std::vector<Scene*> all;
    for (auto& s : scenes_) all.push_back(s.get());
    for (Scene* s : all) Unload(s);
    if (keptScene_) {
        auto roots = keptScene_->roots_;
        for (GameObject* g : roots) ObjectLifetime::Get().DestroyNow(g);
        keptScene_.reset();
    }
    active_ = nullptr;
    // Pointers to scenes unloaded earlier are valid up to here.
    retired_.clear();
}

}  // namespace engine

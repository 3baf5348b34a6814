/*
 * Holds a scene's data and gives outsiders read access only; the friend classes change the fields,
 * and the root pointers are not owned here.
 */
#pragma once
// A loaded scene: its name, build index and root objects, in order.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class SceneManager;
    friend class ObjectLifetime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::string path_;
    // Stays -1 for scenes not loaded from the build list.
    int buildIndex_ = -1;
    int handle_ = 0;
    // While false, SetActiveScene and UnloadSceneAsync refuse the scene.
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine

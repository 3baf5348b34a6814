#pragma once
// Keeps far-away parts of a level from costing frame time: the objects of the managed kinds are
// collected once, when the manager wakes, and 16 times a second those near the camera are active
// (their box motors enabled) and the others not. Squared x-y distances, lists walked from the end
// so that entries of destroyed objects are dropped during the walk.
//
// In a level built from a file the manager's object starts inactive: the level starter switches it
// on once the build is done (ActivateIn), so that it wakes, and collects, after the objects exist.

#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace engine::render {
class Camera;
}

namespace Game::Gameplay {

class CharacterController2d;

class LevelObjectsManager : public engine::Behaviour {
public:
    template <class T>
    struct ObjectInfo {
        engine::Ref<T> Instance;
        bool AllowDeactivation = true;
    };

    // The manager woken last; none once it is destroyed.
    static LevelObjectsManager* Instance();
    // The registered names of the kinds it manages, in collection order. Kinds of later builds are
    // listed as they arrive; a name no class is registered under yet is passed over.
    static const std::vector<std::string_view>& Types();
    // Switches on every inactive manager among the scene's objects.
    static void ActivateIn(engine::Scene& scene);

    // An entry the caller keeps in place (a floor button for what rests on it): it is neither
    // switched off nor on by distance while allow is false.
    void SetAllowDeactivation(engine::Transform* obj, bool allow);

    // One distance check now (the frame step runs it 16 times a second).
    void CheckObjects();

    const std::vector<ObjectInfo<engine::Transform>>& Transforms() const { return _transforms; }
    const std::vector<ObjectInfo<CharacterController2d>>& CharacterControllers() const { return _characterControllers; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Collect();
    engine::render::Camera* MainCamera() const;

    float _updateRate = 16;
    float _activateObjectDistance = 100;
    float _activatePhysicsDistance = 60;
    engine::Ref<engine::render::Camera> _mainCamera;
    float _allowUpdateTimer = 0;
    std::vector<ObjectInfo<engine::Transform>> _transforms;
    std::vector<ObjectInfo<CharacterController2d>> _characterControllers;
};

}  // namespace Game::Gameplay

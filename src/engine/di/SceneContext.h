#pragma once
// The container of one scene. On Awake it runs its installers in the designer's order (its
// container's parent is the project container) and makes the non-lazy instances. Each root object
// of its scene — those loaded with it and those created later — is injected after its Awake and
// OnEnable and before its Start (through the engine's creation hook).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/MonoInstaller.h"

namespace engine {
class Scene;
}

namespace engine::di {

class SceneContext : public Behaviour {
public:
    std::vector<Ref<MonoInstaller>> installers;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    Container& container() { return container_; }
    bool installed() const { return installed_; }
    // The context of a scene, if it has one.
    static SceneContext* ForScene(const Scene* scene);
    // The container shared by every scene (bindings that reach all scenes).
    static Container& ProjectContainer();

private:
    Container container_{&ProjectContainer()};
    bool installed_ = false;
};

// Hooks scene contexts into the engine's creation callbacks; call once at start-up.
void Install();

}  // namespace engine::di

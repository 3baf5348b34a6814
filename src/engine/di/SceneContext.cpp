/*
 * Keeps one list of the scene contexts that are awake, so that a container can be found from its
 * scene alone. Awake adds a context before its installers run and OnDestroy takes it out; the
 * creation hook looks up a root object's scene in that list and injects through the container it
 * finds.
 */
#include "engine/di/SceneContext.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine::di {
namespace {
std::vector<SceneContext*>& Contexts() {
    static std::vector<SceneContext*> list;
    return list;
}
}  // namespace

WOODHEW_TYPE(SceneContext, "Engine.Injection.SceneContext") {}

void SceneContext::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("installers", installers);
}

Container& SceneContext::ProjectContainer() {
    static Container project;
    return project;
}

SceneContext* SceneContext::ForScene(const Scene* scene) {
    for (SceneContext* c : Contexts())
        if (c->gameObject().scene() == scene && !c->IsDestroying()) return c;
    return nullptr;
}

void SceneContext::Awake() {
    // The check comes before this context joins the list; after that it could find itself.
    if (ForScene(gameObject().scene())) Log::Warning("A scene has two contexts; the first one is used");
    Contexts().push_back(this);
    for (auto& ref : installers) {
        MonoInstaller* installer = ref.get();
        if (!installer) {
            Log::Error("SceneContext on '" + gameObject().name() + "' lists a missing installer");
            continue;
        }
        installer->InstallBindings(container_);
    }
    // Waits until the whole list has run, so a non-lazy instance may depend on bindings from a
    // later installer.
    container_.ResolveNonLazy();
    installed_ = true;
}

void SceneContext::OnDestroy() { std::erase(Contexts(), this); }

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::Get().objectCreated += {&installed, [](GameObject& root) {
        if (SceneContext* context = SceneContext::ForScene(root.scene())) context->container().InjectGameObject(root);
    }};
}

}  // namespace engine::di

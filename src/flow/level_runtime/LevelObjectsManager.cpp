/*
 * Awake publishes the instance and fills two lists through Collect, one of transforms and one of
 * character controllers. Update counts a timer down and then runs CheckObjects, which measures
 * each entry against the camera's position and switches the object or its motor. Collect runs only
 * from Awake, so an object created later is in neither list and stays untouched.
 * SetAllowDeactivation marks entries in both lists, and the distance walks pass the marked ones
 * by.
 */
#include "flow/level_runtime/LevelObjectsManager.h"

#include <typeindex>

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/CharacterController2d.h"

namespace Game::Gameplay {

WOODHEW_TYPE(LevelObjectsManager, "Game.Gameplay.LevelObjectsManager") {}

namespace {

LevelObjectsManager* gInstance = nullptr;

// Depth is left out, so a camera standing back on z does not count as farther away. Callers
// compare the result with a squared range, which spares the root: offsets of 60 and 80 give 3600 +
// 6400 = 10000, exactly the square of 100.
float SquaredDistanceXY(const engine::Vec3& a, const engine::Vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

LevelObjectsManager* LevelObjectsManager::Instance() { return gInstance; }

const std::vector<std::string_view>& LevelObjectsManager::Types() {
    // The boxes, dynamite, jump box and boxer join ahead of the sprite animator as they are built.
    static const std::vector<std::string_view> types{
        "SpriteAnimationsSystem.SpriteRendererAnimator",
    };
    return types;
}

void LevelObjectsManager::ActivateIn(engine::Scene& scene) {
    // The search asks for inactive objects too (the true argument); without it a manager that is
    // still switched off would not be found.
    for (engine::GameObject* root : scene.GetRootGameObjects())
        for (auto* manager : root->GetComponentsInChildren<LevelObjectsManager>(true))
            manager->gameObject().SetActive(true);
}

void LevelObjectsManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_updateRate", _updateRate);
    v.Field("_activateObjectDistance", _activateObjectDistance);
    v.Field("_activatePhysicsDistance", _activatePhysicsDistance);
    v.Field("_mainCamera", _mainCamera);
}

void LevelObjectsManager::Awake() {
    gInstance = this;
    Collect();
}

void LevelObjectsManager::OnDestroy() {
    // A manager that woke later may have taken the place already, and the end of the older one
    // must not clear it.
    if (gInstance == this) gInstance = nullptr;
}

void LevelObjectsManager::Collect() {
    std::vector<std::type_index> kinds;
    for (std::string_view name : Types())
        if (const engine::TypeInfo* type = engine::TypeRegistry::Find(name); type && type->fullName == name)
            kinds.push_back(type->cppType);

    engine::Scene* scene = gameObject().scene();
    if (scene) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            const auto components = root->GetComponentsInChildren<engine::Component>();
            // Within one root the entries are grouped by kind, in the order of the names in
            // Types().
            for (const std::type_index& kind : kinds) {
                for (engine::Component* component : components) {
                    const engine::Component& each = *component;
                    // typeid on the reference gives the component's real class, and only an exact
                    // match counts: a class derived from a managed kind is not collected.
                    if (std::type_index(typeid(each)) != kind) continue;
                    if (auto* animator = dynamic_cast<SpriteAnimationsSystem::SpriteRendererAnimator*>(component);
                        animator && animator->ExcludeFromLevelObjectsManager())
                        continue;
                    // The motor is looked up on the matched component's own object. An object that
                    // carries two managed components is entered twice in the lists, so the counts
                    // logged below are entries, not distinct objects.
                    if (auto* motor = component->GetComponent<CharacterController2d>())
                        _characterControllers.push_back({engine::Ref<CharacterController2d>(motor), true});
                    _transforms.push_back({engine::Ref<engine::Transform>(&component->transform()), true});
                }
            }
        }
    }
    engine::Log::Info(engine::Format("Found {0} transforms with {1} character controllers to manipulate",
                                     _transforms.size(), _characterControllers.size()));
}

void LevelObjectsManager::Update() {
    // The timer starts at 0, so the first Update checks at once. It is set afresh rather than
    // added to, so checks fall on whole frames: at rate 16 the wait is 0.0625 s, which at 60
    // frames a second is over on the fourth frame.
    _allowUpdateTimer -= engine::Time::DeltaTime();
    if (_allowUpdateTimer > 0) return;
    _allowUpdateTimer = 1.0f / _updateRate;
    CheckObjects();
}

engine::render::Camera* LevelObjectsManager::MainCamera() const {
    // A level scene's manager cannot name the main scene's camera; it then takes the main camera.
    if (engine::render::Camera* camera = _mainCamera.get()) return camera;
    return engine::render::Camera::main();
}

void LevelObjectsManager::CheckObjects() {
    const engine::render::Camera* camera = MainCamera();
    // With no camera there is nothing to measure from, and everything keeps its present state.
    if (!camera) return;
    const engine::Vec3 center = camera->transform().position();

    const float objectRange = _activateObjectDistance * _activateObjectDistance;
    // Walking from the end keeps the indexes valid: an erase at i shifts only entries that were
    // already visited.
    for (size_t i = _transforms.size(); i-- > 0;) {
        auto& entry = _transforms[i];
        if (!entry.AllowDeactivation) continue;
        engine::Transform* t = entry.Instance.get();
        if (!t) {
            _transforms.erase(_transforms.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Set both ways on each check, so an object in range that other code switched off is
        // switched on again unless its entry is marked. Exactly at the range counts as out.
        t->gameObject().SetActive(SquaredDistanceXY(t->position(), center) < objectRange);
    }

    // With the default ranges an object 80 units away stays active (6400 < 10000) while its motor
    // is off (6400 is not below 3600).
    const float physicsRange = _activatePhysicsDistance * _activatePhysicsDistance;
    for (size_t i = _characterControllers.size(); i-- > 0;) {
        auto& entry = _characterControllers[i];
        if (!entry.AllowDeactivation) continue;
        CharacterController2d* motor = entry.Instance.get();
        if (!motor) {
            _characterControllers.erase(_characterControllers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        motor->SetEnabled(SquaredDistanceXY(motor->transform().position(), center) < physicsRange);
    }
}

// Only the marks change here. The object keeps the state it has, and once allow is true again the
// next check decides.
void LevelObjectsManager::SetAllowDeactivation(engine::Transform* obj, bool allow) {
    if (!obj) return;
    // Every entry of the object: one found under two kinds must not be switched off by the other.
    if (auto* motor = obj->gameObject().GetComponent<CharacterController2d>())
        for (auto& entry : _characterControllers)
            if (entry.Instance.get() == motor) entry.AllowDeactivation = allow;
    for (auto& entry : _transforms)
        if (entry.Instance.get() == obj) entry.AllowDeactivation = allow;
}

}  // namespace Game::Gameplay

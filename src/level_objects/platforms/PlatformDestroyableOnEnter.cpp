/*
 * Shakes a platform once the player comes down on it, hides it after a while and brings it back
 * later. OnTriggerStay2D starts the cycle from Idle, and Update carries it through Destroying and
 * Respawning back to Idle; _state and the one shared _timer link the two. Each wait is read from
 * the keys as it begins. In the map editor Update does nothing.
 */
#include "level_objects/platforms/PlatformDestroyableOnEnter.h"

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "flow/startup/GameEngineConstants.h"
#include "hero/woodhew/WoodhewCharacterController.h"

namespace Game::Gameplay::Platforms {

WOODHEW_TYPE(PlatformDestroyableOnEnter, "Game.Gameplay.Platforms.PlatformDestroyableOnEnter") {}
WOODHEW_ENUM(PlatformDestroyableOnEnter::States, "Game.Gameplay.Platforms.PlatformDestroyableOnEnter+States",
             {{"Idle", 0}, {"Destroying", 1}, {"Respawning", 2}});

namespace {
constexpr float kShake = 0.05f;
}

void PlatformDestroyableOnEnter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_platform", _platform);
    v.Field("_collider", _collider);
}

void PlatformDestroyableOnEnter::PopulateProperties() {
    Common::PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    properties->AddValueIfDoesntExists("destroy_duration", "1", Common::PrefabPropertiesKeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("respawn_time", "10", Common::PrefabPropertiesKeyValue::ValueTypes::Float);
}

// Keeps the place to shake around and return to, taken before Update can displace the platform.
void PlatformDestroyableOnEnter::Awake() {
    if (engine::GameObject* platform = _platform.get()) _platformInitialLocalPosition = platform->transform().localPosition();
}

void PlatformDestroyableOnEnter::OnTriggerStay2D(engine::Collider2D& other) {
    if (_state != States::Idle || !other.gameObject().CompareTag(Game::GameEngineConstants::PlayerTag)) return;
    const engine::Collider2D* own = _collider.get();
    // The player's lowest point must be above the collider's lowest, and the next check asks for
    // downward speed, so a jump up through the platform does not start it. Testing during the
    // stay, not just on entry, lets a player who rose into the trigger set it off when falling
    // back.
    if (!own || other.bounds().min().y <= own->bounds().min().y) return;
    const auto* hero = other.gameObject().GetComponent<Characters::Woodhew::WoodhewCharacterController>();
    if (!hero || hero->Velocity().y >= 0) return;
    _timer = Common::PropertyReader(_prefabProperties.get(), gameObject()).Float("destroy_duration", 1);
    _state = States::Destroying;
}

void PlatformDestroyableOnEnter::SetShown(bool shown) {
    if (engine::Collider2D* collider = _collider.get()) collider->gameObject().SetActive(shown);
    if (engine::GameObject* platform = _platform.get()) platform->SetActive(shown);
}

void PlatformDestroyableOnEnter::Update() {
    if (MapEditor::MapEditorController::IsActive) return;
    // This counts on in Idle as well, without effect, because OnTriggerStay2D sets the timer
    // before Destroying reads it.
    _timer -= engine::Time::DeltaTime();
    engine::GameObject* platform = _platform.get();
    switch (_state) {
        case States::Idle: return;
        case States::Destroying:
            // Each offset starts from the initial position, not the current one, so the shake
            // stays within 0.05 units and does not drift.
            if (platform)
                platform->transform().SetLocalPosition(_platformInitialLocalPosition +
                                                       engine::Vec3(engine::Random::Default().InsideUnitCircle() * kShake));
            if (_timer <= 0) {
                _timer = Common::PropertyReader(_prefabProperties.get(), gameObject()).Float("respawn_time", 0);
                SetShown(false);
                _state = States::Respawning;
            }
            return;
        case States::Respawning:
            if (_timer > 0) return;
            SetShown(true);
            // Undoes the last shake offset, which Destroying left on the platform when it was
            // hidden.
            if (platform) platform->transform().SetLocalPosition(_platformInitialLocalPosition);
            _state = States::Idle;
            return;
    }
}

}  // namespace Game::Gameplay::Platforms

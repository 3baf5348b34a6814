#pragma once
// A platform that shakes for "destroy_duration" once a player lands on it, vanishes, and comes
// back after "respawn_time". A player rising through it from below does not set it off.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Platforms {

class PlatformDestroyableOnEnter : public engine::Behaviour {
public:
    enum class States { Idle = 0, Destroying = 1, Respawning = 2 };

    States State() const { return _state; }
    void PopulateProperties();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void SetShown(bool shown);

    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<engine::GameObject> _platform;
    engine::Ref<engine::Collider2D> _collider;
    engine::Vec3 _platformInitialLocalPosition;
    float _timer = 0;
    States _state = States::Idle;
};

}  // namespace Game::Gameplay::Platforms

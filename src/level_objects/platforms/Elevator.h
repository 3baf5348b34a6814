#pragma once
// A raycast lift between the bottom of its shaft (the anchor) and "offset_y" above it. It waits for
// a player (HandlePlayerEnter, wired to a player trigger), starts 1.5 s later, and then goes up and
// down for ever, resting at each stop; its cable is redrawn every frame.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "hero/level_contracts/MovingPlatformBase.h"

namespace engine::render {
class SpriteRenderer;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Common {

class Elevator : public Platforms::MovingPlatformBase {
public:
    enum class States { WaitingForPlayer = 0, GoingUp = 1, GoingDown = 2, Waiting = 3 };

    engine::Vec2 GetMovement() override;
    void HandlePlayerEnter(engine::Transform* entering);
    States State() const { return _state; }
    void PopulateProperties();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void UpdateLine();
    void ReadLineKeys();

    engine::Ref<engine::Transform> _rootTransform;
    engine::Ref<PrefabProperties> _prefabProperties;
    engine::Ref<engine::GameObject> _wheel;
    engine::Ref<engine::render::SpriteRenderer> _lineSpriteRenderer;
    engine::Ref<engine::Transform> _lineStartPosition;
    float _speed = 5;
    float _waitDuration = 3;
    float _initialActivationDuration = 1.5f;
    States _state = States::WaitingForPlayer;
    float _timer = 0;
    engine::Vec2 _positionTop;
    engine::Vec2 _positionBottom;
    float _offsetY = 0;
    float _lineAdditionalHeight = 0;
};

}  // namespace Game::Gameplay::Common

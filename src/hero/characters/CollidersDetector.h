#pragma once
// Keeps a list of the colliders around a point, refreshed _rate times per second.

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class Transform;
}

namespace Game::Gameplay::Characters {

class CollidersDetector : public engine::Behaviour {
public:
    engine::Physics2D::ColliderBuffer CollidersBuffer{};
    int CollidersCount = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _point;
    float _radius = 0.1f;
    float _rate = 16;
    engine::LayerMask _layerMask;
    float _nextCheckTimer = 0;
};

}  // namespace Game::Gameplay::Characters

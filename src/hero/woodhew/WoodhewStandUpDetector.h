#pragma once
// Tells whether a ducking hero has room to stand up: a circle probe above the hero.

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewStandUpDetector : public engine::Behaviour {
public:
    // True when no collider of the mask overlaps the probe circle (also without a probe point).
    bool CanStandUp() const;

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Transform> _standUpCheckPoint;
    float _standUpCheckRadius = 1;
    engine::LayerMask _standUpLayerMask;
};

}  // namespace Game::Gameplay::Characters::Woodhew

#pragma once
// Spins the object about `_axis` (in its own space) at `_speed` degrees per second (game time).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace QTools::Modules::Misc {

class Rotator3d : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Vec3 _axis{0, 1, 0};
    float _speed = 45;
};

}  // namespace QTools::Modules::Misc

#pragma once
// Spins the object about its own z axis at `_anglesPerSeconds` degrees per second (game time).

#include "engine/core/Behaviour.h"

namespace QTools::Modules::Misc {

class Rotator2d : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    float _anglesPerSeconds = 50;
};

}  // namespace QTools::Modules::Misc

#pragma once
// Keeps the object's world scale at `_scale` whatever its parents' scale, after all updates.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Utils {

class FixedGlobalScale : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    engine::Vec3 _scale{1, 1, 1};
};

}  // namespace Utils

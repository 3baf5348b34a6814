#pragma once
// Keeps the object's world rotation equal to a target's, after all updates.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace QTools::Modules::Misc {

class CopyRotationFromTransform : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _target;
};

}  // namespace QTools::Modules::Misc

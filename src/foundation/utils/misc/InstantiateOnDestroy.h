#pragma once
// Leaves a copy of a template behind where the object is destroyed (debris, a pick-up).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace QTools::Modules::Misc {

class InstantiateOnDestroy : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _prefab;
    engine::Vec3 _offset;
};

}  // namespace QTools::Modules::Misc

#pragma once
// Shows a target object only while a collider with the tag is in this trigger. There is no count
// of who is inside: the first tagged collider to leave hides it again.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace QTools::Modules::Misc {

class ActiveOnlyInTriggerWithTag : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void SetTargetActive(bool active) const;

    std::string _tag;
    engine::Ref<engine::Transform> _objectToManipulate;
};

}  // namespace QTools::Modules::Misc

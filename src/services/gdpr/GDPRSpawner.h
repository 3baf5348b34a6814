#pragma once
// Creates the consent object from its template once per run (when no consent pages exist yet) and
// keeps it across scene loads. Placed in the first scenes by the designer.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class GameObject;
}  // namespace engine

namespace Brightloom::GDPR {

class GDPRSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> GDPRPrefab;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

}  // namespace Brightloom::GDPR

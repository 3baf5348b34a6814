#pragma once
// A pool of copies of object templates: all copies of a template are made at its first use, then
// only activated (Spawn) and deactivated (Destroy). A full pool answers none; it never grows.

#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QTools::Modules::CommonPatterns {

class ObjectsPoolManager : public engine::Behaviour {
public:
    int ObjectsPerPool = 8;

    void Fields(engine::FieldVisitor& v) override;

    void CreatePool(const engine::GameObject& original, int maxObjects);
    engine::GameObject* Spawn(const engine::GameObject& original);
    void Destroy(engine::GameObject* object);

private:
    std::unordered_map<const engine::GameObject*, std::vector<engine::Ref<engine::GameObject>>> _pools;
};

}  // namespace QTools::Modules::CommonPatterns

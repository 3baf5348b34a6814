/*
 * Keeps a list of copies per template, keyed by the template's address, and uses each copy's
 * active flag as the only record of whether it is taken.
 */
#include "foundation/common_patterns/ObjectsPoolManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Objects.h"

namespace QTools::Modules::CommonPatterns {

WOODHEW_TYPE(ObjectsPoolManager, "QTools.Modules.CommonPatterns.ObjectsPoolManager") {}

void ObjectsPoolManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("ObjectsPerPool", ObjectsPerPool);
}

void ObjectsPoolManager::CreatePool(const engine::GameObject& original, int maxObjects) {
    // The first call fixes the size; a later one with another maxObjects has no effect.
    if (_pools.count(&original)) return;
    auto& pool = _pools[&original];
    for (int i = 0; i < maxObjects; ++i) {
        engine::GameObject& copy = engine::Instantiate(original);
        copy.SetActive(false);
        pool.emplace_back(&copy);
    }
}

engine::GameObject* ObjectsPoolManager::Spawn(const engine::GameObject& original) {
    CreatePool(original, ObjectsPerPool);
    for (auto& ref : _pools[&original]) {
        engine::GameObject* g = ref.get();  // a copy lost with its scene is skipped
        // Any inactive copy counts as free, even one that other code switched off.
        if (g && !g->activeSelf()) {
            g->SetActive(true);
            return g;
        }
    }
    return nullptr;
}

void ObjectsPoolManager::Destroy(engine::GameObject* object) {
    // The copy stays in its list for the next Spawn, so callers should drop their pointer here.
    if (object) object->SetActive(false);
}

}  // namespace QTools::Modules::CommonPatterns

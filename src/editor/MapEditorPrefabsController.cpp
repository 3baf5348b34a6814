/*
 * Builds one preview object for each placed prefab as a child of this controller and remembers it
 * in a list. AddPrefab creates the object, lets PrefabWorldPreview fill it, moves it into place
 * and records it with the template's guid. ClearAll walks the same list to destroy the objects.
 */
#include "editor/MapEditorPrefabsController.h"

#include "engine/core/Fields.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level_builder/UniqueId.h"

namespace MapEditor {

WOODHEW_TYPE(MapEditorPrefabsController, "MapEditor.MapEditorPrefabsController") {}

void MapEditorPrefabsController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_worldPreviewPrefab", _worldPreviewPrefab);
}

PrefabWorldPreview& MapEditorPrefabsController::AddPrefab(engine::GameObject& prefab, float x, float y, float z,
                                                          const std::optional<PrefabWorldPreview::KeyValues>& keyValues) {
    const auto* id = prefab.GetComponent<Core::UniqueId>();
    engine::GameObject* previewObject = nullptr;
    // Without a look to copy, a bare object is made; the component added to it has no image, so
    // SetPrefab then shows a live copy.
    if (engine::GameObject* look = _worldPreviewPrefab.get()) {
        previewObject = &engine::Instantiate(*look, &transform());
    } else {
        previewObject = &engine::GameObject::Create(prefab.name(), gameObject().scene());
        previewObject->transform().SetParent(&transform(), false);
    }
    previewObject->SetName(prefab.name());
    PrefabWorldPreview* preview = previewObject->GetComponent<PrefabWorldPreview>();
    if (!preview) preview = &previewObject->AddComponent<PrefabWorldPreview>();
    preview->SetPrefab(prefab, keyValues);
    previewObject->transform().SetPosition({x, y, z});
    _prefabs.push_back({id ? id->Guid() : std::string(), engine::Ref<PrefabWorldPreview>(preview)});
    return *preview;
}

void MapEditorPrefabsController::ClearAll() {
    // A preview that is already gone reads as null and is skipped; its entry still leaves the
    // list.
    for (const PrefabEntry& entry : _prefabs)
        if (PrefabWorldPreview* preview = entry.WorldPreview.get()) engine::Destroy(&preview->gameObject());
    _prefabs.clear();
}

}  // namespace MapEditor

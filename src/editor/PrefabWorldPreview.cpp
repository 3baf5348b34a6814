/*
 * Shows a placed object as a live copy of its template or as a sprite on a prepared image.
 * SetPrefab picks the form and points _spawnedPreview at the object that carries the properties.
 * Both forms get their entries from BuildKeyValues, which merges the template's entries with the
 * stored ones.
 */
#include "editor/PrefabWorldPreview.h"

#include <memory>

#include "engine/core/Fields.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/startup/PreviewData.h"

namespace MapEditor {

using Game::Gameplay::Common::PrefabProperties;
using Game::Gameplay::Common::PrefabPropertiesKeyValue;

WOODHEW_TYPE(PrefabWorldPreview, "MapEditor.PrefabWorldPreview") {}

void PrefabWorldPreview::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_previewImage", _previewImage);
}

PrefabWorldPreview::KeyValues PrefabWorldPreview::BuildKeyValues(const KeyValues& existing,
                                                                 const std::optional<KeyValues>& stored) {
    KeyValues result;
    result.reserve(existing.size());
    // Entries are cloned because they are held by shared pointer: writing a stored value into the
    // original would change the template for its other previews.
    for (const auto& entry : existing)
        if (entry) result.push_back(std::make_shared<PrefabPropertiesKeyValue>(*entry));
    if (!stored) return result;
    // With A=1, B=2 in the template and B=5, C=7 stored, the result is A=1, B=5, C=7.
    for (const auto& entry : *stored) {
        if (!entry) continue;
        auto same = std::find_if(result.begin(), result.end(), [&](const auto& e) { return e->Key == entry->Key; });
        if (same != result.end()) (*same)->Value = entry->Value;
        else result.push_back(entry);
    }
    return result;
}

void PrefabWorldPreview::SetPrefab(engine::GameObject& prefab, const std::optional<KeyValues>& stored) {
    _prefab.Reset(&prefab);
    const auto* previewData = prefab.GetComponent<Game::PreviewData>();
    engine::render::SpriteRenderer* image = _previewImage.get();
    // A picture needs preview data that does not ask for a live preview and an image to draw on;
    // otherwise the template itself is instantiated.
    if (!previewData || previewData->LivePreview() || !image) {
        // Hidden so that the picture does not show together with the live copy.
        if (image) image->SetEnabled(false);
        engine::GameObject& live = engine::Instantiate(prefab, &transform());
        live.SetName(prefab.name());
        live.transform().SetLocalPosition({0, 0, 0});
        _spawnedPreview.Reset(&live);
        if (auto* properties = live.GetComponent<PrefabProperties>())
            properties->SetKeyValues(BuildKeyValues(properties->GetKeyValues(), stored));
        return;
    }
    image->SetEnabled(true);
    image->SetSprite(previewData->PreviewSprite());
    engine::GameObject& pictured = image->gameObject();
    pictured.SetName(prefab.name());
    _spawnedPreview.Reset(&pictured);
    // The image object is not a copy of the template, so it gets a properties component of its
    // own, and only when the template declares one.
    if (const auto* declared = prefab.GetComponent<PrefabProperties>())
        pictured.AddComponent<PrefabProperties>().SetKeyValues(BuildKeyValues(declared->GetKeyValues(), stored));
}

}  // namespace MapEditor

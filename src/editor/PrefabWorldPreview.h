#pragma once
// What shows one placed object in the editor: a live copy of its template, or a picture when the
// template's preview data asks for one. Either way SpawnedPreview carries the placed object's own
// property entries, which the property panel edits and the map writer saves.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/properties/PrefabPropertiesKeyValue.h"

namespace MapEditor {

class PrefabWorldPreview : public engine::Behaviour {
public:
    using KeyValues = std::vector<Game::Gameplay::Common::KeyValuePtr>;

    engine::GameObject* Prefab() const { return _prefab.get(); }
    // Missing only when the entry was never shown.
    engine::GameObject* SpawnedPreview() const { return _spawnedPreview.get(); }

    void SetPrefab(engine::GameObject& prefab, const std::optional<KeyValues>& stored);
    // New entries copied from existing (same key, type, value and options), each stored value
    // written over the first entry of its key, and stored keys the template lacks appended as
    // they are: declared keys keep their type and options, unknown ones survive the next save.
    static KeyValues BuildKeyValues(const KeyValues& existing, const std::optional<KeyValues>& stored);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::render::SpriteRenderer> _previewImage;
    engine::Ref<engine::GameObject> _prefab;
    engine::Ref<engine::GameObject> _spawnedPreview;
};

}  // namespace MapEditor

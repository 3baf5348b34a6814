#pragma once
// The editor's placed objects, in placement order: each entry names its template by UniqueId and
// holds the preview that shows it (a child of this controller, at the entry's world position).

#include <optional>
#include <string>
#include <vector>

#include "editor/PrefabWorldPreview.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MapEditor {

class MapEditorPrefabsController : public engine::Behaviour {
public:
    struct PrefabEntry {
        std::string Guid;
        engine::Ref<PrefabWorldPreview> WorldPreview;
    };

    const std::vector<PrefabEntry>& Prefabs() const { return _prefabs; }

    // A preview of prefab at (x, y, z) whose entries are copies of the template's, with the
    // stored values written over entries of the same key and other stored keys appended.
    PrefabWorldPreview& AddPrefab(engine::GameObject& prefab, float x, float y, float z,
                                  const std::optional<PrefabWorldPreview::KeyValues>& keyValues = std::nullopt);
    // Destroys every preview and empties the list.
    void ClearAll();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::GameObject> _worldPreviewPrefab;
    std::vector<PrefabEntry> _prefabs;
};

}  // namespace MapEditor

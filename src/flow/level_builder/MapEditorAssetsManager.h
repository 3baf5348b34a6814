#pragma once
// The catalogue of one scene: the object templates that can be placed (designer-set) and the tile
// assets and tile palettes, loaded by their labels "Tile" and "TilePalette" when it is created and
// sorted by name. FinishedLoadingAssets carries the catalogue once both loads are done.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"
#include "engine/render/TileBase.h"
#include "flow/level_builder/TilePalette.h"

namespace MapEditor {

class MapEditorAssetsManager : public engine::Behaviour {
public:
    const std::vector<engine::Ref<engine::GameObject>>& Prefabs() const { return _prefabs; }
    const std::vector<engine::Ref<engine::render::TileBase>>& Tiles() const { return _tiles; }
    const std::vector<engine::Ref<TilePalette>>& TilePalettes() const { return _tilePalettes; }
    bool FinishedLoading() const { return finishedLoading_; }

    // The first template whose UniqueId holds exactly guid; templates without one never match.
    engine::GameObject* GetPrefabByGuid(std::string_view guid) const;
    // The first tile (in name order) of that asset name.
    engine::render::TileBase* GetTileByName(std::string_view name) const;

    // Raised once, with the catalogue as its argument, when loading has finished.
    engine::PersistentEvent FinishedLoadingAssets;

    void SetPrefabs(std::vector<engine::Ref<engine::GameObject>> prefabs) { _prefabs = std::move(prefabs); }
    void Fields(engine::FieldVisitor& v) override;
    // Every listed template must carry a fixed id: one made at load would change every run and
    // match no stored level.
    void CheckContent(engine::ContentCheck& check) const override;
    void Awake() override;

private:
    engine::Routine LoadAssets();
    // Starts one label load; each asset is appended to into, a missing one is logged and skipped.
    template <class T>
    void RequestLabel(const char* label, std::vector<engine::Ref<T>>& into);

    std::vector<engine::Ref<engine::GameObject>> _prefabs;
    std::vector<engine::Ref<engine::render::TileBase>> _tiles;
    std::vector<engine::Ref<TilePalette>> _tilePalettes;
    bool finishedLoading_ = false;
    bool labelDone_ = false;
};

}  // namespace MapEditor

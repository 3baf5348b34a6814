/*
 * Loads a scene's tile and palette assets and answers lookups in them and in the designer-set
 * templates. Awake starts the LoadAssets routine, which runs two label loads one after the other,
 * sorts each result and then raises the finished event. Until then the tile list may be empty,
 * partial or unsorted, so tile lookups should wait for FinishedLoading. Template lookups don't
 * depend on the routine.
 */
#include "flow/level_builder/MapEditorAssetsManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Content.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level_builder/UniqueId.h"

namespace MapEditor {

WOODHEW_TYPE(MapEditorAssetsManager, "MapEditor.MapEditorAssetsManager") {}

namespace {

// A null reference compares as an empty name, so it is never dereferenced and lands ahead of named
// assets. Assets of equal name keep their arrival order, which decides the one GetTileByName
// returns.
template <class T>
void SortByName(std::vector<engine::Ref<T>>& assets) {
    std::stable_sort(assets.begin(), assets.end(), [](const engine::Ref<T>& a, const engine::Ref<T>& b) {
        return (a ? a->name() : std::string()) < (b ? b->name() : std::string());
    });
}

}  // namespace

void MapEditorAssetsManager::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabs", _prefabs);
    v.Field("FinishedLoadingAssets", FinishedLoadingAssets);
}

void MapEditorAssetsManager::CheckContent(engine::ContentCheck& check) const {
    for (size_t i = 0; i < _prefabs.size(); ++i) {
        const engine::GameObject* prefab = _prefabs[i].get();
        if (!prefab) continue;  // a broken reference is reported by the loader
        const std::string where = "_prefabs/" + std::to_string(i);
        // The template's own id is asked for first, because a UniqueId component without one makes
        // up an id at load and would hide the gap.
        if (!check.TemplateUniqueId(*prefab))
            check.Report(where, "catalogue template \"" + prefab->name() + "\" has no \"UniqueId\"");
        else if (!prefab->GetComponent<Core::UniqueId>())
            check.Report(where, "catalogue template \"" + prefab->name() + "\" has no Core.UniqueId component");
    }
}

void MapEditorAssetsManager::Awake() { StartRoutine(LoadAssets()); }

engine::GameObject* MapEditorAssetsManager::GetPrefabByGuid(std::string_view guid) const {
    for (const auto& prefab : _prefabs) {
        if (!prefab) continue;
        const auto* id = prefab->GetComponent<Core::UniqueId>();
        if (id && id->Guid() == guid) return prefab.get();
    }
    return nullptr;
}

engine::render::TileBase* MapEditorAssetsManager::GetTileByName(std::string_view name) const {
    for (const auto& tile : _tiles)
        if (tile && tile->name() == name) return tile.get();
    return nullptr;
}

// Failed assets advance the counter too, so index stays in step with the label's reference list:
// if the second of three is missing, index 1 is logged and into gains two entries. The vector is
// captured by reference and must outlive the load.
template <class T>
void MapEditorAssetsManager::RequestLabel(const char* label, std::vector<engine::Ref<T>>& into) {
    // Cleared before the request, so a load that completes at once isn't overwritten and the
    // waiting routine still goes on.
    labelDone_ = false;
    auto next = std::make_shared<size_t>(0);
    std::string name(label);
    auto perAsset = [this, &into, next, name](engine::Object* asset) {
        const size_t index = (*next)++;
        if (T* typed = dynamic_cast<T*>(asset)) {
            into.emplace_back(typed);
            return;
        }
        // Loading goes on without it; say which one it was.
        engine::Log::Error("Got null asset!");
        const auto* references = engine::Content::LabelReferences(name);
        const std::string reference = references && index < references->size() ? (*references)[index] : "?";
        engine::Log::Error("MapEditorAssetsManager: asset " + std::to_string(index) + " of label \"" + name + "\" (" +
                           reference + ") is " + (asset ? "not a " + engine::TypeRegistry::DisplayName(typeid(T)) : "missing") +
                           "; left out of the catalogue");
    };
    engine::Content::LoadAssetsByLabelAsync(label, perAsset, [this](const std::vector<engine::Object*>&) { labelDone_ = true; },
                                            this);
}

engine::Routine MapEditorAssetsManager::LoadAssets() {
    finishedLoading_ = false;
    bool* done = &labelDone_;
    RequestLabel("Tile", _tiles);
    co_await engine::WaitUntil([done] { return *done; });
    SortByName(_tiles);
    // The second load starts only after the first wait, since both report through labelDone_.
    RequestLabel("TilePalette", _tilePalettes);
    co_await engine::WaitUntil([done] { return *done; });
    SortByName(_tilePalettes);
    // Set before the event so that listeners already see FinishedLoading as true.
    finishedLoading_ = true;
    FinishedLoadingAssets.Invoke(static_cast<engine::Object*>(this));
    engine::Log::Info("Successfully loaded map editor assets!");
}

}  // namespace MapEditor

/*
 * Builds a row of tiles as children of its own transform and sizes a box collider to the same
 * width. PopulateProperties offers the skins as options; Setup reads the chosen width and skin,
 * clears the children and makes the tiles anew. Start calls it once, and in the map editor Update
 * calls it again when a raw key value differs from the one Setup last saw.
 */
#include "level_objects/platforms/OneWayPlatform.h"

#include <string>

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "level_objects/platforms/BuiltTiles.h"

namespace Game::Gameplay::LevelMovement {

WOODHEW_TYPE(OneWayPlatform, "Game.Gameplay.LevelMovement.OneWayPlatform") {}

using Common::PrefabProperties;
using KeyValue = Common::PrefabPropertiesKeyValue;

void OneWayPlatform::SkinInfo::Fields(engine::FieldVisitor& v) {
    v.Field("LeftTile", LeftTile);
    v.Field("RightTile", RightTile);
    v.Field("MiddleTiles", MiddleTiles);
}

void OneWayPlatform::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_boxCollider", _boxCollider);
    v.Field("_skins", _skins);
}

void OneWayPlatform::PopulateProperties() {
    PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    if (_skins.empty()) {
        engine::Log::Error(engine::Format("'{0}' has no skins to choose from", gameObject().name()));
        return;
    }
    properties->AddValueIfDoesntExists("platform_width", "3", KeyValue::ValueTypes::Integer);
    properties->AddValueIfDoesntExists("skin_index", "0", KeyValue::ValueTypes::Option);
    std::vector<KeyValue::OptionInfo> options;
    std::vector<engine::Ref<engine::render::Sprite>> sprites;
    // Options and sprites are filled in step, so index i means the same skin in both and in
    // _skins. A skin without a left tile still adds an empty name and a null sprite to keep them
    // aligned.
    for (size_t i = 0; i < _skins.size(); ++i) {
        engine::render::Sprite* left = _skins[i].LeftTile.get();
        options.push_back({"Skin_" + std::to_string(i), left ? left->name() : std::string()});
        sprites.emplace_back(left);
    }
    if (KeyValue* entry = properties->GetEntry("skin_index")) entry->Options = std::move(options);
    properties->SetSprites(std::move(sprites));
}

void OneWayPlatform::Start() {
    _lastWidth = -1;
    _lastSkinSelected = -1;
    Setup();
}

void OneWayPlatform::Update() {
    if (!MapEditor::MapEditorController::IsActive) return;
    const PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    // Cheap raw reads first: the checked read (and its warnings) only on a change.
    if (properties->GetIntegerValue("platform_width", 0) != _lastWidth ||
        properties->GetIntegerValue("skin_index", 0) != _lastSkinSelected)
        Setup();
}

void OneWayPlatform::Setup() {
    const PrefabProperties* properties = _prefabProperties.get();
    const Common::PropertyReader read(properties, gameObject());
    // The raw values are noted before any check can return, so a width that Setup turns down is
    // not tried again on every editor frame.
    _lastWidth = properties ? properties->GetIntegerValue("platform_width", 0) : 0;
    _lastSkinSelected = properties ? properties->GetIntegerValue("skin_index", 0) : 0;
    const int32_t width = read.Integer("platform_width", 0, kMaxWidth);
    // Leaving here or just below keeps the tiles already built, since the children are cleared
    // only after the checks.
    if (width <= 0) return;
    if (_skins.empty()) {
        engine::Log::Error(engine::Format("'{0}' has no skins to choose from", gameObject().name()));
        return;
    }
    const SkinInfo& skin = _skins[static_cast<size_t>(read.Option("skin_index", 0, static_cast<int32_t>(_skins.size())))];
    DestroyChildren(transform());
    for (int32_t i = 0; i < width; ++i) {
        engine::render::Sprite* sprite = nullptr;
        // The left test comes first, so a width of 1 gets only the left tile. Middle tiles go by i
        // modulo their count: with two of them, tile 1 takes entry 1 and tile 2 entry 0.
        if (i == 0) sprite = skin.LeftTile.get();
        else if (i == width - 1) sprite = skin.RightTile.get();
        else if (!skin.MiddleTiles.empty()) sprite = skin.MiddleTiles[static_cast<size_t>(i) % skin.MiddleTiles.size()].get();
        // Taking off half the width centres the row on the origin: width 4 gives x of -1.5, -0.5,
        // 0.5 and 1.5.
        CreateTile(transform(), "T_" + std::to_string(i),
                   {static_cast<float>(i) - static_cast<float>(width) / 2 + 0.5f, 0, 0}, sprite);
    }
    if (engine::BoxCollider2D* box = _boxCollider.get()) box->SetSize({static_cast<float>(width), box->size().y});
}

}  // namespace Game::Gameplay::LevelMovement

/*
 * Builds a scaffold from four whole-number keys: rows of floor tiles, one collider per floor, and
 * two columns that rise from row 0 to above the last floor. Setup checks the keys, clears the
 * three parents and fills them through PlaceTile, floors first and then the columns row by row.
 * Start runs it once; in the map editor Update runs it again when KeysChanged finds raw values
 * other than those Setup noted. Rows and tiles are one unit apart, with x centred on 0.
 */
#include "level_objects/platforms/OneWayPlatformConstruction.h"

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "level_objects/platforms/BuiltTiles.h"

namespace Game::Gameplay::LevelMovement {

WOODHEW_TYPE(OneWayPlatformConstruction, "Game.Gameplay.LevelMovement.OneWayPlatformConstruction") {}

using Common::PrefabProperties;
using KeyValue = Common::PrefabPropertiesKeyValue;

void OneWayPlatformConstruction::Skin::Fields(engine::FieldVisitor& v) {
    v.Field("PlatformLeft", PlatformLeft);
    v.Field("PlatformMiddle", PlatformMiddle);
    v.Field("PlatformRight", PlatformRight);
    v.Field("ColumnForeground", ColumnForeground);
    v.Field("ColumnTopEndForeground", ColumnTopEndForeground);
    v.Field("ColumnPlatformConnection", ColumnPlatformConnection);
    v.Field("ColumnBackground", ColumnBackground);
    v.Field("ColumnTopEndBackground", ColumnTopEndBackground);
    v.Field("ColumnHandRailTopRight", ColumnHandRailTopRight);
    v.Field("ColumnHandRailTopLeft", ColumnHandRailTopLeft);
    v.Field("ColumnHandRailRight", ColumnHandRailRight);
    v.Field("ColumnHandRailLeft", ColumnHandRailLeft);
    v.Field("HandRail", HandRail);
}

void OneWayPlatformConstruction::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_backgroundTransform", _backgroundTransform);
    v.Field("_walkableTransform", _walkableTransform);
    v.Field("_foregroundTransform", _foregroundTransform);
    v.Field("_skin", _skin);
}

void OneWayPlatformConstruction::PopulateProperties() {
    PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    properties->AddValueIfDoesntExists("construction_width", "5", KeyValue::ValueTypes::Integer);
    properties->AddValueIfDoesntExists("floors", "1", KeyValue::ValueTypes::Integer);
    properties->AddValueIfDoesntExists("floor_height", "4", KeyValue::ValueTypes::Integer);
    properties->AddValueIfDoesntExists("first_floor_start_y", "4", KeyValue::ValueTypes::Integer);
}

void OneWayPlatformConstruction::Start() { Setup(); }

void OneWayPlatformConstruction::Update() {
    if (MapEditor::MapEditorController::IsActive && KeysChanged()) Setup();
}

bool OneWayPlatformConstruction::KeysChanged() const {
    const PrefabProperties* p = _prefabProperties.get();
    if (!p) return false;
    return p->GetIntegerValue("construction_width", 0) != _lastConstructionWidth ||
           p->GetIntegerValue("floors", 0) != _lastFloors || p->GetIntegerValue("floor_height", 0) != _lastFloorHeight ||
           p->GetIntegerValue("first_floor_start_y", 0) != _lastFirstFloorStartY;
}

void OneWayPlatformConstruction::PlaceTile(engine::Transform& parent, engine::Vec2 localPosition,
                                           engine::render::Sprite* sprite) {
    // The name holds the local position to one decimal, such as T_(-2.0, 4.0), which is enough
    // because tiles lie on whole and half units. Background and foreground columns share names,
    // each under its own parent.
    CreateTile(parent, "T_" + engine::Format("({0:F1}, {1:F1})", localPosition.x, localPosition.y),
               {localPosition.x, localPosition.y, 0}, sprite);
}

void OneWayPlatformConstruction::Setup() {
    const PrefabProperties* p = _prefabProperties.get();
    if (p) {
        // Noted raw and before the checks below, so keys that fail them are not tried again until
        // one changes.
        _lastConstructionWidth = p->GetIntegerValue("construction_width", 0);
        _lastFloors = p->GetIntegerValue("floors", 0);
        _lastFloorHeight = p->GetIntegerValue("floor_height", 0);
        _lastFirstFloorStartY = p->GetIntegerValue("first_floor_start_y", 0);
    }
    const Common::PropertyReader read(p, gameObject());
    const int32_t W = read.Integer("construction_width", 0, kMaxWidth);
    const int32_t F = read.Integer("floors", 0, kMaxFloors);
    const int32_t H = read.Integer("floor_height", 0, kMaxRows);
    const int32_t S = read.Integer("first_floor_start_y", 0, kMaxRows);
    // Three tiles is the least width that keeps the columns apart: at 3 they stand at x 0.5 and
    // -0.5, while at 2 both would be at 0. Two rows per floor leave a row above each floor for the
    // hand rail. A failed check returns before the clearing, so the old tiles stay.
    if (W < 3 || F < 1 || H < 2 || S < 1) return;
    engine::Transform* background = _backgroundTransform.get();
    engine::Transform* walkable = _walkableTransform.get();
    engine::Transform* foreground = _foregroundTransform.get();
    if (!background || !walkable || !foreground) return;
    DestroyChildren(*background);
    // The floor colliders are children of this parent too, so they go together with the tiles.
    DestroyChildren(*walkable);
    DestroyChildren(*foreground);

    const float w = static_cast<float>(W);
    const int oneWay = engine::PhysicsLayers::NameToLayer("OneWay");
    for (int32_t f = 0; f < F; ++f) {
        const float y = static_cast<float>(S + f * H);
        for (int32_t j = 0; j < W; ++j) {
            engine::render::Sprite* sprite = j == 0 ? _skin.PlatformLeft.get()
                                             : j == W - 1 ? _skin.PlatformRight.get()
                                                          : _skin.PlatformMiddle.get();
            PlaceTile(*walkable, {static_cast<float>(j) - w / 2 + 0.5f, y}, sprite);
        }
        engine::GameObject& collider = engine::GameObject::Create("Collider", gameObject().scene());
        if (oneWay >= 0) collider.SetLayer(oneWay);
        collider.transform().SetParent(walkable, false);
        collider.transform().SetLocalPosition({0, y, 0});
        auto& box = collider.AddComponent<engine::BoxCollider2D>();
        // The offset plus half the height, 0.2823453 + 0.2176547, puts the walkable top 0.5 above
        // the row's centre, the upper edge of a tile one unit high.
        box.SetSize({w, kFloorColliderSize.y});
        box.SetOffset(kFloorColliderOffset);
        box.SetUsedByEffector(true);
    }

    const float right = w / 2 - 1, left = 1 - w / 2;
    // The columns end H - 1 rows above the last floor: S 4, F 2 and H 4 give floors at 4 and 8 and
    // column rows 0 to 11.
    const int32_t T = S + F * H;
    for (int32_t r = 0; r < T; ++r) {
        const float y = static_cast<float>(r);
        const int32_t e = (r - S) % H;  // rows below the first floor give -(H-1)..0
        // A C++ remainder takes the sign of r - S, so e is 1 only in the row just above a floor,
        // never below the first. The rail fills the gap between the columns: width 5 puts them at
        // -1.5 and 1.5 and the rail at -0.5 and 0.5, while width 3 leaves no gap.
        if (r > S && e == 1)
            for (int32_t j = 2; j <= W - 2; ++j) PlaceTile(*foreground, {static_cast<float>(j) - w / 2, y}, _skin.HandRail.get());
        if (r == T - 1) {
            PlaceTile(*background, {right, y}, _skin.ColumnTopEndBackground.get());
            PlaceTile(*background, {left, y}, _skin.ColumnTopEndBackground.get());
            // The remainder is H - 1, so it is 1 only when H is 2 and the topmost row is also a
            // rail row; the column end then takes the tile made for a rail.
            if ((F * H - 1) % H == 1) {
                // The right column takes the left-hand sprite because the rail lies on its left
                // side, and the left column the reverse.
                PlaceTile(*foreground, {right, y}, _skin.ColumnHandRailTopLeft.get());
                PlaceTile(*foreground, {left, y}, _skin.ColumnHandRailTopRight.get());
            } else {
                PlaceTile(*foreground, {right, y}, _skin.ColumnTopEndForeground.get());
                PlaceTile(*foreground, {left, y}, _skin.ColumnTopEndForeground.get());
            }
            continue;
        }
        PlaceTile(*background, {right, y}, _skin.ColumnBackground.get());
        PlaceTile(*background, {left, y}, _skin.ColumnBackground.get());
        if (e == 0) {
            PlaceTile(*foreground, {right, y}, _skin.ColumnPlatformConnection.get());
            PlaceTile(*foreground, {left, y}, _skin.ColumnPlatformConnection.get());
        } else if (e == 1) {
            PlaceTile(*foreground, {right, y}, _skin.ColumnHandRailLeft.get());
            PlaceTile(*foreground, {left, y}, _skin.ColumnHandRailRight.get());
        } else {
            PlaceTile(*foreground, {right, y}, _skin.ColumnForeground.get());
            PlaceTile(*foreground, {left, y}, _skin.ColumnForeground.get());
        }
    }
}

}  // namespace Game::Gameplay::LevelMovement

/*
 * Sets the scroll speed of the ropes' material from the share of level tiles that are unlocked.
 * Each enable starts a routine that waits for the end of the frame, counts the tiles and writes
 * the speed once; a tile unlocked later counts at the next enable.
 */
#include "screens/world_map/ElevatorRopes.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/ui/Image.h"
#include "screens/world_map/LevelTileView.h"

namespace Game::UI::Views {

WOODHEW_TYPE(ElevatorRopes, "Game.UI.Views.ElevatorRopes") {}

namespace {
const int kSpeedY = engine::render::Material::PropertyToID("_SpeedY");
}  // namespace

void ElevatorRopes::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_image", _image);
    v.Field("_minSpeed", _minSpeed);
    v.Field("_maxSpeed", _maxSpeed);
    v.Field("_levelTiles", _levelTiles);
}

float ElevatorRopes::Speed(float minSpeed, float maxSpeed, int unlockedTiles, int tiles) {
    // The casts keep the fraction that integer division would drop. With speeds 1 to 5 and 3 of 12
    // tiles unlocked, share is 0.25 and the result 1 + 4 * 0.25 = 2. An empty list gives minSpeed.
    const float share = tiles > 0 ? std::clamp(static_cast<float>(unlockedTiles) / static_cast<float>(tiles), 0.0f, 1.0f) : 0.0f;
    return minSpeed + (maxSpeed - minSpeed) * share;
}

void ElevatorRopes::OnEnable() { StartRoutine(Co_UpdateSpeed()); }

engine::Routine ElevatorRopes::Co_UpdateSpeed() {
    // Waiting lets changes to Locked made during this frame be counted.
    co_await engine::EndOfFrame();
    int unlocked = 0;
    for (const auto& tile : _levelTiles)
        if (tile && !tile->Locked) ++unlocked;
    auto* image = _image.get();
    auto* material = image ? image->material() : nullptr;
    // The total is the list's full size, so an unset entry counts like a locked tile.
    if (material) material->material().SetFloat(kSpeedY, Speed(_minSpeed, _maxSpeed, unlocked, static_cast<int>(_levelTiles.size())));
}

}  // namespace Game::UI::Views

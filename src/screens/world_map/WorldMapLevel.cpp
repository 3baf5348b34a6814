/*
 * Keeps a tile's locked state in nothing but the sprite its image shows: SetLockedStatus swaps the
 * sprite and IsLocked compares it.
 */
#include "screens/world_map/WorldMapLevel.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::Views {

WOODHEW_TYPE(WorldMapLevel, "Game.UI.Views.WorldMapLevel") {}

void WorldMapLevel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_levelIndex", _levelIndex);
    v.Field("_woodhewWayPoint", _woodhewWayPoint);
    v.Field("_rectTransform", _rectTransform);
    v.Field("_image", _image);
    v.Field("_lockedSprite", _lockedSprite);
    v.Field("_unlockedSprite", _unlockedSprite);
}

void WorldMapLevel::SetLockedStatus(bool locked) {
    if (auto* image = _image.get()) image->SetSprite((locked ? _lockedSprite : _unlockedSprite).get());
}

bool WorldMapLevel::IsLocked() const {
    // Without an image the tile counts as unlocked. The two sprites must differ, since one sprite
    // used for both would read as locked after either call.
    const auto* image = _image.get();
    return image && image->sprite() == _lockedSprite.get();
}

}  // namespace Game::UI::Views

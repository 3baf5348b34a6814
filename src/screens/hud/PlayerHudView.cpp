/*
 * Passes a player's character and health value on to the widgets that show them: the head image
 * gets a sprite, the hearts get the value to follow. Missing widgets are skipped.
 */
#include "screens/hud/PlayerHudView.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "screens/hud/HealthPoints.h"

namespace Game::UI::Views {

WOODHEW_TYPE(PlayerHudView, "Game.UI.Views.PlayerHudView") {}

void PlayerHudView::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_headImage", _headImage);
    v.Field("_healthPoints", _healthPoints);
    v.Field("_woodhewHead", _woodhewHead);
    v.Field("_bearHead", _bearHead);
}

void PlayerHudView::SetHead(Character character) {
    auto* image = _headImage.get();
    if (!image) return;
    image->SetSprite(character == Character::Woodhew ? _woodhewHead.get() : _bearHead.get());
    // Has to follow SetSprite, because the native size is that of the sprite now set.
    image->SetNativeSize();
}

void PlayerHudView::SetHealthPoints(QTools::Modules::ScriptableValues::IntValue* healthValue) {
    if (!healthValue) return;
    if (auto* hearts = _healthPoints.get()) hearts->SetHealthPoints(healthValue);
}

}  // namespace Game::UI::Views

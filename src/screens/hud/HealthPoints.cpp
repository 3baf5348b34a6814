/*
 * Draws a health value as a row of hearts and redraws when the value changes. The subscription
 * lasts while the component is enabled, and _subscribedTo records which value holds it, so the
 * right one is released even after _healthPointsValue has been replaced.
 */
#include "screens/hud/HealthPoints.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::UI::Views {

WOODHEW_TYPE(HealthPoints, "Game.UI.Views.HealthPoints") {}

void HealthPoints::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_healthPointsValue", _healthPointsValue);
    v.Field("_heartsImages", _heartsImages);
    v.Field("_heartSprite", _heartSprite);
    v.Field("_heartEmptySlotSprite", _heartEmptySlotSprite);
}

void HealthPoints::OnEnable() { Subscribe(); }
void HealthPoints::OnDisable() { Unsubscribe(); }

void HealthPoints::Subscribe() {
    auto* value = _healthPointsValue.get();
    if (!value) return;
    // Guards against subscribing twice to the same value. The hearts are redrawn below in either
    // case, to catch changes missed while not listening.
    if (_subscribedTo != value) {
        Unsubscribe();
        value->OnValueChanged.Subscribe(this, &HealthPoints::UpdateHearts);
        _subscribedTo.Reset(value);
    }
    UpdateHearts(value->Value());
}

void HealthPoints::Unsubscribe() {
    if (auto* value = _subscribedTo.get()) value->OnValueChanged.Unsubscribe(this, &HealthPoints::UpdateHearts);
    _subscribedTo.Reset(nullptr);
}

void HealthPoints::SetHealthPoints(QTools::Modules::ScriptableValues::IntValue* healthPoints) {
    // While inactive the new value is merely stored; OnEnable subscribes to it later.
    const bool active = gameObject().activeInHierarchy();
    if (active) Unsubscribe();
    _healthPointsValue.Reset(healthPoints);
    if (active) Subscribe();
}

// With three images and a value of 2, indices 0 and 1 are full and index 2 is empty. Zero or less
// empties the row, and a value beyond the image count fills it.
void HealthPoints::UpdateHearts(int value) {
    for (size_t i = 0; i < _heartsImages.size(); ++i)
        if (auto* image = _heartsImages[i].get())
            image->SetSprite(static_cast<int>(i) < value ? _heartSprite.get() : _heartEmptySlotSprite.get());
}

}  // namespace Game::UI::Views

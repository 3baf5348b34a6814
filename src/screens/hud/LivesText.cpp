/*
 * Keeps a text in step with the lives value while the component is enabled: OnEnable subscribes
 * UpdateText and OnDisable removes it again.
 */
#include "screens/hud/LivesText.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/bitmap_font/BitmapText.h"

namespace Game::UI::Views {

WOODHEW_TYPE(LivesText, "Game.UI.Views.LivesText") {}

void LivesText::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_text", _text);
    v.Field("_lives", _lives);
}

std::string LivesText::Format(int value) { return engine::Format("{0}x", value); }

void LivesText::OnEnable() {
    auto* lives = _lives.get();
    if (!lives) return;
    lives->OnValueChanged.Subscribe(this, &LivesText::UpdateText);
    // Shows the current count at once, since it may have changed while this component was disabled
    // and not listening.
    UpdateText(lives->Value());
}

void LivesText::OnDisable() {
    if (auto* lives = _lives.get()) lives->OnValueChanged.Unsubscribe(this, &LivesText::UpdateText);
}

void LivesText::UpdateText(int value) {
    if (auto* text = _text.get()) text->SetText(Format(value));
}

}  // namespace Game::UI::Views

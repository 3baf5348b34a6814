/*
 * Ties a touch-control button to this rect and shows its state in an image. OnEnable adds the
 * button, Sync moves it along with the rect and swaps the sprite, and OnDisable removes it. Awake
 * has to run first, because it sets the rect_ that the others use.
 */
#include "engine/ui/OnScreenButton.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(OnScreenButton, "Engine.UI.OnScreenButton") {}

void OnScreenButton::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("element", element);
    v.Field("image", image);
    v.Field("pressedSprite", pressedSprite);
}

void OnScreenButton::Awake() { rect_ = &RequireRect(gameObject()); }

void OnScreenButton::OnEnable() {
    // Without touch controls button_ stays null and pressed() is false.
    if (auto* controls = input::Input::touchControls(); controls && !button_)
        button_ = &controls->AddButton(element, rect_->WorldRect());
    Sync();
}

void OnScreenButton::OnDisable() {
    if (auto* controls = input::Input::touchControls(); controls && button_) controls->Remove(*button_);
    // Cleared before Sync, so pressed() is false there and the image drops its pressed sprite.
    button_ = nullptr;
    Sync();
}

// Running OnDisable again is harmless, as a null button_ skips the removal.
void OnScreenButton::OnDestroy() { OnDisable(); }

void OnScreenButton::Update() { Sync(); }

bool OnScreenButton::pressed() const { return button_ && button_->pressed(); }

// The canvas's world units are screen pixels, the units of the touch controls.
void OnScreenButton::Sync() {
    if (button_) button_->SetRect(rect_->WorldRect());
    const bool showPressed = pressed() && pressedSprite;
    // The image is touched only when the look changes, not on each update.
    if (showPressed == showsPressed_) return;
    showsPressed_ = showPressed;
    if (auto* img = image.get()) img->SetOverrideSprite(showPressed ? pressedSprite.get() : nullptr);
}

}  // namespace engine::ui

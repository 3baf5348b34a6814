#include "screens/pad_widgets/SetButtonColors.h"

#include <algorithm>
#include <exception>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

WOODHEW_ENUM(SetButtonColors::TransitionType, "SetButtonColors+TransitionType", {{"Color", 0}, {"SpriteSwap", 1}});
WOODHEW_TYPE(SetButtonColors, "SetButtonColors") {
    type.Method("SwitchColorsToHighlight", &SetButtonColors::SwitchColorsToHighlight);
    type.Method("SwitchColorsToNormal", &SetButtonColors::SwitchColorsToNormal);
}

using engine::ui::Selectable;

void SetButtonColors::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("ReturnToSelectedColors", ReturnToSelectedColors);
    v.Field("ButtonsTransitionType", ButtonsTransitionType);
    v.Field("HighlightColor", HighlightColor);
    v.Field("DeselectedColor", DeselectedColor);
    v.Field("HighlightSprite", HighlightSprite);
    v.Field("DeselectedSprite", DeselectedSprite);
    v.Field("Buttons", Buttons);
    v.Field("Sliders", Sliders);
    v.Field("Toggles", Toggles);
    v.Field("Scrollbars", Scrollbars);
    v.Field("Images", Images);
}

std::vector<Selectable*> SetButtonColors::Controls() const {
    std::vector<Selectable*> out;
    auto add = [&out](Selectable* s) {
        if (s && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    };
    for (auto& b : Buttons) add(b.get());
    for (auto& s : Sliders) add(s.get());
    for (auto& t : Toggles) add(t.get());
    for (auto& s : Scrollbars) add(s.get());
    return out;
}

void SetButtonColors::SwitchColorsToHighlight() {
    if (IsColorTransition()) {
        for (Selectable* control : Controls()) {
            engine::ui::ColorBlock colors = control->colors();
            colors.normalColor = DeselectedColor;
            colors.highlightedColor = DeselectedColor;
            colors.pressedColor = HighlightColor;
            colors.selectedColor = HighlightColor;
            control->SetColors(colors);
            control->SetTransition(Selectable::Transition::ColorTint);
        }
        for (auto& image : Images)
            if (image) image->SetColor(HighlightColor);
    } else if (IsSpriteTransition()) {
        for (Selectable* control : Controls()) {
            engine::ui::SpriteState sprites;
            sprites.highlightedSprite = DeselectedSprite;
            sprites.pressedSprite = HighlightSprite;
            sprites.selectedSprite = HighlightSprite;
            sprites.disabledSprite = DeselectedSprite;
            control->SetSpriteState(sprites);
            if (auto* image = control->image()) image->SetSprite(DeselectedSprite.get());
            control->SetTransition(Selectable::Transition::SpriteSwap);
        }
        for (auto& image : Images)
            if (image) image->SetSprite(HighlightSprite.get());
    }
}

void SetButtonColors::SwitchColorsToNormal() {
    try {
        ApplyTouchLook();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()) + " (SetButtonColors on '" + gameObject().name() + "')");
    }
}

void SetButtonColors::ApplyTouchLook() {
    if (IsColorTransition()) {
        const engine::Color chosen = ReturnToSelectedColors ? HighlightColor : DeselectedColor;
        for (Selectable* control : Controls()) {
            engine::ui::ColorBlock colors = control->colors();
            colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.selectedColor = chosen;
            control->SetColors(colors);
            control->SetTransition(Selectable::Transition::ColorTint);
        }
        for (auto& image : Images)
            if (image) image->SetColor(chosen);
    } else if (IsSpriteTransition()) {
        engine::render::Sprite* chosen = ReturnToSelectedColors ? HighlightSprite.get() : DeselectedSprite.get();
        for (Selectable* control : Controls()) {
            engine::ui::SpriteState sprites;
            sprites.highlightedSprite.Reset(chosen);
            sprites.pressedSprite.Reset(chosen);
            sprites.selectedSprite.Reset(chosen);
            sprites.disabledSprite.Reset(chosen);
            control->SetSpriteState(sprites);
            if (auto* image = control->image()) image->SetSprite(chosen);
            control->SetTransition(Selectable::Transition::SpriteSwap);
        }
        for (auto& image : Images)
            if (image) image->SetSprite(chosen);
    }
}

/*
 * Puts one of two looks on a set of controls and loose images, by colour or by sprite as
 * ButtonsTransitionType says. Controls merges the four typed lists into one; each look then
 * prepares a colour block or sprite state per control and passes it to the matching Apply
 * overload, which writes only what differs. Loose images have no states here, so they get one
 * colour or sprite directly. Nothing changes until one of the two switch methods is called.
 */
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

namespace {
// Screens may apply a look every frame (the touch look follows each touch frame), so nothing is
// set again that already stands: a set restarts the control's state display.
void Apply(Selectable& control, const engine::ui::ColorBlock& colors) {
    if (!(control.colors() == colors)) control.SetColors(colors);
    // The colours show only in the tint mode, so a control set to another transition is moved over
    // to it.
    if (control.transition() != Selectable::Transition::ColorTint) control.SetTransition(Selectable::Transition::ColorTint);
}

void Apply(Selectable& control, const engine::ui::SpriteState& sprites) {
    const engine::ui::SpriteState& now = control.spriteState();
    // One differing sprite is enough to write the whole state again.
    if (now.highlightedSprite != sprites.highlightedSprite || now.pressedSprite != sprites.pressedSprite ||
        now.selectedSprite != sprites.selectedSprite || now.disabledSprite != sprites.disabledSprite)
        control.SetSpriteState(sprites);
    if (control.transition() != Selectable::Transition::SpriteSwap) control.SetTransition(Selectable::Transition::SpriteSwap);
}

void Show(engine::ui::Image* image, engine::render::Sprite* sprite) {
    if (image && image->sprite() != sprite) image->SetSprite(sprite);
}

void Tint(engine::ui::Image* image, engine::Color color) {
    if (image) image->SetColor(color);
}
}  // namespace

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
        // A control listed twice is taken once, and empty references are dropped, so callers may
        // dereference every entry without a check.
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
            // Starting from the control's own block keeps the parts not assigned below, such as
            // its disabled colour.
            engine::ui::ColorBlock colors = control->colors();
            colors.normalColor = DeselectedColor;
            colors.highlightedColor = DeselectedColor;
            colors.pressedColor = HighlightColor;
            colors.selectedColor = HighlightColor;
            Apply(*control, colors);
        }
        // The loose images are not tied to a selection, so they take the highlight colour at once.
        for (auto& image : Images) Tint(image.get(), HighlightColor);
    } else if (IsSpriteTransition()) {
        for (Selectable* control : Controls()) {
            // Built fresh rather than from the control's present state, so all four sprites have
            // to be assigned.
            engine::ui::SpriteState sprites;
            sprites.highlightedSprite = DeselectedSprite;
            sprites.pressedSprite = HighlightSprite;
            sprites.selectedSprite = HighlightSprite;
            sprites.disabledSprite = DeselectedSprite;
            Apply(*control, sprites);
            // The sprite state has no entry for the normal state; that picture is the image's own
            // sprite, so it is set separately.
            Show(control->image(), DeselectedSprite.get());
        }
        for (auto& image : Images) Show(image.get(), HighlightSprite.get());
    }
}

void SetButtonColors::SwitchColorsToNormal() {
    // A throw partway leaves the controls already handled in the new look and the rest in the old
    // one; the log names the object so it can be found.
    try {
        ApplyTouchLook();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()) + " (SetButtonColors on '" + gameObject().name() + "')");
    }
}

void SetButtonColors::ApplyTouchLook() {
    if (IsColorTransition()) {
        // With the default colours the flag chooses between white for everything and 0.6 grey for
        // everything.
        const engine::Color chosen = ReturnToSelectedColors ? HighlightColor : DeselectedColor;
        for (Selectable* control : Controls()) {
            engine::ui::ColorBlock colors = control->colors();
            // One colour in all four states means that pressing, hovering or selecting no longer
            // changes a control's look; the disabled colour stays as it was.
            colors.normalColor = colors.highlightedColor = colors.pressedColor = colors.selectedColor = chosen;
            Apply(*control, colors);
        }
        for (auto& image : Images) Tint(image.get(), chosen);
    } else if (IsSpriteTransition()) {
        // This may be null when no sprite is assigned, and it is then passed on as it is.
        engine::render::Sprite* chosen = ReturnToSelectedColors ? HighlightSprite.get() : DeselectedSprite.get();
        for (Selectable* control : Controls()) {
            engine::ui::SpriteState sprites;
            sprites.highlightedSprite.Reset(chosen);
            sprites.pressedSprite.Reset(chosen);
            sprites.selectedSprite.Reset(chosen);
            // The disabled sprite is replaced too, unlike the disabled colour in the branch above.
            sprites.disabledSprite.Reset(chosen);
            Apply(*control, sprites);
            // Covers the normal state, so that it matches the four states set above.
            Show(control->image(), chosen);
        }
        for (auto& image : Images) Show(image.get(), chosen);
    }
}

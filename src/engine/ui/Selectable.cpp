/*
 * Gives a control its visual states, its place in the selection and its directional navigation.
 * Pointer and selection handlers record flags, currentSelectionState reduces them to one state,
 * and RefreshState applies a change as a tint or a sprite on the target graphic. Update polls the
 * state and advances colour fades. Enabled controls are kept in the shared list all_, which
 * FindSelectable searches for the neighbour in a direction; OnMove then passes the selection to it
 * through the event system.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(Selectable, "Engine.UI.Selectable") {}
WOODHEW_ENUM(Selectable::Transition, "Engine.UI.Selectable.Transition",
             {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}});
WOODHEW_ENUM(Navigation::Mode, "Engine.UI.Navigation.Mode",
             {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Automatic", 3}, {"Explicit", 4}});

void ColorBlock::Fields(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
    v.Field("fadeDuration", fadeDuration);
}

void SpriteState::Fields(FieldVisitor& v) {
    v.Field("highlightedSprite", highlightedSprite);
    v.Field("pressedSprite", pressedSprite);
    v.Field("selectedSprite", selectedSprite);
    v.Field("disabledSprite", disabledSprite);
}

void Navigation::Fields(FieldVisitor& v) {
    v.Field("mode", mode);
    v.Field("wrapAround", wrapAround);
    v.Field("selectOnUp", selectOnUp);
    v.Field("selectOnDown", selectOnDown);
    v.Field("selectOnLeft", selectOnLeft);
    v.Field("selectOnRight", selectOnRight);
}

// --- settings ---

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Gives up the selection only if this object holds it; another object's selection is left
    // alone.
    if (!on && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == &gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    RefreshState();
}

void Selectable::SetTransition(Transition t) {
    transition_ = t;
    // Makes RefreshState apply the look again although the state itself has not changed. The other
    // appearance setters do the same.
    shownOnce_ = false;
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    shownOnce_ = false;
    RefreshState(true);
}

void Selectable::SetSpriteState(const SpriteState& s) {
    spriteState_ = s;
    shownOnce_ = false;
    RefreshState(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_.Reset(g);
    shownOnce_ = false;
    RefreshState(true);
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

// --- state ---

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Resolve(gameObject()).interactable; }

// The order of the tests is the priority. A left press usually selects the control as well, so
// Pressed must come before Selected, and Disabled wins even while the pointer is held down.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ || Time::UnscaledTime() < pressedUntil_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Does nothing while the event system is already selecting, so a selection change does not start
// another inside itself.
void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    if (es && !es->alreadySelecting()) es->SetSelectedGameObject(&gameObject());
}

// Shows the pressed look without a pointer, for at least 0.05 seconds. Nothing needs to end it:
// once the time has passed, the RefreshState call in Update finds another state.
void Selectable::FlashPressed() {
    pressedUntil_ = Time::UnscaledTime() + std::max(colors_.fadeDuration, 0.05f);
    RefreshState();
}

Color Selectable::StateColor(SelectionState s) const {
    switch (s) {
        case SelectionState::Highlighted: return colors_.highlightedColor;
        case SelectionState::Pressed: return colors_.pressedColor;
        case SelectionState::Selected: return colors_.selectedColor;
        case SelectionState::Disabled: return colors_.disabledColor;
        case SelectionState::Normal: break;
    }
    return colors_.normalColor;
}

// Null means no override, so Normal shows the image's own sprite, as does a state with no sprite
// assigned.
render::Sprite* Selectable::StateSprite(SelectionState s) const {
    switch (s) {
        case SelectionState::Highlighted: return spriteState_.highlightedSprite.get();
        case SelectionState::Pressed: return spriteState_.pressedSprite.get();
        case SelectionState::Selected: return spriteState_.selectedSprite.get();
        case SelectionState::Disabled: return spriteState_.disabledSprite.get();
        case SelectionState::Normal: break;
    }
    return nullptr;
}

// Applies only ColorTint and SpriteSwap; with the other transitions nothing changes here.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic_.get();
    if (transition_ == Transition::ColorTint && g) {
        const float m = colors_.colorMultiplier;
        Color target = StateColor(state);
        target = {target.r * m, target.g * m, target.b * m, target.a * m};
        if (instant || colors_.fadeDuration <= 0) {
            g->SetTint(target);
            // Stops a fade still in progress, which Update would otherwise write over this tint.
            fadeDuration_ = 0;
        } else {
            // Starts from the tint now shown, so a fade interrupted halfway turns towards the new
            // colour without a jump.
            fadeFrom_ = g->tint();
            fadeTo_ = target;
            fadeTime_ = 0;
            fadeDuration_ = colors_.fadeDuration;
        }
    } else if (transition_ == Transition::SpriteSwap) {
        if (Image* img = image()) img->SetOverrideSprite(StateSprite(state));
    }
}

void Selectable::RefreshState(bool instant) {
    if (!isActiveAndEnabled()) return;
    SelectionState s = currentSelectionState();
    // An unchanged state ends here, so the call made each frame does not restart a running fade.
    if (shownOnce_ && s == shown_) return;
    // The first display after enabling or after a settings change is instant, whatever the caller
    // asked for.
    DoStateTransition(s, instant || !shownOnce_);
    shown_ = s;
    shownOnce_ = true;
}

void Selectable::Update() {
    // Polled because some causes of a change call no handler here: a canvas group switching
    // interactability, or the end of a pressed flash.
    RefreshState();
    if (fadeDuration_ > 0 && targetGraphic_) {
        fadeTime_ += Time::UnscaledDeltaTime();
        // With a duration of 0.1, t is 0.25 after 0.025 seconds. The cap at 1 makes the last step
        // land exactly on the target colour, after which a duration of 0 marks the fade as
        // finished.
        float t = std::min(1.0f, fadeTime_ / fadeDuration_);
        targetGraphic_->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
        if (t >= 1) fadeDuration_ = 0;
    }
}

// --- lifetime ---

void Selectable::Awake() {
    RequireRect(gameObject());
    // A graphic already assigned is kept; the fallback is one on the same object.
    if (!targetGraphic_) targetGraphic_.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    // The check keeps each control in the list once.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
    EventSystem* es = EventSystem::current();
    // Read afresh because OnDisable leaves the flag as it was and the selection may have moved in
    // the meantime.
    hasSelection_ = es && es->currentSelectedGameObject() == &gameObject();
    shownOnce_ = false;
    RefreshState(true);
}

// Leaves the search list, forgets pointer and flash state and gives the graphic back its neutral
// look. A pointer release that arrives elsewhere while this is disabled therefore cannot leave it
// stuck as pressed.
void Selectable::OnDisable() {
    std::erase(all_, this);
    pointerInside_ = pointerDown_ = false;
    pressedUntil_ = -1;
    fadeDuration_ = 0;
    if (transition_ == Transition::ColorTint && targetGraphic_) targetGraphic_->SetTint(Color::White());
    if (transition_ == Transition::SpriteSwap)
        if (Image* img = image()) img->SetOverrideSprite(nullptr);
    shownOnce_ = false;
}

// Returns the number copied, not the number that exist: with 5 enabled controls and room for 2,
// the result is 2.
int Selectable::AllSelectablesNoAlloc(std::span<Selectable*> buffer) {
    size_t n = std::min(buffer.size(), all_.size());
    std::copy_n(all_.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

// --- pointer and selection ---

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // With navigation mode None a press does not select the control, but it still shows as
    // pressed.
    if (IsInteractable() && navigation_.mode != Navigation::Mode::None && e.eventSystem)
        e.eventSystem->SetSelectedGameObject(&gameObject());
    // Set even when the control is not interactable; currentSelectionState reports Disabled first,
    // so the press stays hidden unless the control becomes interactable while held.
    pointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    pointerDown_ = false;
    RefreshState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    RefreshState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    RefreshState();
}

// --- navigation ---

Selectable* Selectable::FindSelectable(Vec2 dir) const {
    // The direction is in world space, like the positions it is compared with below.
    dir = dir.Normalized();
    const RectTransform& rt = RequireRect(gameObject());
    // Turned into this rect's own space, where its edges are aligned with the axes, so that a
    // rotated control also starts from the correct edge.
    Vec3 localDir3 = transform().rotation().Inverse() * Vec3{dir.x, dir.y, 0};
    Vec2 localDir{localDir3.x, localDir3.y};
    Rect r = rt.rect();
    Vec2 edge = r.center();
    float m = std::max(std::abs(localDir.x), std::abs(localDir.y));
    // Dividing by the larger component puts the start point on the border. For a rect of 100 by
    // 40, right gives (50, 0) from the centre and an equal diagonal gives the corner (50, 20). A
    // zero direction stays at the centre.
    if (m > 0) edge = r.center() + Vec2::Scale(r.size(), localDir / m * 0.5f);
    Vec2 pos = transform().TransformPoint({edge.x, edge.y, 0}).xy();
    Selectable* best = nullptr;
    float bestScore = -1;
    // Wrapping goes to the one farthest behind, the one most in line when several are as far.
    Selectable* farthest = nullptr;
    float farthestDot = 0, farthestSide = 0;
    for (Selectable* s : all_) {
        // Controls with mode None are skipped as targets too, not only as starting points.
        // Disabled ones are not in the list at all.
        if (s == this || !s->IsInteractable() || s->navigation_.mode == Navigation::Mode::None) continue;
        const RectTransform& srt = RequireRect(s->gameObject());
        Vec2 c = srt.TransformPoint({srt.rect().center().x, srt.rect().center().y, 0}).xy();
        Vec2 to = c - pos;
        float dot = Vec2::Dot(dir, to);
        // The distance sideways from the line of travel, used to break ties between wrap targets.
        float side = std::abs(dir.x * to.y - dir.y * to.x);
        // Starting from 0, only controls lying behind can qualify. Distances within 0.001 count as
        // equal, so two columns at -200 with sides 0 and 30 resolve to the first whatever their
        // order in the list.
        if (dot < farthestDot - 1e-3f || (farthest && std::abs(dot - farthestDot) <= 1e-3f && side < farthestSide)) {
            farthestDot = dot;
            farthestSide = side;
            farthest = s;
        }
        // Also keeps a zero distance from reaching the division below.
        if (dot <= 0) continue;
        // This is the cosine of the angle divided by the distance, so it favours near and
        // well-aligned controls. One 100 straight ahead scores 100 / 10000 = 0.01, and so does one
        // at (50, 50) with 50 / 5000. On an exact tie the earlier in the list wins.
        float score = dot / to.SqrLength();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // Automatic mode does not wrap, even with wrapAround set.
    bool wrapping = navigation_.wrapAround &&
                    (navigation_.mode == Navigation::Mode::Horizontal || navigation_.mode == Navigation::Mode::Vertical);
    return best || !wrapping ? best : farthest;
}

Selectable* Selectable::Navigate(MoveDirection d) const {
    using Mode = Navigation::Mode;
    const Navigation& n = navigation_;
    if (n.mode == Mode::None) return nullptr;
    // Explicit links are returned as they are, null or unusable ones included, with no search as a
    // fallback; Move checks the target.
    if (n.mode == Mode::Explicit) {
        switch (d) {
            case MoveDirection::Left: return n.selectOnLeft.get();
            case MoveDirection::Right: return n.selectOnRight.get();
            case MoveDirection::Up: return n.selectOnUp.get();
            case MoveDirection::Down: return n.selectOnDown.get();
            case MoveDirection::None: return nullptr;
        }
        return nullptr;
    }
    bool horizontal = d == MoveDirection::Left || d == MoveDirection::Right;
    // A single-axis mode ignores moves on the other axis.
    if ((n.mode == Mode::Horizontal && !horizontal) || (n.mode == Mode::Vertical && horizontal)) return nullptr;
    switch (d) {
        case MoveDirection::Left: return FindSelectable(Vec2::Left());
        case MoveDirection::Right: return FindSelectable(Vec2::Right());
        case MoveDirection::Up: return FindSelectable(Vec2::Up());
        case MoveDirection::Down: return FindSelectable(Vec2::Down());
        case MoveDirection::None: return nullptr;
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() const { return Navigate(MoveDirection::Left); }
Selectable* Selectable::FindSelectableOnRight() const { return Navigate(MoveDirection::Right); }
Selectable* Selectable::FindSelectableOnUp() const { return Navigate(MoveDirection::Up); }
Selectable* Selectable::FindSelectableOnDown() const { return Navigate(MoveDirection::Down); }

// The event is marked used only when the selection is really handed on; with an unusable target it
// stays unused and the selection stays put.
void Selectable::Move(Selectable* target, AxisEventData& e) {
    if (!target || !target->isActiveAndEnabled() || !target->IsInteractable() || !e.eventSystem) return;
    e.Use();
    e.eventSystem->SetSelectedGameObject(&target->gameObject());
}

void Selectable::OnMove(AxisEventData& e) { Move(Navigate(e.moveDir), e); }

// Covers the settings only. Pointer, selection and fade state is left out; OnEnable and the
// handlers set it while running.
void Selectable::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("interactable", interactable_);
    v.Field("transition", transition_);
    v.Field("colors", colors_);
    v.Field("spriteState", spriteState_);
    v.Field("navigation", navigation_);
    v.Field("targetGraphic", targetGraphic_);
}

// Turns a move into the sign of a value change along a control's axis, or 0 for a move across it.
// Right gives 1, or -1 when reversed. A reversed 0 becomes -0, which still compares equal to 0, so
// the test in Scrollbar's OnMove holds.
float Selectable::AxisStep(MoveDirection dir, bool horizontal, bool reversed) {
    float sign = 0;
    if (horizontal && dir == MoveDirection::Right) sign = 1;
    if (horizontal && dir == MoveDirection::Left) sign = -1;
    if (!horizontal && dir == MoveDirection::Up) sign = 1;
    if (!horizontal && dir == MoveDirection::Down) sign = -1;
    return reversed ? -sign : sign;
}

}  // namespace engine::ui

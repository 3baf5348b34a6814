#pragma once
// The base of interactive controls: interactable (also through canvas groups), a visual state
// (normal, highlighted under a pointer, pressed, selected, disabled) shown by tinting the target
// graphic or swapping its sprite, and navigation to the neighbour up, down, left or right —
// automatic (the best-placed selectable in that direction) or explicit. Transitions run on real
// time, so they work while the game is paused.

#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventInterfaces.h"

namespace engine::ui {

class Graphic;
class Image;
class Selectable;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
    void Fields(FieldVisitor& v);
};

struct SpriteState {
    Ref<render::Sprite> highlightedSprite;
    Ref<render::Sprite> pressedSprite;
    Ref<render::Sprite> selectedSprite;
    Ref<render::Sprite> disabledSprite;
    void Fields(FieldVisitor& v);
};

struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    bool wrapAround = false;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
    void Fields(FieldVisitor& v);
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    // Settings.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& s);
    const Navigation& navigation() const { return navigation_; }
    void SetNavigation(const Navigation& n) { navigation_ = n; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    // The target graphic when it is an image.
    Image* image() const;

    // State.
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsHighlighted() const { return pointerInside_; }
    bool IsPressed() const { return pointerDown_; }
    // Makes this the event system's selection.
    void Select();

    // Navigation.
    Selectable* FindSelectableOnLeft() const;
    Selectable* FindSelectableOnRight() const;
    Selectable* FindSelectableOnUp() const;
    Selectable* FindSelectableOnDown() const;
    // The best-placed interactable selectable in a screen direction, or null.
    Selectable* FindSelectable(Vec2 direction) const;

    // Every enabled selectable of active objects, in the order they were enabled.
    static const std::vector<Selectable*>& allSelectablesArray() { return all_; }
    static int allSelectableCount() { return static_cast<int>(all_.size()); }
    // Copies up to buffer.size() of them into buffer; returns how many.
    static int AllSelectablesNoAlloc(std::span<Selectable*> buffer);

    // Handlers.
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnMove(AxisEventData& e) override;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // For controls that a move along their axis steps (sliders, scroll bars): +1 or -1 for a move
    // along the axis (flipped when the control runs backwards), 0 for a move across it.
    static float AxisStep(MoveDirection dir, bool horizontal, bool reversed);
    // Shows a state now (instant) or fading over the colour block's duration.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Re-evaluates the state at once (after a press, a click, a change of settings).
    void RefreshState(bool instant = false);
    // Holds the pressed look for a moment after a submit.
    void FlashPressed();
    Selectable* Navigate(MoveDirection d) const;

private:
    Color StateColor(SelectionState s) const;
    render::Sprite* StateSprite(SelectionState s) const;
    void Move(Selectable* target, AxisEventData& e);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Navigation navigation_;
    Ref<Graphic> targetGraphic_;

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    double pressedUntil_ = -1;  // real time
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
    Color fadeFrom_, fadeTo_;
    float fadeTime_ = 0, fadeDuration_ = 0;

    static inline std::vector<Selectable*> all_;
};

}  // namespace engine::ui

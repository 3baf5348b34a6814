#pragma once
// One screen of a master canvas: the root object of a group of UI elements that animate in and
// out together. Its name is the name the master canvas shows it by. The element list is built at
// its first enable; attached canvases are shown and hidden together with it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"
#include "screens/qui/UIElement.h"

namespace QUI {

class UIAttachedCanvas;
class UIMasterCanvas;

class UICanvas : public engine::Behaviour {
public:
    // Designer fields.
    std::vector<engine::Ref<UIAttachedCanvas>> AttachedCanvases;
    engine::ui::UIEvent<> OnInAnimationStart;
    engine::ui::UIEvent<> OnInAnimationEnd;
    engine::ui::UIEvent<> OnOutAnimationStart;
    engine::ui::UIEvent<> OnOutAnimationEnd;

    // Queries.
    UIMasterCanvas* MasterCanvas() const { return _masterCanvas.get(); }
    void SetMasterCanvas(UIMasterCanvas* master);
    const std::string& CanvasName() const { return gameObject().name(); }
    // The hash of the name, taken at the first request and kept (a later rename changes nothing).
    uint64_t HashCode() const;
    static uint64_t HashOfName(std::string_view name);
    const std::vector<engine::Ref<UIElement>>& Elements() const { return _elements; }
    // True when every element is in that state (and for a canvas without elements).
    bool CheckAllElementsReachedDesiredState(UIElement::State desiredState) const;

    // Routines: every element animates in (out); they end once all are Idle (Hidden).
    engine::Routine Show();
    engine::Routine Hide();
    // Hide hosted by the canvas itself; the canvas stays active.
    void DumbHide();
    // Builds the element list, once, and hands the elements their master canvas.
    void ValidateUIElements(UIMasterCanvas* masterCanvas);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    void CollectElements();

    engine::Ref<UIMasterCanvas> _masterCanvas;
    bool _rootsOnly = false;
    std::vector<engine::Ref<UIElement>> _elements;
    bool _elementsBuilt = false;
    mutable bool _setHashKey = false;
    mutable uint64_t _hashCode = 0;
};

}  // namespace QUI

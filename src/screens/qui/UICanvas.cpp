/*
 * Animates a group of UI elements in and out and waits for them by polling their states. The
 * element list is built once, normally at the first enable, and elements added later do not join
 * it. Elements receive the master canvas only during that build, so it must be set before the
 * canvas is first enabled. Show and Hide start one routine per element on this canvas, then check
 * once a frame until all have arrived.
 */
#include "screens/qui/UICanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "screens/qui/UIAttachedCanvas.h"
#include "screens/qui/UIMasterCanvas.h"

namespace QUI {

WOODHEW_TYPE(UICanvas, "QUI.UICanvas") {
    type.Method("DumbHide", &UICanvas::DumbHide);
}

void UICanvas::SetMasterCanvas(UIMasterCanvas* master) { _masterCanvas.Reset(master); }

void UICanvas::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("AttachedCanvases", AttachedCanvases);
    v.Field("_rootsOnly", _rootsOnly);
    v.Field("OnInAnimationStart", OnInAnimationStart);
    v.Field("OnInAnimationEnd", OnInAnimationEnd);
    v.Field("OnOutAnimationStart", OnOutAnimationStart);
    v.Field("OnOutAnimationEnd", OnOutAnimationEnd);
}

void UICanvas::OnEnable() {
    engine::Log::Info(CanvasName() + " UICanvas Awake Started");
    ValidateUIElements(MasterCanvas());
    engine::Log::Info(CanvasName() + " UICanvas Awake End");
}

// --- name ---

uint64_t UICanvas::HashOfName(std::string_view name) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a: fixed across runs and builds
    // Bytes are read as unsigned: a signed char above 127 would be sign-extended and flip the
    // upper bits of the hash. The multiplication wraps modulo 2^64, which is defined for unsigned
    // types.
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t UICanvas::HashCode() const {
    if (!_setHashKey) {
        _hashCode = HashOfName(CanvasName());
        _setHashKey = true;
    }
    return _hashCode;
}

// --- elements ---

void UICanvas::ValidateUIElements(UIMasterCanvas* masterCanvas) {
    // Runs at every enable, so this check keeps elements from being listed twice.
    if (_elementsBuilt) return;
    _elementsBuilt = true;
    CollectElements();
    if (!masterCanvas) {
        engine::Log::Error("Master Canvas is not specified!");
        return;
    }
    for (auto& e : _elements)
        if (e) e->SetMasterCanvas(masterCanvas);
}

void UICanvas::CollectElements() {
    const auto& kids = transform().children();
    if (_rootsOnly) {
        // Takes one element from each direct child, whether the child is active or not; the canvas
        // object itself and deeper levels are left out.
        for (engine::Transform* child : kids)
            if (auto* e = child->gameObject().GetComponent<UIElement>()) _elements.emplace_back(e);
        return;
    }
    // Depth first from the canvas object, into active objects only. The active flags below this
    // object are not up to date while it is being enabled, so the walk reads each object's own flag.
    std::vector<engine::GameObject*> stack{&gameObject()};
    while (!stack.empty()) {
        engine::GameObject* g = stack.back();
        stack.pop_back();
        // The canvas object is exempt from the flag test. Skipping an inactive object also skips
        // all below it, since its children are never pushed.
        if (g->IsDestroying() || (g != &gameObject() && !g->activeSelf())) continue;
        for (UIElement* e : g->GetComponents<UIElement>()) _elements.emplace_back(e);
        const auto& children = g->transform().children();
        // Pushed in reverse because the stack pops the last one first: with children A and B, A
        // and its whole subtree are listed before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
}

bool UICanvas::CheckAllElementsReachedDesiredState(UIElement::State desiredState) const {
    // Destroyed elements are passed over, so one that dies in mid-animation cannot hold up Show or
    // Hide.
    for (const auto& e : _elements)
        if (e && e->ElementState() != desiredState) return false;
    return true;
}

// --- show and hide ---

engine::Routine UICanvas::Show() {
    engine::Ref<UICanvas> self(this);  // the master hosts this routine
    OnInAnimationStart.Invoke();
    // A listener of the start event may have destroyed this canvas.
    if (!self) co_return;
    auto elements = _elements;
    for (auto& e : elements)
        if (e) StartRoutine(e->AnimateIn());
    while (!CheckAllElementsReachedDesiredState(UIElement::State::Idle)) {
        co_await engine::NextFrame();
        if (!self) co_return;
    }
    OnInAnimationEnd.Invoke();
}

engine::Routine UICanvas::Hide() {
    engine::Ref<UICanvas> self(this);
    OnOutAnimationStart.Invoke();
    if (!self) co_return;
    auto elements = _elements;
    for (auto& e : elements)
        if (e) StartRoutine(e->AnimateOut());
    // Elements without an out animation report Hidden without a timed wait, so the slowest
    // animated one decides when this ends.
    while (!CheckAllElementsReachedDesiredState(UIElement::State::Hidden)) {
        co_await engine::NextFrame();
        if (!self) co_return;
    }
    OnOutAnimationEnd.Invoke();
}

void UICanvas::DumbHide() { StartRoutine(Hide()); }

}  // namespace QUI

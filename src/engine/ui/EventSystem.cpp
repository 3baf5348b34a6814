/*
 * Turns one frame of input into handler calls: Process runs the pointers first, then keys, moves,
 * submits and cancels for the selected object. Each pointer's state lives in pointers_ between
 * events, so that a press can later become a click or a drag. Handlers may change the selection or
 * disable this system in the middle of a dispatch. The selecting_, processingPointers_ and
 * dropPointers_ flags keep the state consistent when they do.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

WOODHEW_TYPE(EventSystem, "Engine.UI.EventSystem") {}

namespace {
// Longest gap between two presses on the same object that still raises the click count.
constexpr double kDoubleClickSeconds = 0.3;
}

// enabled_ works as a stack: when the latest system is disabled, the one enabled before it becomes
// current again.
EventSystem* EventSystem::current() { return enabled_.empty() ? nullptr : enabled_.back(); }

void EventSystem::OnEnable() {
    // Erasing first keeps a system from being listed twice.
    std::erase(enabled_, this);
    enabled_.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(enabled_, this);
    // Pointers leave whatever they were over.
    for (auto& [id, p] : pointers_) HandleEnterExit(p, nullptr);
    // A click handler may switch this event system off while its pointer is being handled: the
    // pointer data stays until that handling is over.
    if (processingPointers_) dropPointers_ = true;
    else pointers_.clear();
}

void EventSystem::Start() {
    // A selection made before Start wins over the configured first one.
    if (firstSelected_ && !selected_) SetSelectedGameObject(firstSelected_.get());
}

// Deselects the old object, then selects the new one; null just clears. A call from inside
// OnSelect or OnDeselect is refused and logged, as it would interleave two changes. Selecting the
// object that is already selected raises nothing.
void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selecting_) {
        Log::Error("EventSystem: selecting '" + (go ? go->name() : std::string("none")) + "' while a selection is running");
        return;
    }
    if (go == selected_.get()) return;
    selecting_ = true;
    BaseEventData e{this};
    GameObject* old = selected_.get();
    ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    // Changed between the two calls, so OnDeselect still sees the old object as selected and
    // OnSelect sees the new one.
    selected_.Reset(go);
    BaseEventData s{this};
    ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(s); });
    selecting_ = false;
}

// Rebuilds the pass before casting, so changes made earlier in the frame count. Hit skips that
// rebuild and casts against the pass as it stands.
void EventSystem::RaycastAll(Vec2 point, std::vector<RaycastResult>& out) const {
    UIRenderPass& pass = UISystem::Pass();
    UISystem::BuildPass(pass);
    pass.Raycast(point, out);
}

GameObject* EventSystem::Hit(Vec2 point) const {
    UISystem::Pass().Raycast(point, hits_);
    return hits_.empty() ? nullptr : hits_.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerEnter;
}

// The result points into pointers_: a touch's entry is erased on release and all are cleared on
// disable, so callers must not keep it.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// References into a std::map survive the insertion of other pointers, so callers can hold the
// result until its own entry is erased.
PointerEventData& EventSystem::PointerFor(int id) {
    auto [it, added] = pointers_.try_emplace(id);
    if (added) {
        it->second.pointerId = id;
        it->second.eventSystem = this;
    }
    return it->second;
}

// Moving between two buttons in one panel exits the first and enters the second, while the panel,
// their common parent, hears nothing. When either end is null there is no common parent and the
// whole chain is told.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    GameObject* old = p.pointerEnter.get();
    if (old == newEnter) return;
    // Objects between each end and their nearest common parent get exit and enter.
    Transform* common = nullptr;
    if (old && newEnter)
        for (Transform* t = &old->transform(); t && !common; t = t->parent())
            if (newEnter->transform().IsChildOf(*t)) common = t;
    for (Transform* t = old ? &old->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    // Exit handlers still see the old object in pointerEnter, enter handlers the new one.
    p.pointerEnter.Reset(newEnter);
    for (Transform* t = newEnter ? &newEnter->transform() : nullptr; t && t != common; t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(&t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::PointerDown(PointerEventData& p, GameObject* hit) {
    p.pressed = true;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.pressPosition = p.position;
    // Pressing anything but the selected object clears the selection (selectables select
    // themselves when pressed).
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a down handler the nearest click handler takes the press, so objects that implement
    // just OnPointerClick can be clicked.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    double now = Time::UnscaledTime();
    // Presses on one object at 1.0 s and 1.2 s count 1 and 2; another at 1.6 s comes 0.4 s later
    // and starts again at 1. OnPointerDown has already run by now, so it sees the count of the
    // press before.
    if (press && press == p.lastPress.get() && now - p.clickTime < kDoubleClickSeconds) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress.Reset(press);
    p.rawPointerPress.Reset(hit);
    p.lastPress.Reset(press);
    // The drag handler may be a parent of the pressed object, as with a button inside a scrolling
    // area.
    p.pointerDrag.Reset(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
}

// Up goes to whatever took the press, wherever the pointer is now. A click also needs the release
// to find that same object as its nearest click handler, so sliding off a button before letting go
// cancels it.
void EventSystem::PointerUp(PointerEventData& p, GameObject* hit) {
    GameObject* press = p.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (press && press == click && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Reset after the handlers, which may still read this state. clickCount, clickTime and
    // lastPress stay for the next press to compare with.
    p.pressed = false;
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerDrag.Reset();
}

void EventSystem::PointerMove(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    if (!p.pressed || !drag) return;
    if (!p.dragging) {
        // At a threshold of 10, a move of (6, 7) is about 9.2 pixels and waits, while (6, 8) is
        // exactly 10 and starts the drag.
        if ((p.position - p.pressPosition).Length() < static_cast<float>(pixelDragThreshold)) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        // A drag is not a click: the press ends for anything that is not the dragged object.
        if (p.pointerPress.get() != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.pointerPress.Reset();
        }
        // Also applies when the pressed object is the dragged one: it keeps its press and gets
        // OnPointerUp on release, but no click.
        p.eligibleForClick = false;
    }
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Process(UIInput& input) {
    ProcessPointers(input);
    // A pointer handler may have disabled this system, in which case the keys of this frame are
    // not handled.
    if (!isActiveAndEnabled()) return;
    ProcessKeys(input);
}

void EventSystem::ProcessPointers(UIInput& input) {
    using Kind = UIInput::PointerInput::Kind;
    processingPointers_ = true;
    for (const auto& in : input.pointers) {
        // Set by OnDisable during a handler call; the remaining pointer input is skipped.
        if (dropPointers_) break;
        PointerEventData& p = PointerFor(in.id);
        // Measured from this pointer's previous event. PointerDown clears it, since a new touch
        // has no earlier position.
        p.delta = in.position - p.position;
        p.position = in.position;
        p.button = in.button;
        p.used = false;
        GameObject* hit = Hit(in.position);
        switch (in.kind) {
            case Kind::Move:
                HandleEnterExit(p, hit);
                PointerMove(p);
                break;
            case Kind::Down:
                HandleEnterExit(p, hit);
                PointerDown(p, hit);
                break;
            case Kind::Up:
                PointerUp(p, hit);
                // A lifted touch no longer exists, so it leaves what it was over and its entry
                // goes; p must not be used after the erase. The mouse stays and hovers over
                // whatever is under it.
                if (in.id != kMousePointerId) {
                    HandleEnterExit(p, nullptr);
                    pointers_.erase(in.id);
                } else {
                    HandleEnterExit(p, hit);
                }
                break;
            case Kind::Scroll:
                p.scrollDelta = in.scroll;
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(p); });
                p.scrollDelta = {};
                break;
        }
    }
    processingPointers_ = false;
    // The clearing that OnDisable put off happens here, when no reference to an entry is in use.
    if (dropPointers_) {
        pointers_.clear();
        dropPointers_ = false;
    }
}

void EventSystem::ProcessKeys(UIInput& input) {
    // Typed text goes to the selected input field; while it edits, keys do not navigate.
    GameObject* selected = selected_.get();
    auto* text = selected ? selected->GetComponent<ITextInputHandler>() : nullptr;
    bool editing = text && text->WantsKeyboard();
    if (editing) {
        for (const auto& k : input.keys) {
            // Looked up again for each key, because the one before may have ended the editing or
            // moved the selection; the rest are then dropped.
            GameObject* now = selected_.get();
            auto* handler = now ? now->GetComponent<ITextInputHandler>() : nullptr;
            if (!handler || !handler->WantsKeyboard()) break;
            ObjectLifetime::Guard(*now, "text input", [&] {
                if (!k.text.empty()) handler->OnTextInput(k.text);
                else handler->OnKey(k.key);
            });
        }
        // Returns even if editing ended partway, so the key that ended it does not also submit or
        // cancel in the same frame.
        return;
    }
    if (!sendNavigationEvents) return;
    for (MoveDirection d : input.moves) {
        AxisEventData e;
        e.eventSystem = this;
        e.moveDir = d;
        // selected_ is read anew for each move, so two moves in one frame can take two steps.
        ExecuteEvents::Execute<IMoveHandler>(selected_.get(), [&](IMoveHandler& h) { h.OnMove(e); });
    }
    for (int i = 0; i < input.submits; ++i) {
        BaseEventData e{this};
        ExecuteEvents::Execute<ISubmitHandler>(selected_.get(), [&](ISubmitHandler& h) { h.OnSubmit(e); });
    }
    for (int i = 0; i < input.cancels; ++i) {
        BaseEventData e{this};
        ExecuteEvents::Execute<ICancelHandler>(selected_.get(), [&](ICancelHandler& h) { h.OnCancel(e); });
    }
}

void EventSystem::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("firstSelected", firstSelected_);
    v.Field("sendNavigationEvents", sendNavigationEvents);
    v.Field("pixelDragThreshold", pixelDragThreshold);
}

}  // namespace engine::ui

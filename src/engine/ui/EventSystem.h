#pragma once
// The UI's event system: one selected object, navigation, submit and cancel sent to it, and
// pointers (the mouse, each touch) raycast against the canvases each frame to raise enter, exit,
// down, up, click, drag and scroll on the nearest handler. The latest enabled one is current.

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIRenderPass.h"

namespace engine::ui {

class UIInput;

class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    // Selection.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
    void SetFirstSelectedGameObject(GameObject* go) { firstSelected_.Reset(go); }
    bool alreadySelecting() const { return selecting_; }

    bool sendNavigationEvents = true;
    int pixelDragThreshold = 10;

    // Pointers.
    // Whether the pointer (the mouse by default, or a touch's id) is over a UI object that
    // catches pointers.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // Every UI object under a screen point, topmost first (the canvases as they are now).
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    const PointerEventData* pointer(int pointerId) const;

    // Engine side: one frame of input.
    void Process(UIInput& input);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ProcessPointers(UIInput& input);
    void ProcessKeys(UIInput& input);
    PointerEventData& PointerFor(int id);
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
    void PointerDown(PointerEventData& p, GameObject* hit);
    void PointerUp(PointerEventData& p, GameObject* hit);
    void PointerMove(PointerEventData& p);
    GameObject* Hit(Vec2 point) const;

    Ref<GameObject> selected_;
    Ref<GameObject> firstSelected_;
    bool selecting_ = false;
    bool processingPointers_ = false;
    bool dropPointers_ = false;
    std::map<int, PointerEventData> pointers_;
    mutable std::vector<RaycastResult> hits_;
    static inline std::vector<EventSystem*> enabled_;
};

}  // namespace engine::ui

/*
 * Switches screens and popups by finding a controller among a layer's direct children and passing
 * its object's name to that layer's canvas. Show and ShowPopup here take a registered type name;
 * the header's templates take a type and share ShowScreen and the layer accessors. Both layers are
 * reached through accessors that throw when the reference is unset.
 */
#include "screens/ui_controller/UIController.h"

#include <stdexcept>

#include "engine/core/Fields.h"
#include "engine/input/Input.h"

namespace Game::UI {

WOODHEW_TYPE(UIController, "Game.UI.UIController") {
    type.Method("HideAll", &UIController::HideAll);
    type.Method("HidePopups", &UIController::HidePopups);
}

namespace {
// A layer that was never set is a fault of the scene: it is reported like any failing callback
// (logged by the engine's guard) instead of being touched.
QUI::UIMasterCanvas& Need(const engine::Ref<QUI::UIMasterCanvas>& layer, const char* field) {
    if (!layer) throw std::logic_error(std::string("UIController: ") + field + " is not set");
    return *layer;
}
}  // namespace

void UIController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_masterCanvas", _masterCanvas);
    v.Field("_popupsCanvas", _popupsCanvas);
    v.Field("_eventSystem", _eventSystem);
}

QUI::UIMasterCanvas& UIController::MasterCanvas() const { return Need(_masterCanvas, "_masterCanvas"); }
QUI::UIMasterCanvas& UIController::PopupsCanvas() const { return Need(_popupsCanvas, "_popupsCanvas"); }

// Called by the templated Show for each child it examines, with an index from 0; lookups by type
// name do not log their steps.
void UIController::LogIteration(int index) { engine::Log::Info("foreach iteration " + std::to_string(index)); }

void UIController::ShowScreen(engine::Component& controller, std::function<void()> startedShowing) {
    // The canvas is addressed by object name, so the controller must sit on the very object the
    // layer knows by that name.
    const std::string& name = controller.gameObject().name();
    const engine::TypeInfo* type = controller.Type();
    engine::Log::Info("Showing view controller " + name + " " + (type ? type->shortName : controller.TypeName()));
    MasterCanvas().Show(name, QUI::ShowCanvasMode::SingleSync, std::move(startedShowing));
}

ViewControllerBase* UIController::FindOnChild(const QUI::UIMasterCanvas& layer, std::string_view controllerTypeName) {
    // Only direct children are searched, but all controllers on each are compared. typeid of the
    // dereferenced pointer gives the concrete class, so a derived controller matches under its own
    // name, not its base's. With several matches, the first in child order wins.
    for (engine::Transform* child : layer.transform().children())
        for (ViewControllerBase* controller : child->gameObject().GetComponents<ViewControllerBase>())
            if (engine::TypeRegistry::DisplayName(typeid(*controller)) == controllerTypeName) return controller;
    return nullptr;
}

ViewControllerBase* UIController::Show(std::string_view controllerTypeName) {
    engine::Log::Info("Hiding All Canvases");
    // Popups are sent away before the lookup, so they go even when no screen is found and null is
    // returned.
    PopupsCanvas().HideAll();
    ViewControllerBase* found = FindOnChild(MasterCanvas(), controllerTypeName);
    if (!found) {
        engine::Log::Info("UI Controller - Can't find view controller of type " + std::string(controllerTypeName));
        return nullptr;
    }
    ShowScreen(*found, nullptr);
    return found;
}

ViewControllerBase* UIController::ShowPopup(std::string_view controllerTypeName) {
    QUI::UIMasterCanvas& popups = PopupsCanvas();
    ViewControllerBase* found = FindOnChild(popups, controllerTypeName);
    // No match leaves the layer untouched, and the caller gets null.
    if (found) popups.Show(found->gameObject().name());
    return found;
}

void UIController::HideAll() {
    // The screens layer is resolved first; if it is unset, the throw leaves the popups as they
    // were.
    MasterCanvas().HideAll();
    PopupsCanvas().HideAll();
}

void UIController::HidePopups() { PopupsCanvas().HideAll(); }

bool UIController::IsHoveringAnyUIObject(std::vector<engine::ui::RaycastResult>& result) const {
    // Emptied before the check below, so the caller never keeps hits from an earlier call, even
    // when this throws.
    result = {};
    if (!_eventSystem) throw std::logic_error("UIController: _eventSystem is not set");
    // The input library's mouse while it runs; else the UI's own record of the mouse.
    engine::Vec2 mouse;
    if (engine::input::Input::isReady()) mouse = engine::input::Input::mousePosition();
    else if (const auto* pointer = _eventSystem->pointer(engine::ui::kMousePointerId)) mouse = pointer->position;
    _eventSystem->RaycastAll(mouse, result);
    return !result.empty();
}

}  // namespace Game::UI

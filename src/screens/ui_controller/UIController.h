#pragma once
// The screen switcher: shows one full screen at a time and popups over it, each found by the type
// of its controller among the direct children of the screens layer (or of the popups layer). The
// layers' master canvases do the hiding and showing over the following frames.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "foundation/common_patterns/SingletonComponent.h"
#include "screens/qui/UIMasterCanvas.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace Game::UI {

class UIController : public QTools::Modules::CommonPatterns::SingletonComponent<UIController> {
public:
    // Sends the popups away, then has the screens layer show the screen whose object carries a T
    // (startedShowing gets the T once the screen is active). Null when no screen carries one.
    template <class T>
    T* Show(std::function<void(T*)> startedShowing = nullptr);
    // Shows the popup whose object carries a T; the screens stay as they are.
    template <class T>
    T* ShowPopup();
    // The same for a controller known by its registered type name only (the states name screens
    // that later builds bring); null, logged like Show, when no screen carries one.
    ViewControllerBase* Show(std::string_view controllerTypeName);
    ViewControllerBase* ShowPopup(std::string_view controllerTypeName);
    // The popup controller of type T, without showing anything.
    template <class T>
    T* GetPopup() const;
    // Hides the screens and the popups.
    void HideAll();
    void HidePopups();
    // Every UI object under the mouse goes into a new list in result; true when there is one.
    bool IsHoveringAnyUIObject(std::vector<engine::ui::RaycastResult>& result) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    QUI::UIMasterCanvas& MasterCanvas() const;
    QUI::UIMasterCanvas& PopupsCanvas() const;
    // The first direct child of the layer's object that carries a T itself.
    template <class T>
    static T* FindOnChild(const QUI::UIMasterCanvas& layer, bool logIterations);
    static ViewControllerBase* FindOnChild(const QUI::UIMasterCanvas& layer, std::string_view controllerTypeName);
    static void LogIteration(int index);
    void ShowScreen(engine::Component& controller, std::function<void()> startedShowing);

    engine::Ref<QUI::UIMasterCanvas> _masterCanvas;
    engine::Ref<QUI::UIMasterCanvas> _popupsCanvas;
    engine::Ref<engine::ui::EventSystem> _eventSystem;
};

template <class T>
T* UIController::FindOnChild(const QUI::UIMasterCanvas& layer, bool logIterations) {
    static_assert(std::is_base_of_v<ViewControllerBase, T>, "screens are found by their controller");
    const std::vector<engine::Transform*> children = layer.transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (logIterations) LogIteration(static_cast<int>(i));
        if (T* found = children[i]->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* UIController::Show(std::function<void(T*)> startedShowing) {
    engine::Log::Info("Hiding All Canvases");
    PopupsCanvas().HideAll();
    T* found = FindOnChild<T>(MasterCanvas(), true);
    if (!found) {
        engine::Log::Info("UI Controller - Can't find view controller of type " +
                          engine::TypeRegistry::DisplayName(typeid(T)));
        return nullptr;
    }
    std::function<void()> started;
    if (startedShowing)
        started = [startedShowing, controller = engine::Ref<T>(found)] {
            if (controller) startedShowing(controller.get());
        };
    ShowScreen(*found, std::move(started));
    return found;
}

template <class T>
T* UIController::ShowPopup() {
    QUI::UIMasterCanvas& popups = PopupsCanvas();
    T* found = FindOnChild<T>(popups, false);
    if (found) popups.Show(found->gameObject().name());
    return found;
}

template <class T>
T* UIController::GetPopup() const {
    return FindOnChild<T>(PopupsCanvas(), false);
}

}  // namespace Game::UI

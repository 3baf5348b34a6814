#pragma once
// The pause popup's buttons: resume, restart, quit and join/drop the second player. The pause
// state sets the actions after showing the popup; the popup only reports the choice.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "screens/ui_controller/ViewControllerBase.h"

class ControllersWatchdog;
namespace engine::ui {
class Text;
}

namespace Game::UI::ViewControllers {

class BasePauseViewController : public ViewControllerBase {
public:
    using Action = std::function<void()>;

    // The action fields are public: the pause state assigns them directly as well.
    Action _resumeRequestCallback;
    Action _restartRequestCallback;
    Action _quitRequestCallback;
    Action _toggleSecondPlayerCallback;

    void SetResumeRequestCallback(Action callback) { _resumeRequestCallback = std::move(callback); }
    void SetRestartRequestCallback(Action callback) { _restartRequestCallback = std::move(callback); }
    void SetQuitRequestCallback(Action callback) { _quitRequestCallback = std::move(callback); }
    void SetToggleSecondPlayerCallback(Action callback) { _toggleSecondPlayerCallback = std::move(callback); }

    // The join/drop button's label; empty (and not written) when the popup has none.
    std::string ToggleSecondPlayerButtonText() const;
    void SetToggleSecondPlayerButtonText(const std::string& text);

    // Button handlers, wired in content.
    void HandleResumeButton();
    void HandleRestartButton();
    void HandleQuitButton();
    void HandleToggleSecondPlayerButton();

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override { OnEnableLogic(); }

protected:
    // Clears the resume and quit actions; restart and join/drop stay set.
    virtual void OnEnableLogic();

private:
    engine::Ref<engine::ui::Text> _toggleSecondPlayerText;
    engine::Ref<::ControllersWatchdog> ControllersWatchdog;
};

// The four button handlers for designer-wired calls, registered on each concrete popup.
template <class T>
void DescribePauseButtons(engine::TypeBuilder<T>& type) {
    type.Method("HandleResumeButton", &T::HandleResumeButton);
    type.Method("HandleRestartButton", &T::HandleRestartButton);
    type.Method("HandleQuitButton", &T::HandleQuitButton);
    type.Method("HandleToggleSecondPlayerButton", &T::HandleToggleSecondPlayerButton);
}

// The pad and keyboard pause popup; the game shows the mobile one on every platform.
class PauseViewControllerDesktop : public BasePauseViewController {};

}  // namespace Game::UI::ViewControllers

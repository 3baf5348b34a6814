#pragma once
// The yes/no question before the progress is reset. Each answer runs the action once.

#include <functional>

#include "engine/core/Ref.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine::ui {
class Button;
}

namespace Game::UI::ViewControllers {

class ResetProgressPopupMobileViewController : public ViewControllerBase {
public:
    void Initialize(std::function<void(bool)> callback) { _callback = std::move(callback); }
    void Answer(bool yes);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

    std::function<void(bool)> _callback;

private:
    engine::Ref<engine::ui::Button> _yesButton;
    engine::Ref<engine::ui::Button> _noButton;
};

}  // namespace Game::UI::ViewControllers

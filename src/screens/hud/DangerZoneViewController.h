#pragma once
// The short "fight" alert shown when a fight begins; a new fight restarts it from the beginning.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/world_events/IWorldEvent.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}

namespace Game::UI::ViewControllers {

class DangerZoneViewController : public ViewControllerBase, public Gameplay::WorldEvents::IWorldEventListener {
public:
    static constexpr float kAlertSeconds = 3;

    void ProcessEvent(Gameplay::WorldEvents::IWorldEvent& worldEvent) override;
    engine::Routine ShowAlert(float duration);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> _root;
    std::vector<engine::Ref<engine::ui::Image>> _dangerBars;
    engine::Ref<engine::ui::Text> _fightText;
};

}  // namespace Game::UI::ViewControllers

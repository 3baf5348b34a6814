#pragma once
// A row of heart slots showing one health value: full hearts up to the value, empty slots after.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/scriptable_values/ScriptableValue.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Game::UI::Views {

class HealthPoints : public engine::Behaviour {
public:
    void SetHealthPoints(QTools::Modules::ScriptableValues::IntValue* healthPoints);
    void UpdateHearts(int value);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();

    engine::Ref<QTools::Modules::ScriptableValues::IntValue> _healthPointsValue;
    // The value subscribed to, so that the screen's and this component's enables never subscribe twice.
    engine::Ref<QTools::Modules::ScriptableValues::IntValue> _subscribedTo;
    std::vector<engine::Ref<engine::ui::Image>> _heartsImages;
    engine::Ref<engine::render::Sprite> _heartSprite;
    engine::Ref<engine::render::Sprite> _heartEmptySlotSprite;
};

}  // namespace Game::UI::Views

#pragma once
// One player's head and hearts on the heads-up display.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/model/GameModel.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Game::UI::Views {

class HealthPoints;

class PlayerHudView : public engine::Behaviour {
public:
    // The Woodhew head for Woodhew, the bear's for anything else, at the sprite's native size.
    void SetHead(Character character);
    // A null value (no character chosen) leaves the hearts bound as they were.
    void SetHealthPoints(QTools::Modules::ScriptableValues::IntValue* healthValue);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::ui::Image> _headImage;
    engine::Ref<HealthPoints> _healthPoints;
    engine::Ref<engine::render::Sprite> _woodhewHead;
    engine::Ref<engine::render::Sprite> _bearHead;
};

}  // namespace Game::UI::Views

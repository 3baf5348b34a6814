#pragma once
// The second player's join prompt. It hides its text every frame, so the prompt never shows.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::input {
class Player;
}
namespace engine::ui {
class Text;
}

namespace Game::UI::ViewControllers {

class PressStartToJoin : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::ui::Text> Text;
    float FlashSpeed = 1;
    float flash = 0;
    engine::input::Player* SecondPlayer = nullptr;
};

}  // namespace Game::UI::ViewControllers

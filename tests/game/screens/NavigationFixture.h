#pragma once
// A headless engine with the input library, tweens, the input-kind helper and a UI event system,
// and helpers that make the first player use a keyboard, the mouse, a finger or pads.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/input/ActiveInputHelper.h"
#include "screens/navigation/SelectWithController.h"

namespace navigationtest {

using engine::input::InputEdge;

class NavigationFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::input::InputSystem::Settings s;
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(s));
        engine::tween::Install(engine::Engine::Get());
        ActiveInputHelper::Reset();
        SelectWithController::ResetMostImportant();
        engine::GameObject::Create("Input").AddComponent<ActiveInputHelper>();
        events = &engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
        Step();
        input = engine::input::InputSystem::Current();
        ASSERT_NE(input, nullptr);
    }
    void TearDown() override {
        ActiveInputHelper::Reset();
        SelectWithController::ResetMostImportant();
        engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    void Feed(InputEdge e) { input->Feed(e); }
    void Key(SDL_Scancode code, bool down) { Feed({InputEdge::Kind::Key, 0, code, down}); }
    // One press of a key that no action uses: the kind becomes Keyboard, and readers have seen it.
    void UseKeyboard() {
        Key(SDL_SCANCODE_Q, true);
        Step(2);
        Key(SDL_SCANCODE_Q, false);
        Step();
    }
    void UseMouse() {
        Feed({InputEdge::Kind::MouseButton, 0, 0, true});
        Step(2);
        Feed({InputEdge::Kind::MouseButton, 0, 0, false});
        Step();
    }
    // Escape: "UICancel" in the menu maps.
    void PressBack() {
        Key(SDL_SCANCODE_ESCAPE, true);
        Step();
        Key(SDL_SCANCODE_ESCAPE, false);
        Step();
    }
    // A game pad appears; it goes to the first player without one.
    void PlugPad(int id) {
        InputEdge e{InputEdge::Kind::PadAdded, id};
        e.gameController = true;
        e.name = "Pad " + std::to_string(id);
        Feed(e);
        Step();
    }
    void UnplugPad(int id) {
        Feed({InputEdge::Kind::PadRemoved, id});
        Step();
    }

    static engine::ui::RectTransform& Rect(const std::string& name, engine::Transform* parent = nullptr,
                                           engine::Vec3 position = {}) {
        auto& rect = engine::ui::RequireRect(engine::GameObject::Create(name));
        rect.SetParent(parent, false);
        rect.SetPosition(position);
        return rect;
    }

    engine::input::InputSystem* input = nullptr;
    engine::ui::EventSystem* events = nullptr;
};

}  // namespace navigationtest

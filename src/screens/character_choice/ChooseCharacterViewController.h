#pragma once
// The desktop character choice: the first player toggles between the two heroes with Left/Right
// and takes one with Accept; then Accept again starts alone, or the second player's Accept joins
// (the other hero) and starts half a second later.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/di/Container.h"
#include "foundation/model/GameModel.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioClip;
}
namespace engine::ui {
class Canvas;
class Image;
class RectTransform;
class Text;
}
namespace Game {
class InputPlayersManager;
}

namespace Game::UI::ViewControllers {

class ChooseCharacterViewController : public ViewControllerBase, public engine::di::IInjectable {
public:
    enum class State { Choose = 0, StartOrJoin = 1, Starting = 2 };

    struct CharacterView {
        enum class TextState { Hidden = 0, Start = 1, Join = 2 };

        engine::Ref<engine::ui::RectTransform> RectTransform;
        engine::Ref<engine::ui::Image> BlueMask;
        engine::Ref<engine::ui::Text> PressAToText;
        engine::Ref<engine::ui::Canvas> Canvas;
        int SelectedSortingOrder = 0;
        int DefaultSortingOrder = 0;
        TextState _textState = TextState::Hidden;

        void SetSelected(bool selected, bool animate);
        void SetTextStatus(TextState state);
        // The join text blinks.
        void Tick();
        void Fields(engine::FieldVisitor& v);
    };

    void Initialize(std::function<void(Character)> callback, std::function<void()> backCallback);
    CharacterView* GetFirstPlayerCharacterView();
    CharacterView* GetSecondPlayerCharacterView();

    State CurrentState() const { return _state; }
    Character SelectedCharacter() const { return _selectedCharacter; }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Update() override;

private:
    void ResetChoice();
    void TickChoose();
    void TickStartOrJoin();
    engine::Routine StartAfterJoin();
    // The action runs once: a pending start that finds it gone does nothing.
    void RunChosen();
    static void PlaySfx(engine::audio::AudioClip* clip);

    CharacterView _woodhewCharacterView;
    CharacterView _bearCharacterView;
    engine::Ref<engine::ui::RectTransform> _arrowRectTransform;
    float _arrowPosY = 0;
    float _arrowWoodhewPositionX = 0;
    float _arrowBearPositionX = 0;
    engine::Ref<engine::audio::AudioClip> _moveSfx;
    engine::Ref<engine::audio::AudioClip> _selectSfx;
    Game::InputPlayersManager* _inputPlayersManager = nullptr;
    std::function<void(Character)> _callback;
    std::function<void()> _backCallback;
    Character _selectedCharacter = Character::Woodhew;
    State _state = State::Choose;
    bool _starting = false;
};

}  // namespace Game::UI::ViewControllers

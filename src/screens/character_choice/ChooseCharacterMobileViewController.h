/*
 * Declares a screen that reports its result through two callbacks and keeps its progress in
 * _state, _selectedCharacter and _done. Initialize has to come before use, and again before each
 * new showing, since it supplies the callbacks and lifts the lock left by the last choice. The
 * public choose and back methods then move between the panels.
 */
#pragma once
// The phone's choice before the world map: a mode panel (one or two players; two need a pad each)
// and then a character panel whose pictures flash until one is tapped.

#include <functional>

#include "engine/core/Ref.h"
#include "foundation/model/GameModel.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioClip;
}
namespace engine::render {
class MaterialAsset;
}
namespace engine::ui {
class Button;
class RectTransform;
}

namespace Game::UI::ViewControllers {

class SetCharacterButtonController;

class ChooseCharacterMobileViewController : public ViewControllerBase {
public:
    // The notice about missing pads has no state of its own; it is shown without leaving the
    // current one.
    enum class State { ChosenSinglePlayer = 0, ChosenMultiPlayer = 1, ChooseMode = 2 };

    void Initialize(std::function<void(Character)> chosenCallback, std::function<void()> backCallback);
    void ChooseSinglePlayer();
    void ChooseMultiPlayer();
    void HeroSelectBack();
    void ModeSelectBack();
    engine::render::MaterialAsset* GetFlashMaterial() const { return _charactersFlashMaterial.get(); }

    State CurrentState() const { return _state; }
    // Woodhew until a hero is tapped, so it does not tell whether a choice was made.
    Character SelectedCharacter() const { return _selectedCharacter; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    engine::Ref<engine::GameObject> ChooseMode;
    engine::Ref<engine::GameObject> MultiplayerRequirement;
    engine::Ref<engine::GameObject> MainElements;
    engine::Ref<SetCharacterButtonController> CharacterButtons;

private:
    void ShowModePanel();
    // twoPlayers picks the animation: both pictures stay, instead of one sliding in and the other
    // vanishing.
    void OnCharacterClick(Character character, bool twoPlayers);
    void RunChosenAfterWait(Character character);
    static void PlaySfx(engine::audio::AudioClip* clip);

    engine::Ref<engine::ui::Button> _woodhew;
    engine::Ref<engine::ui::Button> _bear;
    engine::Ref<engine::ui::RectTransform> _woodhewRoot;
    engine::Ref<engine::ui::RectTransform> _bearRoot;
    engine::Ref<engine::render::MaterialAsset> _charactersFlashMaterial;
    engine::Ref<engine::audio::AudioClip> _moveSfx;
    engine::Ref<engine::audio::AudioClip> _selectSfx;
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::ui::Button> _ModeBackButton;

    std::function<void(Character)> _chosenCallback;
    // Emptied when it is run, so it fires at most once per Initialize.
    std::function<void()> _backCallback;
    Character _selectedCharacter = Character::Woodhew;
    State _state = State::ChooseMode;
    bool _done = false;
};

}  // namespace Game::UI::ViewControllers

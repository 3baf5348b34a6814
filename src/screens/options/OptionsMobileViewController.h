#pragma once
// The phone options: music and sound toggles, how to play, credits, resetting the progress, back.
// Its sub-screens replace it by activation, not through the screen switcher.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/di/Container.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
}
namespace Core {
class HighScoresData;
}
namespace Core::Audio {
class AudioMixerController;
}
namespace Core::Persistent {
class SaveSystem;
}

namespace Game::UI::ViewControllers {

class HowToPlayViewController;
class ResetProgressPopupMobileViewController;

class OptionsMobileViewController : public ViewControllerBase, public engine::di::IInjectable {
public:
    void HandleMusicToggle();
    void HandleSfxToggle();
    void HandleCreditsButton();
    void HandleResetButton();
    void HandleHowToPlayButton();
    void HandleBackButton();
    void SetBackCallback(std::function<void()> callback) { _backCallback = std::move(callback); }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine UpdateTogglesAtEndOfFrame();
    void UpdateMusicToggle();
    void UpdateSfxToggle();
    // Yes empties the save file and forgets the best scores kept in memory, which the next save
    // would otherwise write back.
    void ResetProgress();

    engine::Ref<engine::ui::Button> _musicToggleButton;
    engine::Ref<engine::ui::Image> _musicToggleImage;
    engine::Ref<engine::render::Sprite> _musicToggleOn;
    engine::Ref<engine::render::Sprite> _musicToggleOff;
    engine::Ref<engine::ui::Button> _sfxToggleButton;
    engine::Ref<engine::ui::Image> _sfxToggleImage;
    engine::Ref<engine::render::Sprite> _sfxToggleOn;
    engine::Ref<engine::render::Sprite> _sfxToggleOff;
    engine::Ref<engine::ui::Button> _creditsButton;
    engine::Ref<engine::ui::Button> _resetButton;
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::ui::Button> _howToPlayButton;
    engine::Ref<ResetProgressPopupMobileViewController> _resetProgressPopup;
    engine::Ref<HowToPlayViewController> _howToPlayViewController;
    engine::Ref<Core::Audio::AudioMixerController> _audioMixerController;
    engine::Ref<Core::HighScoresData> _highScoresData;
    Core::Persistent::SaveSystem* _saveSystem = nullptr;
    std::function<void()> _backCallback;
};

}  // namespace Game::UI::ViewControllers

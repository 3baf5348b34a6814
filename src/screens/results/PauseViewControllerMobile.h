/*
 * Declares the pause popup with its three switches, each built from the same set of widgets: a
 * button, a picture with an on and an off sprite, and an icon for the off state. Music and sound
 * effects also have a status text. The handlers change a setting and call the matching update
 * method, which gathers the widgets into a ToggleView for Draw.
 */
#pragma once
// The pause popup shown on every platform: the base's four buttons plus toggles for music, sound
// effects and the touch joystick following the finger. Shown while the game clock is stopped.

#include "engine/core/Ref.h"
#include "screens/results/BasePauseViewController.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}
namespace Core::Audio {
class AudioMixerController;
}

namespace Game::UI::ViewControllers {

class PauseViewControllerMobile : public BasePauseViewController {
public:
    void HandleMusicToggle();
    void HandleSfxToggle();
    void HandleJoystickFollowToggle();
    // The update methods only read the setting and repaint, so they can be called at any time,
    // also after a change made elsewhere.
    void UpdateMusicButtonSprite();
    void UpdateSfxButtonSprite();
    void UpdateJoystickFollowButtonSprite();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

protected:
    // Reached through the base's OnEnable; an override must call the base version or old actions
    // survive into the next showing.
    void OnEnableLogic() override;

private:
    // Plain pointers borrowed from the Ref fields for the length of one Draw call; do not keep
    // one.
    struct ToggleView {
        engine::ui::Image* image;
        engine::render::Sprite* on;
        engine::render::Sprite* off;
        engine::ui::Image* offIcon;
        engine::ui::Text* statusText;
    };
    static void Draw(const ToggleView& view, bool isOn, bool showOffIcon);

    engine::Ref<engine::ui::Button> _musicToggleButton;
    engine::Ref<engine::ui::Image> _musicToggleImage;
    engine::Ref<engine::render::Sprite> _musicToggleOn;
    engine::Ref<engine::render::Sprite> _musicToggleOff;
    engine::Ref<engine::ui::Image> _musicOffIcon;
    engine::Ref<engine::ui::Text> _musicStatusText;

    engine::Ref<engine::ui::Button> _sfxToggleButton;
    engine::Ref<engine::ui::Image> _sfxToggleImage;
    engine::Ref<engine::render::Sprite> _sfxToggleOn;
    engine::Ref<engine::render::Sprite> _sfxToggleOff;
    engine::Ref<engine::ui::Image> _sfxOffIcon;
    engine::Ref<engine::ui::Text> _sfxStatusText;

    engine::Ref<engine::ui::Button> _JoystickFollowToggleButton;
    engine::Ref<engine::ui::Image> _JoystickFollowToggleImage;
    engine::Ref<engine::render::Sprite> _JoystickFollowToggleOn;
    engine::Ref<engine::render::Sprite> _JoystickFollowToggleOff;
    engine::Ref<engine::ui::Image> _JoystickFollowOffIcon;

    // Source of truth for both mute flags; when unset, the music and sound switches do nothing.
    engine::Ref<Core::Audio::AudioMixerController> _audioMixerController;
};

}  // namespace Game::UI::ViewControllers

/*
 * Adds three on/off switches to the pause popup and keeps their pictures in step with the settings
 * behind them. The state is not stored here: music and sound effects are read from the mixer
 * controller, joystick following from the save system. A press changes the setting first and then
 * redraws from its source, and every enabling redraws all three. All redraws end in Draw, which
 * takes the widgets of one switch as a bundle.
 */
#include "screens/results/PauseViewControllerMobile.h"

#include "engine/core/Fields.h"
#include "engine/messenger/Messenger.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/audio/AudioMixerController.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/save_system/SaveSystem.h"
#include "screens/input/TouchJoystickFollowChangedEvent.h"

namespace Game::UI::ViewControllers {

// The handlers of the three switches are registered here as well as attached in Awake; a button
// connected both ways would toggle twice per press and end where it began.
WOODHEW_TYPE(PauseViewControllerMobile, "Game.UI.ViewControllers.PauseViewControllerMobile") {
    DescribePauseButtons(type);
    type.Method("HandleMusicToggle", &PauseViewControllerMobile::HandleMusicToggle);
    type.Method("HandleSfxToggle", &PauseViewControllerMobile::HandleSfxToggle);
    type.Method("HandleJoystickFollowToggle", &PauseViewControllerMobile::HandleJoystickFollowToggle);
}

void PauseViewControllerMobile::Fields(engine::FieldVisitor& v) {
    BasePauseViewController::Fields(v);
    v.Field("_musicToggleButton", _musicToggleButton);
    v.Field("_musicToggleImage", _musicToggleImage);
    v.Field("_musicToggleOn", _musicToggleOn);
    v.Field("_musicToggleOff", _musicToggleOff);
    v.Field("_musicOffIcon", _musicOffIcon);
    v.Field("_musicStatusText", _musicStatusText);
    v.Field("_sfxToggleButton", _sfxToggleButton);
    v.Field("_sfxToggleImage", _sfxToggleImage);
    v.Field("_sfxToggleOn", _sfxToggleOn);
    v.Field("_sfxToggleOff", _sfxToggleOff);
    v.Field("_sfxOffIcon", _sfxOffIcon);
    v.Field("_sfxStatusText", _sfxStatusText);
    v.Field("_JoystickFollowToggleButton", _JoystickFollowToggleButton);
    v.Field("_JoystickFollowToggleImage", _JoystickFollowToggleImage);
    v.Field("_JoystickFollowToggleOn", _JoystickFollowToggleOn);
    v.Field("_JoystickFollowToggleOff", _JoystickFollowToggleOff);
    v.Field("_JoystickFollowOffIcon", _JoystickFollowOffIcon);
    v.Field("_audioMixerController", _audioMixerController);
}

void PauseViewControllerMobile::Awake() {
    // Each button is optional, and a missing one just leaves its switch without a click listener.
    // Passing this as the first argument ties the listener to the popup.
    if (auto* b = _musicToggleButton.get()) b->onClick.AddListener(this, [this] { HandleMusicToggle(); });
    if (auto* b = _sfxToggleButton.get()) b->onClick.AddListener(this, [this] { HandleSfxToggle(); });
    if (auto* b = _JoystickFollowToggleButton.get())
        b->onClick.AddListener(this, [this] { HandleJoystickFollowToggle(); });
}

void PauseViewControllerMobile::OnEnableLogic() {
    // The base part clears the actions of the last showing. The redraws follow because the
    // settings may have changed while the popup was hidden.
    BasePauseViewController::OnEnableLogic();
    UpdateMusicButtonSprite();
    UpdateSfxButtonSprite();
    UpdateJoystickFollowButtonSprite();
}

void PauseViewControllerMobile::Draw(const ToggleView& view, bool isOn, bool showOffIcon) {
    // Each widget may be null and is then skipped, so a switch can lack an icon or a label. The
    // icon has its own flag, though the callers here all pass the opposite of isOn.
    if (view.image) view.image->SetSprite(isOn ? view.on : view.off);
    if (view.offIcon) view.offIcon->SetEnabled(showOffIcon);
    // Get returns a pair, of which the first part is the text; the keys are "on" and "off".
    if (view.statusText) view.statusText->SetText(LocalizationSystem::Get(isOn ? "on" : "off").first);
}

void PauseViewControllerMobile::UpdateMusicButtonSprite() {
    const auto* mixer = _audioMixerController.get();
    // Without a mixer the state is unknown, so the widgets keep whatever look they had.
    if (!mixer) return;
    // The mixer stores muting, the reverse of what the switch shows: muted true gives isOn false,
    // the off sprite, the off icon and the "off" text.
    const bool muted = mixer->MuteMusic();
    Draw({_musicToggleImage.get(), _musicToggleOn.get(), _musicToggleOff.get(), _musicOffIcon.get(),
          _musicStatusText.get()},
         !muted, muted);
}

void PauseViewControllerMobile::UpdateSfxButtonSprite() {
    const auto* mixer = _audioMixerController.get();
    if (!mixer) return;
    const bool muted = mixer->MuteSfx();
    Draw({_sfxToggleImage.get(), _sfxToggleOn.get(), _sfxToggleOff.get(), _sfxOffIcon.get(), _sfxStatusText.get()},
         !muted, muted);
}

void PauseViewControllerMobile::UpdateJoystickFollowButtonSprite() {
    const bool follow = Core::Persistent::SaveSystem::TouchJoystickFollow::GetFollow();
    // This switch has no status label, hence the null that Draw skips.
    Draw({_JoystickFollowToggleImage.get(), _JoystickFollowToggleOn.get(), _JoystickFollowToggleOff.get(),
          _JoystickFollowOffIcon.get(), nullptr},
         follow, !follow);
}

void PauseViewControllerMobile::HandleMusicToggle() {
    // Reads the current flag and writes its opposite. With no mixer neither this nor the redraw
    // does anything.
    if (auto* mixer = _audioMixerController.get()) mixer->SetMuteMusic(!mixer->MuteMusic());
    UpdateMusicButtonSprite();
}

void PauseViewControllerMobile::HandleSfxToggle() {
    if (auto* mixer = _audioMixerController.get()) mixer->SetMuteSfx(!mixer->MuteSfx());
    UpdateSfxButtonSprite();
}

void PauseViewControllerMobile::HandleJoystickFollowToggle() {
    const bool follow = Core::Persistent::SaveSystem::TouchJoystickFollow::GetFollow();
    // The popup does not write the setting itself; it announces the new value. The redraw below
    // reads the saved value again, so it shows the change only once a subscriber has stored it,
    // which must happen before Publish returns.
    engine::Messenger::Default().Publish(TouchJoystickFollowChangedEvent(!follow));
    UpdateJoystickFollowButtonSprite();
}

}  // namespace Game::UI::ViewControllers

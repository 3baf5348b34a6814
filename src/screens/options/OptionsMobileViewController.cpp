/*
 * Runs the phone options screen: two mute toggles kept in the audio mixer, and buttons that open
 * other screens or leave this one. The how-to-play screen and the reset popup are opened the same
 * way: this object is deactivated, the other is activated and given a callback that swaps them
 * back. The toggle sprites are redrawn from the mixer after each press and at the end of the frame
 * in which the screen is enabled.
 */
#include "screens/options/OptionsMobileViewController.h"

#include <exception>

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/audio/AudioMixerController.h"
#include "foundation/save_system/HighScoresData.h"
#include "foundation/save_system/SaveSystem.h"
#include "screens/options/CreditsViewController.h"
#include "screens/options/HowToPlayViewController.h"
#include "screens/options/ResetProgressPopupMobileViewController.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(OptionsMobileViewController, "Game.UI.ViewControllers.OptionsMobileViewController") {
    type.Method("HandleMusicToggle", &OptionsMobileViewController::HandleMusicToggle);
    type.Method("HandleSfxToggle", &OptionsMobileViewController::HandleSfxToggle);
    type.Method("HandleCreditsButton", &OptionsMobileViewController::HandleCreditsButton);
    type.Method("HandleResetButton", &OptionsMobileViewController::HandleResetButton);
    type.Method("HandleHowToPlayButton", &OptionsMobileViewController::HandleHowToPlayButton);
    type.Method("HandleBackButton", &OptionsMobileViewController::HandleBackButton);
}

void OptionsMobileViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_musicToggleButton", _musicToggleButton);
    v.Field("_musicToggleImage", _musicToggleImage);
    v.Field("_musicToggleOn", _musicToggleOn);
    v.Field("_musicToggleOff", _musicToggleOff);
    v.Field("_sfxToggleButton", _sfxToggleButton);
    v.Field("_sfxToggleImage", _sfxToggleImage);
    v.Field("_sfxToggleOn", _sfxToggleOn);
    v.Field("_sfxToggleOff", _sfxToggleOff);
    v.Field("_creditsButton", _creditsButton);
    v.Field("_resetButton", _resetButton);
    v.Field("_backButton", _backButton);
    v.Field("_howToPlayButton", _howToPlayButton);
    v.Field("_resetProgressPopup", _resetProgressPopup);
    v.Field("_howToPlayViewController", _howToPlayViewController);
    v.Field("_audioMixerController", _audioMixerController);
    v.Field("_highScoresData", _highScoresData);
}

void OptionsMobileViewController::InjectDependencies(engine::di::Injector& in) {
    // References that are already set are kept. The save system is a plain pointer that is asked
    // for on each injection and is not deleted here.
    if (!_audioMixerController) {
        Core::Audio::AudioMixerController* mixer = nullptr;
        in.Optional(mixer);
        _audioMixerController.Reset(mixer);
    }
    if (!_highScoresData) {
        Core::HighScoresData* scores = nullptr;
        in.Optional(scores);
        _highScoresData.Reset(scores);
    }
    in.Optional(_saveSystem);
}

void OptionsMobileViewController::Awake() {
    // Pairs a button with a member handler and skips a button that is not set. The handler pointer
    // is copied into the listener, which outlives this call.
    const auto bind = [this](engine::Ref<engine::ui::Button>& button, void (OptionsMobileViewController::*handler)()) {
        if (auto* b = button.get()) b->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
    };
    bind(_musicToggleButton, &OptionsMobileViewController::HandleMusicToggle);
    bind(_sfxToggleButton, &OptionsMobileViewController::HandleSfxToggle);
    bind(_backButton, &OptionsMobileViewController::HandleBackButton);
    bind(_creditsButton, &OptionsMobileViewController::HandleCreditsButton);
    bind(_resetButton, &OptionsMobileViewController::HandleResetButton);
    bind(_howToPlayButton, &OptionsMobileViewController::HandleHowToPlayButton);
}

// Runs on each enabling, so the toggles are also redrawn on return from the popup or the
// how-to-play screen.
void OptionsMobileViewController::OnEnable() { StartRoutine(UpdateTogglesAtEndOfFrame()); }

engine::Routine OptionsMobileViewController::UpdateTogglesAtEndOfFrame() {
    // The mixer may load its settings later in this frame.
    co_await engine::EndOfFrame();
    UpdateMusicToggle();
    UpdateSfxToggle();
}

void OptionsMobileViewController::HandleMusicToggle() {
    // The mixer's own state is inverted, not the shown sprite, so a change made elsewhere cannot
    // leave the two out of step.
    if (auto* mixer = _audioMixerController.get()) mixer->SetMuteMusic(!mixer->MuteMusic());
    UpdateMusicToggle();
}

void OptionsMobileViewController::HandleSfxToggle() {
    if (auto* mixer = _audioMixerController.get()) mixer->SetMuteSfx(!mixer->MuteSfx());
    UpdateSfxToggle();
}

void OptionsMobileViewController::UpdateMusicToggle() {
    try {
        auto* mixer = _audioMixerController.get();
        // Thrown and caught within this method: a missing mixer ends as a logged error, the sprite
        // stays as it was, and the caller goes on to the sound toggle.
        if (!mixer) throw std::runtime_error("the audio mixer controller is not set");
        if (_musicToggleImage) _musicToggleImage->SetSprite(mixer->MuteMusic() ? _musicToggleOff.get() : _musicToggleOn.get());
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Format("Caught error: {0}", e.what()));
    }
}

// Skips a missing mixer silently; the music toggle already logs it when the screen is enabled.
void OptionsMobileViewController::UpdateSfxToggle() {
    auto* mixer = _audioMixerController.get();
    if (mixer && _sfxToggleImage) _sfxToggleImage->SetSprite(mixer->MuteSfx() ? _sfxToggleOff.get() : _sfxToggleOn.get());
}

// Passes no callbacks, as nothing on this screen was switched off that would need restoring.
void OptionsMobileViewController::HandleCreditsButton() { CreditsViewController::Instance()->Show(nullptr, nullptr); }

void OptionsMobileViewController::HandleResetButton() {
    auto* popup = _resetProgressPopup.get();
    if (!popup) return;
    gameObject().SetActive(false);
    popup->gameObject().SetActive(true);
    // Set on each opening, since the popup uses its callback up with the first answer. Both
    // references are tested when the answer comes, because either object may be gone by then.
    popup->_callback = [self = engine::Ref<OptionsMobileViewController>(this), popup = _resetProgressPopup](bool yes) {
        if (!self) return;
        // Yes resets before the screen is shown again; no goes straight back with nothing changed.
        if (yes) self->ResetProgress();
        self->gameObject().SetActive(true);
        if (popup) popup->gameObject().SetActive(false);
    };
}

void OptionsMobileViewController::ResetProgress() {
    engine::Log::Info("Resetting game progress");
    // Each part is optional and is reset on its own, so a missing save system does not keep the
    // scores from being emptied.
    if (_saveSystem) _saveSystem->ResetProgress();
    if (_highScoresData) _highScoresData->Set({});
}

void OptionsMobileViewController::HandleHowToPlayButton() {
    auto* howToPlay = _howToPlayViewController.get();
    if (!howToPlay) return;
    gameObject().SetActive(false);
    howToPlay->gameObject().SetActive(true);
    // Needed on each opening: it returns the pages to the first one and replaces the callback that
    // the last press of back used up.
    howToPlay->Initialize([self = engine::Ref<OptionsMobileViewController>(this), howToPlay = _howToPlayViewController] {
        if (self) self->gameObject().SetActive(true);
        if (howToPlay) howToPlay->gameObject().SetActive(false);
    });
}

void OptionsMobileViewController::HandleBackButton() {
    // Taken out and cleared before the call, so a second press does nothing. SetBackCallback has
    // to be called again before the button can leave the screen another time.
    auto back = std::move(_backCallback);
    _backCallback = nullptr;
    if (back) back();
}

}  // namespace Game::UI::ViewControllers

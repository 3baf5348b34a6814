/*
 * Shows and changes one of the mixer's two volumes, chosen by _volumeToSet. The mixer holds the
 * volume and the mute; this entry keeps no copy, and the setters write to the mixer and then
 * redraw the icon and gauge from it. Selection only swaps sprites, so it is independent of the
 * mute display.
 */
#include "screens/options/OptionsMenuItemVolume.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/audio/AudioMixerController.h"

namespace Game::UI {

// The pairs repeat the enumerators' values, so a new volume needs an entry here as well as a case
// in the getters and a branch in the setters below.
WOODHEW_ENUM(OptionsMenuItemVolume::Volumes, "Game.UI.OptionsMenuItemVolume+Volumes", {{"Music", 0}, {"Sfx", 1}});
WOODHEW_TYPE(OptionsMenuItemVolume, "Game.UI.OptionsMenuItemVolume") {}

void OptionsMenuItemVolume::Fields(engine::FieldVisitor& v) {
    OptionsMenuItem::Fields(v);
    v.Field("_iconImage", _iconImage);
    v.Field("_iconSelected", _iconSelected);
    v.Field("_iconIdle", _iconIdle);
    v.Field("_volumeFill", _volumeFill);
    v.Field("_volumeFillSelected", _volumeFillSelected);
    v.Field("_volumeFillIdle", _volumeFillIdle);
    v.Field("_volumeToSet", _volumeToSet);
    v.Field("_audioMixerController", _audioMixerController);
}

void OptionsMenuItemVolume::InjectDependencies(engine::di::Injector& in) {
    // A mixer that is already set is kept.
    if (_audioMixerController) return;
    Core::Audio::AudioMixerController* mixer = nullptr;
    in.Optional(mixer);
    _audioMixerController.Reset(mixer);
}

float OptionsMenuItemVolume::Volume() const {
    const auto* mixer = _audioMixerController.get();
    // Without a mixer the volume reads 1 and Mute reads false, so the entry shows a white icon and
    // a full gauge.
    if (!mixer) return 1;
    switch (_volumeToSet) {
        case Volumes::Music: return mixer->VolumeMusicLinear();
        case Volumes::Sfx: return mixer->VolumeSfxLinear();
    }
    return 1;
}

// Unmutes before it sets the value, so any volume step also ends a mute. Volume ignores the mute:
// if the mixer reports 0.5 while muted, a step up sets 0.6 rather than starting from the empty
// gauge.
void OptionsMenuItemVolume::SetVolume(float value) {
    if (auto* mixer = _audioMixerController.get()) {
        if (_volumeToSet == Volumes::Music) {
            mixer->SetMuteMusic(false);
            mixer->SetVolumeMusicLinear(value);
        } else if (_volumeToSet == Volumes::Sfx) {
            mixer->SetMuteSfx(false);
            mixer->SetVolumeSfxLinear(value);
        }
    }
    UpdateGauge();
}

bool OptionsMenuItemVolume::Mute() const {
    const auto* mixer = _audioMixerController.get();
    if (!mixer) return false;
    switch (_volumeToSet) {
        case Volumes::Music: return mixer->MuteMusic();
        case Volumes::Sfx: return mixer->MuteSfx();
    }
    return false;
}

void OptionsMenuItemVolume::SetMute(bool value) {
    if (auto* mixer = _audioMixerController.get()) {
        if (_volumeToSet == Volumes::Music) mixer->SetMuteMusic(value);
        else if (_volumeToSet == Volumes::Sfx) mixer->SetMuteSfx(value);
    }
    UpdateGauge();
}

void OptionsMenuItemVolume::UpdateGauge() {
    const bool muted = Mute();
    if (_iconImage) _iconImage->SetColor(muted ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1});
    // A mute only empties the gauge; the mixer's volume is not touched, so the fill returns to it
    // on unmuting.
    if (_volumeFill) _volumeFill->SetFillAmount(muted ? 0 : Volume());
}

void OptionsMenuItemVolume::Select() {
    OptionsMenuItem::Select();
    if (_iconImage) _iconImage->SetSprite(_iconSelected.get());
    if (_volumeFill) _volumeFill->SetSprite(_volumeFillSelected.get());
}

void OptionsMenuItemVolume::DeSelect() {
    OptionsMenuItem::DeSelect();
    if (_iconImage) _iconImage->SetSprite(_iconIdle.get());
    if (_volumeFill) _volumeFill->SetSprite(_volumeFillIdle.get());
}

void OptionsMenuItemVolume::Accept() {
    // Listeners run before the toggle, so one that reads Mute sees the old state.
    OnAccepted.Invoke();
    SetMute(!Mute());
}

}  // namespace Game::UI

/*
 * Keeps the audio mixer in step with the volume and mute settings. Each setter writes to the
 * shared settings record, then has all three channels pushed to the mixer and the settings saved.
 * If the record is not there at start, Update retries each frame until the volumes have been
 * applied once. Update also handles the debug overlay, which sets the stored values beside those
 * the mixer reports.
 */
#include "foundation/audio/AudioMixerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIOverlay.h"

namespace Core::Audio {

using Core::Persistent::ConfigSystem;

WOODHEW_TYPE(AudioMixerController, "Core.Audio.AudioMixerController") {}

float AudioMixerController::ToMixerDb(float linear, bool muted) {
    if (linear <= std::numeric_limits<float>::denorm_min() || muted) return kMutedDb;
    // The logarithm is the natural one: 1 gives 0, 0.5 about -13.86, and 0.001 or less about
    // -138.16. That floor equals kMutedDb, so fading down meets the muted level without a jump;
    // change the two together.
    return 20 * std::log(std::clamp(linear, 0.001f, 1.0f));
}

void AudioMixerController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_audioMixer", _audioMixer);
    v.Field("_drawDebug", _drawDebug);
}

void AudioMixerController::InjectDependencies(engine::di::Injector& in) {
    ConfigSystem* config = nullptr;
    // The settings are optional: when none are bound the reference stays null, and HasRecord and
    // Record check for that.
    in.Optional(config);
    _configSystem.Reset(config);
}

void AudioMixerController::Start() {
    // HasRecord asks quietly, whereas Record would log an error for settings that are merely not
    // loaded yet.
    if (HasRecord()) UpdateVolumes();
}

engine::audio::AudioMixer& AudioMixerController::Mixer() const {
    if (auto* mixer = _audioMixer.get()) return *mixer;
    return engine::audio::AudioMixer::Default();
}

ConfigSystem::ConfigData* AudioMixerController::Record() const {
    ConfigSystem* config = _configSystem.get();
    if (!config) {
        engine::Log::Error("Config System is null");
        return nullptr;
    }
    if (!config->Config()) {
        engine::Log::Error("Config System config is null");
        return nullptr;
    }
    // This is the live record, not a copy, so what the setters write through it is what gets
    // saved.
    return config->Config();
}

// Getters: without a record the defaults of a new one (and the error in the log).
float AudioMixerController::VolumeMasterLinear() const {
    auto* r = Record();
    return r ? r->VolumeMasterLinear : ConfigSystem::ConfigData{}.VolumeMasterLinear;
}
float AudioMixerController::VolumeMusicLinear() const {
    auto* r = Record();
    return r ? r->VolumeMusicLinear : ConfigSystem::ConfigData{}.VolumeMusicLinear;
}
float AudioMixerController::VolumeSfxLinear() const {
    auto* r = Record();
    return r ? r->VolumeSfxLinear : ConfigSystem::ConfigData{}.VolumeSfxLinear;
}
bool AudioMixerController::MuteMaster() const {
    auto* r = Record();
    return r && r->MuteMaster;
}
bool AudioMixerController::MuteMusic() const {
    auto* r = Record();
    return r && r->MuteMusic;
}
bool AudioMixerController::MuteSfx() const {
    auto* r = Record();
    return r && r->MuteSfx;
}

// Setters: without a record nothing is stored (the error is in the log).
void AudioMixerController::SetVolumeMasterLinear(float value) {
    if (auto* r = Record()) {
        r->VolumeMasterLinear = std::clamp(value, 0.0f, 1.0f);
        Changed();
    }
}
void AudioMixerController::SetVolumeMusicLinear(float value) {
    if (auto* r = Record()) {
        r->VolumeMusicLinear = std::clamp(value, 0.0f, 1.0f);
        Changed();
    }
}
void AudioMixerController::SetVolumeSfxLinear(float value) {
    if (auto* r = Record()) {
        r->VolumeSfxLinear = std::clamp(value, 0.0f, 1.0f);
        Changed();
    }
}
void AudioMixerController::SetMuteMaster(bool value) {
    if (auto* r = Record()) {
        r->MuteMaster = value;
        Changed();
    }
}
void AudioMixerController::SetMuteMusic(bool value) {
    if (auto* r = Record()) {
        r->MuteMusic = value;
        Changed();
    }
}
void AudioMixerController::SetMuteSfx(bool value) {
    if (auto* r = Record()) {
        r->MuteSfx = value;
        Changed();
    }
}

void AudioMixerController::Changed() {
    UpdateVolumes();
    // Used without a null check because the setters call this only after Record() has found the
    // settings. Any new caller must do the same.
    _configSystem->Save();
}

void AudioMixerController::UpdateVolumes() {
    const auto* r = Record();
    if (!r) return;
    // Set only once a record was found; until then Update keeps trying.
    volumesApplied_ = true;
    ApplyChannel("volume_master", r->VolumeMasterLinear, r->MuteMaster);
    ApplyChannel("volume_music", r->VolumeMusicLinear, r->MuteMusic);
    ApplyChannel("volume_sfx", r->VolumeSfxLinear, r->MuteSfx);
}

void AudioMixerController::ApplyChannel(std::string_view parameter, float linear, bool muted) const {
    Mixer().SetFloat(parameter, ToMixerDb(linear, muted));
}

// Debug overlay.

void AudioMixerController::Update() {
    if (!volumesApplied_ && HasRecord()) UpdateVolumes();
    using engine::input::Input;
    bool toggle = Input::GetKeyDown(SDL_SCANCODE_SEMICOLON);
    // Exactly five touches, at least one of them new in this frame, so resting five fingers does
    // not flip the overlay every frame. Several landing together still toggle it once.
    if (Input::touchCount() == 5)
        for (const auto& touch : Input::touches())
            if (touch.phase == engine::input::TouchPhase::Began) toggle = true;
    if (toggle) _drawDebug = !_drawDebug;
    if (_drawDebug) DrawOverlay();
}

void AudioMixerController::DrawOverlay() const {
    engine::ui::UIOverlay::Box({0, 0, 800, 400}, engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
    const auto* r = Record();
    if (!r) return;
    struct Channel {
        const char* name;
        const char* parameter;
        float linear;
        bool muted;
    };
    const Channel channels[] = {{"Master:", "volume_master", r->VolumeMasterLinear, r->MuteMaster},
                                {"Music:", "volume_music", r->VolumeMusicLinear, r->MuteMusic},
                                {"Sfx:", "volume_sfx", r->VolumeSfxLinear, r->MuteSfx}};
    constexpr float kLine = 40;
    // The rows land at y 380, 340 and 260, the last one after the double step.
    float y = 400 - 20;
    for (int i = 0; i < 3; ++i) {
        const Channel& c = channels[i];
        // Read back from the mixer, not worked out from the record, so a difference between the
        // two shows up. The 0 is what appears if GetFloat writes nothing.
        float db = 0;
        Mixer().GetFloat(c.parameter, db);
        std::string line = std::string(c.name) + " " +
                           engine::Format("Linear: {0:F2}, Muted: {1}, mixer volume(dB): {2:F2}", c.linear, c.muted, db);
        engine::ui::UIOverlay::Label({20, y}, std::move(line), engine::Color::White(), 28);
        y -= i == 1 ? 2 * kLine : kLine;  // an empty line after the first two channels
    }
}

}  // namespace Core::Audio

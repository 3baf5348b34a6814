#pragma once
// The mixer's three volumes follow the player's settings: each volume or mute change is stored in
// the settings record, applied to the mixer ("volume_master", "volume_music", "volume_sfx" in dB)
// and written to the settings file. No copy is kept: every read goes to the settings record.
// Semicolon, or a five-finger touch, toggles an overlay with the values.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "foundation/persistent/ConfigSystem.h"

namespace engine::audio {
class AudioMixer;
}

namespace Core::Audio {

class AudioMixerController : public engine::Behaviour, public engine::di::IInjectable {
public:
    // The parameter written for a muted or silent channel (20 ln 0.001, the quietest level).
    static constexpr float kMutedDb = -138.1551f;
    static float ToMixerDb(float linear, bool muted);

    // Volumes 0..1 (set: clamped, stored, applied, saved) and mutes (set: stored, applied, saved).
    float VolumeMasterLinear() const;
    void SetVolumeMasterLinear(float value);
    float VolumeMusicLinear() const;
    void SetVolumeMusicLinear(float value);
    float VolumeSfxLinear() const;
    void SetVolumeSfxLinear(float value);
    bool MuteMaster() const;
    void SetMuteMaster(bool value);
    bool MuteMusic() const;
    void SetMuteMusic(bool value);
    bool MuteSfx() const;
    void SetMuteSfx(bool value);

    // Writes all three parameters from the settings record. Also at start, or on the first frame
    // the settings are loaded when the controller starts before them.
    void UpdateVolumes();
    // The mixer in use: the designer's, else the standard one.
    engine::audio::AudioMixer& Mixer() const;
    bool DrawDebug() const { return _drawDebug; }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Start() override;
    void Update() override;

private:
    // The record, or null with "Config System is null" / "Config System config is null" logged.
    Core::Persistent::ConfigSystem::ConfigData* Record() const;
    bool HasRecord() const { return _configSystem && _configSystem->Config(); }
    void Changed();
    void ApplyChannel(std::string_view parameter, float linear, bool muted) const;
    void DrawOverlay() const;

    engine::Ref<engine::audio::AudioMixer> _audioMixer;
    engine::Ref<Core::Persistent::ConfigSystem> _configSystem;
    bool _drawDebug = false;
    bool volumesApplied_ = false;
};

}  // namespace Core::Audio

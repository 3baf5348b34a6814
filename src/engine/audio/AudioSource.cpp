/*
 * Turns the component's settings into voices of AudioEngine: one for the clip and a list of ids
 * with scales for the one-shots. The source holds ids only, and the engine ends voices by itself,
 * so an id may be stale and is checked with Exists or pruned before it counts as playing; id 0
 * stands for no voice. The setters for volume, pitch, loop and group store the value and push it
 * to the sounding voices through ApplyParams. The start time matters only while no clip voice
 * exists; after that the engine holds the position.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::audio {

WOODHEW_TYPE(AudioSource, "Engine.Audio.AudioSource") {
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
    type.Method("Pause", &AudioSource::Pause);
    type.Method("UnPause", &AudioSource::UnPause);
}

// The voices live in the engine and would outlast the source if they were not stopped here.
AudioSource::~AudioSource() {
    auto& engine = AudioEngine::Get();
    engine.Stop(voice_);
    for (auto& [id, scale] : oneShots_) engine.Stop(id);
}

// Playback.

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ('" + gameObject().name() + "')");
        return;
    }
    auto& engine = AudioEngine::Get();
    engine.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    // One pause flag covers the clip and the one-shots, so clearing it must also wake the shots
    // that were paused with it.
    for (auto& [id, scale] : oneShots_) engine.SetPaused(id, false);
    AudioClip* c = clip_.get();
    // Checked after the old voice is stopped: Play without a clip still ends what the source was
    // playing.
    if (!c) return;
    // Seconds become frames: a start time of 1.5 gives frame 72000.
    voice_ = engine.Play(c->pcm(), static_cast<double>(startTime_) * kSampleRate, Params());
    // The start time serves one Play; the next one begins at 0 unless SetTime is called again.
    startTime_ = 0;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ('" + gameObject().name() + "')");
        return;
    }
    PruneOneShots();
    VoiceParams p = Params(volumeScale);
    // A looping shot would never end, so it would never be pruned and isPlaying would stay true.
    p.loop = false;
    if (VoiceId id = AudioEngine::Get().Play(clip->pcm(), 0, p)) {
        // A shot started during a pause waits with the others until UnPause or Play.
        if (paused_) AudioEngine::Get().SetPaused(id, true);
        oneShots_.emplace_back(id, volumeScale);
    }
}

void AudioSource::Pause() {
    paused_ = true;
    auto& engine = AudioEngine::Get();
    engine.SetPaused(voice_, true);
    for (auto& [id, scale] : oneShots_) engine.SetPaused(id, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    auto& engine = AudioEngine::Get();
    engine.SetPaused(voice_, false);
    for (auto& [id, scale] : oneShots_) engine.SetPaused(id, false);
}

void AudioSource::Stop() {
    auto& engine = AudioEngine::Get();
    engine.Stop(voice_);
    for (auto& [id, scale] : oneShots_) engine.Stop(id);
    oneShots_.clear();
    voice_ = 0;
    startTime_ = 0;
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (AudioEngine::Get().Exists(voice_)) return true;
    PruneOneShots();
    return !oneShots_.empty();
}

float AudioSource::time() const {
    auto& engine = AudioEngine::Get();
    // Once a clip has run out its voice is gone, and the start time is returned: 0, unless SetTime
    // was called since.
    if (engine.Exists(voice_)) return static_cast<float>(engine.Position(voice_) / kSampleRate);
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    if (!std::isfinite(seconds)) return;
    // Without a clip the length is 0 and any time becomes 0, so set the clip first; SetClip also
    // resets the start time when the clip changes.
    float length = clip_ ? clip_->length() : 0.0f;
    seconds = std::clamp(seconds, 0.0f, length);
    auto& engine = AudioEngine::Get();
    if (engine.Exists(voice_)) engine.Seek(voice_, static_cast<double>(seconds) * kSampleRate);
    else startTime_ = seconds;
}

// Settings.

void AudioSource::SetClip(AudioClip* clip) {
    if (clip_.get() == clip) return;
    // Only the clip's voice stops; one-shots sound on.
    AudioEngine::Get().Stop(voice_);
    voice_ = 0;
    startTime_ = 0;
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyParams();
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    ApplyParams();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    ApplyParams();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    output_ = group;
    ApplyParams();
}

float AudioSource::EffectiveGain() const {
    float g = volume_;
    if (auto* group = output_.get()) g *= group->EffectiveGain();
    else g *= AudioMixer::Default().master().EffectiveGain();
    return g;
}

VoiceParams AudioSource::Params(float scale) const {
    VoiceParams p;
    // A negative or non-finite scale gives silence. There is no upper limit: volume 0.5 with scale
    // 3 gives 1.5.
    p.volume = volume_ * (std::isfinite(scale) ? std::max(scale, 0.0f) : 0.0f);
    p.pitch = pitch_;
    p.loop = loop_;
    p.group = output_;
    return p;
}

void AudioSource::ApplyParams() {
    auto& engine = AudioEngine::Get();
    engine.SetParams(voice_, Params());
    PruneOneShots();
    for (auto& [id, scale] : oneShots_) {
        // Each shot keeps its own scale: when the volume drops to 0.5, a shot with scale 0.4 goes
        // to 0.2.
        VoiceParams p = Params(scale);
        p.loop = false;
        engine.SetParams(id, p);
    }
}

void AudioSource::PruneOneShots() const {
    auto& engine = AudioEngine::Get();
    // Const because isPlaying calls it; the list is mutable for this.
    std::erase_if(oneShots_, [&](const auto& shot) { return !engine.Exists(shot.first); });
}

// Lifecycle.

void AudioSource::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("clip", clip_);
    v.Field("outputAudioMixerGroup", output_);
    v.Field("volume", volume_);
    v.Field("pitch", pitch_);
    v.Field("loop", loop_);
    v.Field("playOnAwake", playOnAwake_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine::audio

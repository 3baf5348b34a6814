#pragma once
// A source plays one clip at a time (Play) and any number of one-shots over it (PlayOneShot), with
// its volume and pitch, through a mixer group. Time and is-playing follow the engine clock in real
// time (see AudioEngine.h), so they behave the same with a sound device and without one.
//
// is-playing is true while the clip or any one-shot sounds, and false while paused. Disabling the
// source stops it; enabling it again plays the clip when play-on-awake is set.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::audio {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    // Playback.
    void Play();
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip; set while stopped, it is where the next Play starts.
    float time() const;
    void SetTime(float seconds);

    // Settings (each applies at once to what is sounding).
    AudioClip* clip() const { return clip_.get(); }
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    AudioMixerGroup* outputAudioMixerGroup() const { return output_.get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);
    // The gain the clip is mixed with: volume times its group's chain (for tests and overlays).
    float EffectiveGain() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceParams Params(float scale = 1.0f) const;
    void ApplyParams();
    void PruneOneShots() const;

    Ref<AudioClip> clip_;
    Ref<AudioMixerGroup> output_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    VoiceId voice_ = 0;
    float startTime_ = 0;
    bool paused_ = false;
    mutable std::vector<std::pair<VoiceId, float>> oneShots_;  // voice and its volume scale
};

}  // namespace engine::audio

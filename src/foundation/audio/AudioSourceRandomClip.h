#pragma once
// Wraps a source that plays a random clip of a list each time (all the hero's sounds).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::audio {
class AudioClip;
class AudioSource;
}  // namespace engine::audio

namespace Core::Audio {

class AudioSourceRandomClip : public engine::Behaviour {
public:
    // A random clip of the list becomes the source's clip (an empty list keeps the source's own).
    void Play();
    void Stop();
    bool IsPlaying() const;
    bool Loop() const;
    void SetLoop(bool loop);
    engine::audio::AudioSource* AudioSource() const { return _audioSource.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::audio::AudioSource> _audioSource;
    std::vector<engine::Ref<engine::audio::AudioClip>> _audioClips;
};

}  // namespace Core::Audio

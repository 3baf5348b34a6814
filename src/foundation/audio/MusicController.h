#pragma once
// The one music source: plays a track chosen by id (one of the entries with that id, at random)
// and fades it out and in around the pause screen on real time.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::audio {
class AudioClip;
class AudioSource;
}  // namespace engine::audio

namespace Core::Audio {

struct MusicInfo {
    std::string MusicId;
    engine::Ref<engine::audio::AudioClip> Clip;
    void Fields(engine::FieldVisitor& v);
};

class MusicController : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.2f;

    // In the designer's order (the level editor steps through them).
    const std::vector<MusicInfo>& Musics() const { return _musics; }
    engine::audio::AudioSource* Source() const { return _audioSource.get(); }

    // An unknown or empty id changes nothing; a known one restarts from the beginning at full volume.
    void PlayMusic(const std::string& id);
    // Fades out, then pauses; only while playing.
    void PauseMusic();
    // Unpauses at once while fading back in.
    void ResumeMusic();
    void Stop();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::audio::AudioSource> _audioSource;
    std::vector<MusicInfo> _musics;
};

}  // namespace Core::Audio

/*
 * Drives a single audio source: an id is matched against the track list and one match is started,
 * while pausing and resuming ramp the source's volume. The tween running on that source is the
 * state these calls share. Starting, pausing and resuming cancel it before they touch the volume,
 * so an older fade cannot override a newer request.
 */
#include "foundation/audio/MusicController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Fields.h"
#include "foundation/utils/ListExtensions.h"

namespace Core::Audio {

WOODHEW_TYPE(MusicController, "Core.Audio.MusicController") {}

void MusicInfo::Fields(engine::FieldVisitor& v) {
    v.Field("MusicId", MusicId);
    v.Field("Clip", Clip);
}

void MusicController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_audioSource", _audioSource);
    v.Field("_musics", _musics);
}

void MusicController::PlayMusic(const std::string& id) {
    if (id.empty()) return;
    std::vector<const MusicInfo*> matching;
    for (const MusicInfo& music : _musics)
        if (music.MusicId == id) matching.push_back(&music);
    const MusicInfo* chosen = QTools::Modules::Utils::ListExtensions::RandomItem(matching);
    engine::audio::AudioSource* source = _audioSource.get();
    if (!chosen || !source) return;
    // A pause fade still running would otherwise silence and pause the new track when it ends.
    engine::tween::Kill(source);
    source->SetVolume(1);
    source->SetClip(chosen->Clip.get());
    source->Stop();
    source->Play();
}

void MusicController::PauseMusic() {
    engine::audio::AudioSource* source = _audioSource.get();
    if (!source || !source->isPlaying()) return;
    engine::tween::Kill(source);
    // The fade outlives this call, so its callback holds a Ref rather than the raw pointer and
    // does nothing if the source is gone by then.
    engine::Ref<engine::audio::AudioSource> target(source);
    engine::audio::TweenVolume(*source, 0, kFadeSeconds).SetRealTime().OnComplete([target] {
        if (auto* s = target.get()) s->Pause();
    });
}

void MusicController::ResumeMusic() {
    engine::audio::AudioSource* source = _audioSource.get();
    if (!source) return;
    // Resuming in mid-fade must drop the fade-out first, or its callback would pause the source
    // again.
    engine::tween::Kill(source);
    engine::audio::TweenVolume(*source, 1, kFadeSeconds).SetRealTime();
    source->UnPause();
}

void MusicController::Stop() {
    if (auto* source = _audioSource.get()) source->Stop();
}

}  // namespace Core::Audio

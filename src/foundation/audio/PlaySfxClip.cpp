/*
 * Forwards one clip to the shared effects pool, on creation or on request, without owning a
 * source.
 */
#include "foundation/audio/PlaySfxClip.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "foundation/audio/SfxAudioSourcesPool.h"

namespace Core::Audio {

WOODHEW_TYPE(PlaySfxClip, "Core.Audio.PlaySfxClip") { type.Method("Play", &PlaySfxClip::Play); }

void PlaySfxClip::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_playOnAwake", _playOnAwake);
    v.Field("_clip", _clip);
}

void PlaySfxClip::Awake() {
    if (_playOnAwake) Play();
}

// Instance() finds or makes the pool, so none has to be placed beforehand.
void PlaySfxClip::Play() { SfxAudioSourcesPool::Instance()->Play(_clip.get()); }

}  // namespace Core::Audio

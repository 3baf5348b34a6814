/*
 * Hands its clip to the shared pool and removes its object within the same Awake call.
 */
#include "foundation/audio/PlaySfxOnAwakeAndDestroy.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/Objects.h"
#include "foundation/audio/SfxAudioSourcesPool.h"

namespace Core::Audio {

WOODHEW_TYPE(PlaySfxOnAwakeAndDestroy, "Core.Audio.PlaySfxOnAwakeAndDestroy") {}

void PlaySfxOnAwakeAndDestroy::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_clip", _clip);
}

void PlaySfxOnAwakeAndDestroy::Awake() {
    // This may run before the pool's own Start; the pool then builds its sources on this request.
    SfxAudioSourcesPool::Instance()->Play(_clip.get());
    engine::Destroy(&gameObject());
}

}  // namespace Core::Audio

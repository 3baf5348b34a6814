/*
 * Searches afresh on each call and keeps no pointer, so a listener that was enabled or disabled
 * counts from the next call.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"

namespace engine::audio {

WOODHEW_TYPE(AudioListener, "Engine.Audio.AudioListener") {}

AudioListener* AudioListener::Main() {
    for (auto* l : FindObjectsOfType<AudioListener>())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine::audio

/*
 * Drives an audio source from the shared proximity poll. Enabling leaves the source started but
 * paused, and each finished poll in Update then resumes or pauses it.
 */
#include "foundation/utils/misc/PlayAudioSourceInTriggerWithTag.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(PlayAudioSourceInTriggerWithTag, "QTools.Modules.Misc.PlayAudioSourceInTriggerWithTag") {}

void PlayAudioSourceInTriggerWithTag::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_tag", _tag);
    v.Field("_audioSource", _audioSource);
    v.Field("_testRadius", _testRadius);
    v.Field("_nextTestTime", _nextTestTime);
}

void PlayAudioSourceInTriggerWithTag::OnEnable() {
    if (auto* source = _audioSource.get()) {
        // UnPause resumes a source that was paused but does not start one that never played, so
        // the source is started here first.
        source->Play();
        source->Pause();
    }
}

void PlayAudioSourceInTriggerWithTag::Update() {
    int near = ProximityPoll::Tick(_nextTestTime, transform().position().xy(), _testRadius, _tag, results_);
    auto* source = _audioSource.get();
    // A negative answer means no test was made this frame, so the sound stays as it was. The
    // countdown has already run by then, even without a source.
    if (near < 0 || !source) return;
    if (near) source->UnPause();
    else source->Pause();
}

}  // namespace QTools::Modules::Misc

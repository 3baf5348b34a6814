/*
 * Builds tweens from a getter and a setter that use the public methods, so clamping and gain
 * updates happen at each step. The lambdas hold raw pointers, so the source or mixer must exist
 * whenever they run.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine::audio {

tween::Tween TweenVolume(AudioSource& source, float end, float duration) {
    AudioSource* s = &source;
    return tween::To([s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, end, duration).SetTarget(s);
}

tween::Tween TweenMixerFloat(AudioMixer& mixer, std::string parameter, float endDb, float duration) {
    AudioMixer* m = &mixer;
    auto get = [m, parameter] {
        float db = 0;
        m->GetFloat(parameter, db);
        return db;
    };
    auto set = [m, parameter](float db) { m->SetFloat(parameter, db); };
    return tween::To(get, set, endDb, duration).SetTarget(m);
}

}  // namespace engine::audio

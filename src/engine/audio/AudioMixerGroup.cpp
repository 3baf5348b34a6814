#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine::audio {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent)
    : mixer_(&mixer), parent_(parent) {
    SetName(std::move(name));
}

void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isfinite(db)) volumeDb_ = db;
}

float AudioMixerGroup::Gain() const { return AudioMixer::DbToGain(volumeDb_); }

float AudioMixerGroup::EffectiveGain() const {
    float g = 1;
    // Groups form a tree made by the mixer; a parent chain is never longer than the group count.
    for (const AudioMixerGroup* p = this; p; p = p->parent_) g *= p->Gain();
    return g;
}

}  // namespace engine::audio

#pragma once
// One group of a mixer ("Master", "Music", "Sfx"): a volume in dB that multiplies the gain of every
// source routed to it and of every group below it.

#include <string>

#include "engine/core/Object.h"

namespace engine::audio {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    AudioMixerGroup(std::string name, AudioMixer& mixer, AudioMixerGroup* parent);

    AudioMixer& audioMixer() const { return *mixer_; }
    AudioMixerGroup* parent() const { return parent_; }

    // Volume in dB; at or below kSilentDb the group is silent.
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);
    // This group's own linear gain, and the product down from the master.
    float Gain() const;
    float EffectiveGain() const;

private:
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    float volumeDb_ = 0;
};

}  // namespace engine::audio

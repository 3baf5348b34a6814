#pragma once
// Tweens of a source's volume and of a mixer parameter (in dB); the source or mixer is the target.

#include <string>

#include "engine/tween/Tween.h"

namespace engine::audio {

class AudioSource;
class AudioMixer;

tween::Tween TweenVolume(AudioSource& source, float end, float duration);
tween::Tween TweenMixerFloat(AudioMixer& mixer, std::string parameter, float endDb, float duration);

}  // namespace engine::audio

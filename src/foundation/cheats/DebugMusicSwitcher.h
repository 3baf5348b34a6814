#pragma once
// A developer aid: "[" and "]" play the designer's clips one after another on its own source,
// backwards and forwards, bypassing the music controller.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class DebugMusicSwitcher : public engine::Behaviour {
public:
    // Each press plays the clip _current points at, then steps it (wrapping at both ends).
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    int Current() const { return _current; }

private:
    std::vector<engine::Ref<engine::audio::AudioClip>> _audioClips;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    int _current = 0;

    void PlayAndStep(int step);
};

#pragma once
// Lets a looping source sound only while a collider with the tag is near (polled five times a
// second): started and paused at once when enabled, unpaused and paused by the poll.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/utils/misc/ProximityPoll.h"

namespace engine::audio {
class AudioSource;
}

namespace QTools::Modules::Misc {

class PlayAudioSourceInTriggerWithTag : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    std::string _tag;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    float _testRadius = 1;
    float _nextTestTime = 0;
    static inline ProximityPoll::Buffer results_{};
};

}  // namespace QTools::Modules::Misc

#pragma once
// An engine with the audio system installed (headless, so on the null backend) and helpers to
// make clips without files.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineFixture.h"

namespace audiotest {

class AudioFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Engine::Get().AddSystem(std::make_unique<engine::audio::AudioSystem>());
    }

    // A mono clip of `seconds` holding one constant value (easy to check in the mix).
    static engine::audio::AudioClip* Constant(float seconds, float value = 0.5f, int rate = engine::audio::kSampleRate) {
        std::vector<float> s(static_cast<size_t>(std::lround(seconds * rate)), value);
        return engine::audio::AudioClip::Create("constant", s, 1, rate);
    }
};

}  // namespace audiotest

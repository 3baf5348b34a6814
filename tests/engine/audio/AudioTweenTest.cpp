/*
 * Runs tweens of a source's volume and of an exposed mixer parameter on the stepped engine clock.
 * It checks that both land on their end values and that a volume tween stops without completing
 * once its source is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Objects.h"

namespace {

using enginetest::EngineFixture;
class AudioTweens : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
    }
};

TEST_F(AudioTweens, VolumeAndMixerParameterReachTheirEndsAndDieWithTheSource) {
    auto& go = engine::GameObject::Create("Music");
    auto& source = go.AddComponent<engine::audio::AudioSource>();
    source.SetVolume(1);
    engine::audio::TweenVolume(source, 0.25f, 0.1f).SetEase(engine::tween::Ease::Linear);
    auto mixer = engine::audio::AudioMixer::CreateStandard("Test");
    engine::audio::TweenMixerFloat(*mixer, "volume_music", -20, 0.1f).SetEase(engine::tween::Ease::Linear);
    // Six frames of 0.02 s cover the 0.1 s tweens with one to spare.
    Step(6);
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    float db = 0;
    ASSERT_TRUE(mixer->GetFloat("volume_music", db));
    EXPECT_FLOAT_EQ(db, -20);

    bool completed = false;
    engine::audio::TweenVolume(source, 1, 1).OnComplete([&] { completed = true; });
    engine::Destroy(&go);
    // 60 frames outlast the one-second tween, so a callback that never ran means the tween was
    // dropped, not just unfinished.
    Step(60);
    EXPECT_FALSE(completed);
    mixer.reset();
}

}  // namespace

/*
 * Checks the mixer from the decibel scale up to the samples that come out. Parameters are set by
 * name on the default mixer, and their effect is read either as a source's effective gain or by
 * rendering a short block straight from the audio engine. The rest covers clipping of a loud mix
 * and the backend used without a sound device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

using namespace engine::audio;

namespace {

class MixerTest : public audiotest::AudioFixture {
protected:
    // The group may be null: such a source belongs to no named group but still follows the master
    // volume.
    AudioSource& Source(const char* name, AudioMixerGroup* group) {
        auto& s = engine::GameObject::Create(name, scene_).AddComponent<AudioSource>();
        s.SetOutputAudioMixerGroup(group);
        return s;
    }
};

TEST(AudioMixerGain, DecibelsToLinearGain) {
    struct Case {
        float db, gain;
    } cases[] = {
        {0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-40.0f, 0.01f}, {6.0206f, 2.0f},
        {-79.9f, 1.0116e-4f},  // just above silence still sounds
        {-80.0f, 0.0f},        // the floor of the scale is silence
        {-138.1551f, 0.0f},    // what the settings write for muted
    };
    // The tolerance is a thousandth of the gain plus a tiny constant, so cases that expect 0 have
    // a margin too. It stays near 2e-7 for -79.9 dB, tight enough to tell that faint sound from
    // silence.
    for (auto c : cases) EXPECT_NEAR(AudioMixer::DbToGain(c.db), c.gain, c.gain * 1e-3f + 1e-7f) << c.db << " dB";
}

TEST_F(MixerTest, StandardMixerExposesTheThreeVolumes) {
    auto& mixer = AudioMixer::Default();
    for (const char* name : {"volume_master", "volume_music", "volume_sfx"}) {
        // Starts at a value no parameter has, so a call that reports success without writing the
        // result is caught.
        float db = 99;
        EXPECT_TRUE(mixer.GetFloat(name, db)) << name;
        EXPECT_EQ(db, 0.0f) << name;
    }
    float db = 0;
    EXPECT_FALSE(mixer.GetFloat("volume_voice", db));
    EXPECT_FALSE(mixer.SetFloat("volume_voice", -3));
    // The value reads back as written, even below the floor (the options overlay shows it).
    EXPECT_TRUE(mixer.SetFloat("volume_music", -138.1551f));
    ASSERT_TRUE(mixer.GetFloat("volume_music", db));
    EXPECT_FLOAT_EQ(db, -138.1551f);
    // NaN is refused and the value set before it stays in force.
    EXPECT_FALSE(mixer.SetFloat("volume_music", NAN));
    ASSERT_TRUE(mixer.GetFloat("volume_music", db));
    EXPECT_FLOAT_EQ(db, -138.1551f);
    // Clearing returns the parameter to its initial 0 dB.
    EXPECT_TRUE(mixer.ClearFloat("volume_music"));
    ASSERT_TRUE(mixer.GetFloat("volume_music", db));
    EXPECT_EQ(db, 0.0f);
}

// Each parameter scales every source of its group, and the master scales them all, at once.
TEST_F(MixerTest, ParametersApplyToEverySourceOfTheGroup) {
    auto& mixer = AudioMixer::Default();
    AudioMixerGroup* music = mixer.FindGroup("Music");
    AudioMixerGroup* sfx = mixer.FindGroup("Sfx");
    ASSERT_TRUE(music && sfx);
    AudioSource& m1 = Source("m1", music);
    AudioSource& m2 = Source("m2", music);
    AudioSource& s1 = Source("s1", sfx);
    AudioSource& loose = Source("none", nullptr);
    m2.SetVolume(0.5f);

    // The steps build on each other, so their order matters: each sets one parameter and the
    // earlier ones stay. At the third, m2 has its own volume 0.5 times music 0.5 times master 0.5,
    // which is 0.125, and s1 has 0.1 times 0.5. In the last, music is still muted although the
    // master is back at full.
    struct Step {
        const char* parameter;
        float db;
        float m1, m2, s1, loose;
    } steps[] = {
        {"volume_music", -6.0206f, 0.5f, 0.25f, 1.0f, 1.0f},
        {"volume_sfx", -20.0f, 0.5f, 0.25f, 0.1f, 1.0f},
        {"volume_master", -6.0206f, 0.25f, 0.125f, 0.05f, 0.5f},
        {"volume_music", -138.1551f, 0.0f, 0.0f, 0.05f, 0.5f},
        {"volume_master", 0.0f, 0.0f, 0.0f, 0.1f, 1.0f},
    };
    for (auto& st : steps) {
        ASSERT_TRUE(mixer.SetFloat(st.parameter, st.db));
        EXPECT_NEAR(m1.EffectiveGain(), st.m1, 1e-4f) << st.parameter << " " << st.db;
        EXPECT_NEAR(m2.EffectiveGain(), st.m2, 1e-4f) << st.parameter << " " << st.db;
        EXPECT_NEAR(s1.EffectiveGain(), st.s1, 1e-4f) << st.parameter << " " << st.db;
        EXPECT_NEAR(loose.EffectiveGain(), st.loose, 1e-4f) << st.parameter << " " << st.db;
    }
}

// What the device hears: two playing voices, one per group, mixed with their groups' gains, and a
// parameter change reaching voices that are already sounding.
TEST_F(MixerTest, MixOfPlayingVoicesFollowsTheParameters) {
    auto& mixer = AudioMixer::Default();
    AudioClip* clip = Constant(1.0f, 0.25f);
    AudioSource& music = Source("music", mixer.FindGroup("Music"));
    AudioSource& sfx = Source("sfx", mixer.FindGroup("Sfx"));
    music.SetClip(clip);
    sfx.SetClip(clip);
    music.Play();
    sfx.Play();

    // Renders 64 frames and reads one sample, scaled to the range of -1 to 1. One is enough
    // because the clip holds a constant value. Each call also moves the voices on by 64 frames,
    // far less in total than the one-second clip.
    auto level = [] {
        std::vector<Sample> out(64 * kChannels);
        AudioEngine::Get().Render(out.data(), 64);
        return out[10] / 32767.0f;
    };
    // Two voices of 0.25 add up to 0.5. Muting the effects leaves 0.25, halving the master 0.125,
    // and pausing the music nothing.
    EXPECT_NEAR(level(), 0.5f, 2e-3f);
    mixer.SetFloat("volume_sfx", -138.1551f);
    EXPECT_NEAR(level(), 0.25f, 2e-3f);
    mixer.SetFloat("volume_master", -6.0206f);
    EXPECT_NEAR(level(), 0.125f, 2e-3f);
    music.Pause();
    EXPECT_NEAR(level(), 0.0f, 1e-4f);
}

TEST_F(MixerTest, LoudMixIsClippedNotWrapped) {
    AudioClip* clip = Constant(0.5f, 0.9f);
    for (const char* name : {"a", "b", "c"}) {
        AudioSource& s = Source(name, nullptr);
        s.SetClip(clip);
        s.Play();
    }
    std::vector<Sample> out(16 * kChannels);
    AudioEngine::Get().Render(out.data(), 16);
    // Three voices of 0.9 sum to 2.7, well over full scale; each sample must stop at the highest
    // 16-bit value, not come out negative.
    for (Sample s : out) EXPECT_EQ(s, 32767);
}

TEST_F(MixerTest, HeadlessRunsOnTheNullBackend) {
    EXPECT_EQ(AudioDevice::BackendName(), "null");
    // The null backend still counts as open.
    EXPECT_TRUE(AudioDevice::IsOpen());
}

}  // namespace

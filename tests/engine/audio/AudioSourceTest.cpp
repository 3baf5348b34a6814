/*
 * Drives audio sources frame by frame and checks whether they play, where they stand and how many
 * voices the audio engine holds. Tests mostly take a source with a constant clip of a chosen
 * length, start it and step the engine, so the expected position follows from the number of
 * frames. The last checks cover what else starts or stops a source: its enabled state, its
 * object's life and a change of clip.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"

using namespace engine::audio;

namespace {

class AudioSourceTest : public audiotest::AudioFixture {
protected:
    // Each call makes a new object in the fixture's scene, and the source is left stopped until
    // the test plays it.
    AudioSource& MakeSource(float clipSeconds) {
        auto& s = engine::GameObject::Create("source", scene_).AddComponent<AudioSource>();
        s.SetClip(Constant(clipSeconds));
        return s;
    }
};

// Frames last 0.02 s: time follows the clock, frame by frame, with no device behind it.
TEST_F(AudioSourceTest, TimeAndIsPlayingFollowTheClock) {
    AudioSource& s = MakeSource(1.0f);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    Step(10);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);

    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    Step(10);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    // 39 frames add 0.78 s to the 0.2 s already played, which leaves the source one frame short of
    // the clip's end.
    Step(39);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.98f, 1e-4f);
    Step(1);  // reaches the end: stopped, back at the start
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, TimeIgnoresTimeScale) {
    AudioSource& s = MakeSource(1.0f);
    // With scaled time standing still, five frames must still move the sound by 0.1 s. The scale
    // is global state, so it goes back to 1 afterwards.
    engine::Time::SetTimeScale(0);
    s.Play();
    Step(5);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4f);
}

TEST_F(AudioSourceTest, LoopWrapsAndPitchScalesTime) {
    struct Case {
        float pitch;
        bool loop;
        int frames;
        bool playing;
        float time;
    } cases[] = {
        {1.0f, true, 30, true, 0.1f},    // 0.6 s into a 0.5 s loop
        {2.0f, false, 10, true, 0.4f},   // twice as fast
        {2.0f, false, 13, false, 0.0f},  // and over sooner
        {0.5f, false, 40, true, 0.4f},
        {0.0f, false, 40, true, 0.0f},   // pitch 0 holds still
    };
    // The position is frames times 0.02 s times pitch. Thirteen frames at pitch 2 make 0.52 s,
    // past the 0.5 s clip, so the source has stopped and reads 0; forty frames at pitch 0.5 make
    // 0.4 s.
    for (auto c : cases) {
        AudioSource& s = MakeSource(0.5f);
        s.SetPitch(c.pitch);
        s.SetLoop(c.loop);
        s.Play();
        Step(c.frames);
        EXPECT_EQ(s.isPlaying(), c.playing) << "pitch " << c.pitch << " loop " << c.loop << " frames " << c.frames;
        EXPECT_NEAR(s.time(), c.time, 1e-3f) << "pitch " << c.pitch << " loop " << c.loop << " frames " << c.frames;
        // The source stays in the scene after its case, so it is stopped to keep it from playing
        // on during the next ones.
        s.Stop();
    }
}

TEST_F(AudioSourceTest, StopAndSetTime) {
    AudioSource& s = MakeSource(1.0f);
    s.SetTime(0.5f);  // while stopped: where the next Play starts
    EXPECT_FLOAT_EQ(s.time(), 0.5f);
    s.Play();
    Step(5);
    EXPECT_NEAR(s.time(), 0.6f, 1e-4f);
    s.SetTime(0.9f);
    Step(4);
    EXPECT_NEAR(s.time(), 0.98f, 1e-4f);
    s.SetTime(7.0f);  // past the end: clamped to the length, over at the next frame
    Step(1);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    Step(2);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    // Play restarts from the beginning, even while playing.
    s.Play();
    Step(10);
    // The first Play has reached 0.2 s; the second must read 0 at once, before another frame runs.
    s.Play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipAndCountAsPlaying) {
    AudioSource& s = MakeSource(1.0f);
    // The shot lasts exactly the five frames stepped below, after which both voices must be gone.
    // Two shots from one source hold a voice each.
    AudioClip* shot = Constant(0.1f);
    s.PlayOneShot(shot);
    s.PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);  // the clip itself is not playing
    EXPECT_EQ(AudioEngine::Get().VoiceCount(), 2u);
    Step(5);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioEngine::Get().VoiceCount(), 0u);

    s.Play();
    s.PlayOneShot(shot);
    s.Stop();  // stops the one-shots too
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioEngine::Get().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesFallSilent) {
    engine::LogCapture log;
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // Play on a disabled source starts nothing and logs a warning instead of failing, which is why
    // the log is captured from the start.
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not play a disabled audio source"));

    s.SetEnabled(true);
    s.Play();
    s.PlayOneShot(s.clip());
    engine::Destroy(&s.gameObject());
    Step(1);
    // The clip and a one-shot were both sounding; the count is read after a frame has passed, not
    // straight after Destroy.
    EXPECT_EQ(AudioEngine::Get().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    auto& go = engine::GameObject::Create("music", scene_);
    // The object is inactive while its source is set up, so the clip and the loop flag are in
    // place when it is first enabled. No Play call follows: playing on awake is on unless switched
    // off.
    go.SetActive(false);
    auto& s = go.AddComponent<AudioSource>();
    s.SetClip(Constant(1.0f));
    s.SetLoop(true);
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.SetPlayOnAwake(false);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& s = MakeSource(1.0f);
    s.Play();
    Step(3);
    s.SetClip(Constant(2.0f));
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    s.Play();
    // 60 frames are 1.2 s, longer than the old 1 s clip, so the source can only still be playing
    // if the new one took its place.
    Step(60);
    EXPECT_NEAR(s.time(), 1.2f, 1e-4f);
}

}  // namespace

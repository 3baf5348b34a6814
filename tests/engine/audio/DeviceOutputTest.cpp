#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

using namespace engine::audio;

namespace {

// SDL's "disk" driver is a real output that writes what it is given to a file: the whole path
// from a source through the mixer and the device thread, checked on the samples written.
class DeviceOutputTest : public audiotest::AudioFixture {
public:
    engine::Scene* scene() { return scene_; }

protected:
    void TearDown() override {
        AudioDevice::Close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioFixture::TearDown();
    }
};

// Plays 0.3 s of a constant 0.25 at half gain (music group at -6 dB) for 0.6 s of real time;
// counts the samples written at that level and those louder. False when SDL lacks the driver.
bool Record(DeviceOutputTest& t, const std::string& raw, bool suspended, size_t& atLevel, size_t& loud,
            size_t& total) {
    AudioDevice::Close();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    AudioDevice::SetPreferNull(false);
    if (!AudioDevice::EnsureOpen() || AudioDevice::BackendName() != "device") return false;
    auto* system = engine::Engine::Get().FindSystem<AudioSystem>();
    SDL_Event e{};
    e.type = suspended ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    system->OnEvent(e);

    auto& mixer = AudioMixer::Default();
    mixer.SetFloat("volume_music", -6.0206f);
    auto& source = engine::GameObject::Create("music", t.scene()).AddComponent<AudioSource>();
    source.SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
    std::vector<float> level(static_cast<size_t>(0.3 * kSampleRate), 0.25f);
    source.SetClip(AudioClip::Create("level", level, 1, kSampleRate));
    source.Play();
    SDL_Delay(600);
    AudioDevice::Close();

    std::ifstream f(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), {});
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.data());
    atLevel = loud = 0;
    total = bytes.size() / 2;
    for (size_t i = 0; i < bytes.size() / 2; ++i) {
        if (std::abs(samples[i] - 4096) <= 4) ++atLevel;
        if (std::abs(samples[i]) > 4100) ++loud;
    }
    return true;
}

TEST_F(DeviceOutputTest, SourcesAreHeardThroughTheirGroup) {
    size_t atLevel = 0, loud = 0, total = 0;
    if (!Record(*this, (dataDir_ / "out.raw").string(), false, atLevel, loud, total)) GTEST_SKIP() << "no disk audio driver";
    // 0.3 s of stereo at 48 kHz is 28800 samples; the device may start a little late.
    EXPECT_GT(atLevel, 20000u);
    EXPECT_LE(atLevel, 28800u + 2048u);
    EXPECT_EQ(loud, 0u);
}

TEST_F(DeviceOutputTest, BackgroundSilencesTheOutput) {
    size_t atLevel = 0, loud = 0, total = 0;
    if (!Record(*this, (dataDir_ / "out.raw").string(), true, atLevel, loud, total)) GTEST_SKIP() << "no disk audio driver";
    EXPECT_GT(total, 20000u);  // the device ran, silent
    EXPECT_EQ(atLevel, 0u);
    EXPECT_EQ(loud, 0u);
}

}  // namespace

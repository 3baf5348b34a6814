/*
 * Checks how sound files become clips: WAV bytes built in memory, files written to the data
 * folder, an OGG fixture and the generated content sounds. Each goes through FromMemory or Load
 * and is judged by its length, and the first also by its sample rate. Broken or missing files must
 * give null and an error text that names the file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AudioFixture.h"
#include "engine/core/Log.h"

using namespace engine::audio;

namespace {

// A PCM WAV file of 16-bit samples.
std::string Wav(int rate, int channels, const std::vector<int16_t>& samples) {
    // Both helpers copy the integer's bytes as the machine holds them, and RIFF numbers are
    // little-endian, so the header comes out right on a little-endian host.
    auto u32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); };
    std::string w = "RIFF";
    // The samples already count every channel: 24000 stereo frames are 48000 samples, so 96000
    // bytes.
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36 before the samples.
    u32(w, 36 + data);
    w += "WAVEfmt ";
    // The fmt chunk body is 16 bytes long, and format 1 stands for plain PCM.
    u32(w, 16);
    u16(w, 1);
    u16(w, static_cast<uint16_t>(channels));
    u32(w, static_cast<uint32_t>(rate));
    u32(w, static_cast<uint32_t>(rate * channels * 2));
    u16(w, static_cast<uint16_t>(channels * 2));
    u16(w, 16);
    w += "data";
    u32(w, data);
    w.append(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
    return w;
}

class AudioClipTest : public audiotest::AudioFixture {};

TEST_F(AudioClipTest, WavLengthAtAnyRate) {
    struct Case {
        int rate, channels, frames;
        float length;
    } cases[] = {{48000, 2, 24000, 0.5f}, {22050, 1, 22050, 1.0f}, {44100, 2, 11025, 0.25f}};
    for (auto c : cases) {
        std::vector<int16_t> s(static_cast<size_t>(c.frames * c.channels), 1000);
        AudioClip* clip = AudioClip::FromMemory("tone", Wav(c.rate, c.channels, s));
        ASSERT_NE(clip, nullptr) << c.rate;
        EXPECT_NEAR(clip->length(), c.length, 2e-3f) << c.rate;
        // The clip reports the engine's rate even when the file was recorded at 22050, while its
        // length in seconds stays the same.
        EXPECT_EQ(clip->frequency(), kSampleRate);
    }
}

TEST_F(AudioClipTest, LoadFromFileIsCachedByPath) {
    std::string path = (dataDir_ / "beep.wav").string();
    {
        // The inner block closes the stream, so the bytes are on disk before Load reads them.
        std::ofstream f(path, std::ios::binary);
        f << Wav(48000, 1, std::vector<int16_t>(4800, 3000));
    }
    AudioClip* a = AudioClip::Load(path);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "beep");
    EXPECT_NEAR(a->length(), 0.1f, 1e-4f);
    EXPECT_EQ(AudioClip::Load(path), a);
}

TEST_F(AudioClipTest, OggFromContentTools) {
    std::string path = std::string(WOODHEW_FIXTURES_DIR) + "/audio/tone.ogg";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no OGG fixture";
    AudioClip* clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 0.5f, 0.02f);  // the codec pads and trims a few milliseconds
}

// The cut file keeps 30 bytes: the 12-byte RIFF head, the 8-byte fmt header and 10 of its 16
// bytes, so it ends before any samples. The fake OGG has the right first four letters and then
// junk.
TEST_F(AudioClipTest, BrokenSoundsFailNamingTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.wav", ""},
        {"text.wav", "this is not a sound at all"},
        {"cut.wav", Wav(48000, 2, std::vector<int16_t>(100, 5)).substr(0, 30)},
        {"fake.ogg", std::string("OggS") + std::string(60, '\x7f')},
    };
    for (auto& c : cases) {
        std::string path = (dataDir_ / c.name).string();
        {
            std::ofstream f(path, std::ios::binary);
            f << c.bytes;
        }
        // A new capture and error string for each file, so a message about an earlier one can't
        // satisfy the checks.
        engine::LogCapture log;
        std::string error;
        EXPECT_EQ(AudioClip::Load(path, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.name));
    }
    std::string error;
    EXPECT_EQ(AudioClip::Load((dataDir_ / "missing.ogg").string(), &error), nullptr);
    EXPECT_NE(error.find("missing.ogg"), std::string::npos) << error;
}

}  // namespace

namespace {

class ContentSoundTest : public audiotest::AudioFixture {};

TEST_F(ContentSoundTest, GeneratedSoundsLoad) {
    struct Case {
        const char* path;
        float length;
    } cases[] = {
        {"Audio/Sfx/jump.wav", 0.25f}, {"Audio/Sfx/hit.wav", 0.3f},         {"Audio/Sfx/chop.wav", 0.2f},
        {"Audio/Sfx/collect.wav", 0.3f}, {"Audio/Sfx/click.wav", 0.06f},   {"Audio/Music/m_menu_1.ogg", 8.0f},
    };
    for (auto c : cases) {
        std::string error;
        AudioClip* clip = AudioClip::Load(std::string(WOODHEW_CONTENT_DIR) + "/" + c.path, &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_NEAR(clip->length(), c.length, 0.02f) << c.path;
    }
}

}  // namespace

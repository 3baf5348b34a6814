/*
 * Encodes small test clips and plays them through VideoPlayer, checking its state, events,
 * picture, sound and errors as engine time moves. Time moves when a test calls Step, 0.02 s a
 * step, so positions can be worked out by counting steps. A player that is not prepared yet spends
 * the first step after Play on preparing and stands at 0 s, and the clock runs from the next step.
 * Listeners add to counters in the fixture, which the tests compare with what the clip should have
 * raised. The later fixtures play the game's own clips and look up a relative URL in the content
 * folder.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/video/MediaEncoder.h"
#include "engine/video/VideoPlayer.h"

using engine::video::MediaEncoder;
using engine::video::VideoPlayer;

namespace {

// At 25 pictures a second one picture lasts 0.04 s, which is two steps. The expected picture
// numbers and grey levels below follow from these values.
constexpr int kW = 64, kH = 48, kFps = 25;

// One second at 25 pictures a second; picture k is grey level 8k, the sound a quiet tone.
std::string MakeClip(const std::string& path, bool withSound) {
    // Returns an empty string on success and the encoder's message otherwise. The pictures go in
    // first, then the sound, and Finish closes the clip.
    MediaEncoder enc;
    MediaEncoder::Settings s;
    s.width = kW;
    s.height = kH;
    s.framesPerSecond = kFps;
    s.audioRate = withSound ? 44100 : 0;
    std::string error;
    if (!enc.Open(path, s, error)) return error;
    std::vector<uint8_t> rgba(kW * kH * 4);
    for (int k = 0; k < kFps; ++k) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            // Equal red, green and blue let a test recognise the picture from one channel. The
            // last picture has 8 * 24 = 192, so the value never wraps in a byte.
            rgba[i] = rgba[i + 1] = rgba[i + 2] = static_cast<uint8_t>(8 * k);
            rgba[i + 3] = 255;
        }
        if (!enc.AddFrame(rgba.data(), error)) return error;
    }
    if (withSound) {
        std::vector<float> tone(44100 * 2);
        // The samples are interleaved stereo, so i / 2 is the frame and both channels get the same
        // value. The sign changes every 50 frames, a square wave of 44100 / 100 = 441 Hz.
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 2 % 100 < 50) ? 0.1f : -0.1f;
        if (!enc.AddAudio(tone.data(), 44100, error)) return error;
    }
    return enc.Finish(error) ? "" : error;
}

// The clips are static and encoded once for the suite, while googletest builds a new fixture
// object for each test, so the counters start at zero.
class VideoPlayerTest : public enginetest::EngineFixture {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("woodhew-video-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        clipError_ = MakeClip((dir_ / "clip.mp4").string(), true);
        // The second clip is tried only if the first succeeded, so the first error is the one
        // kept.
        if (clipError_.empty()) clipError_ = MakeClip((dir_ / "silent.mkv").string(), false);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dir_, ec);
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // An encoding failure is reported here, in each test, and the fatal assertion keeps the
        // test body from running without its clips.
        ASSERT_EQ(clipError_, "");
        engine::Engine::Get().AddSystem(std::make_unique<engine::audio::AudioSystem>());
    }

    VideoPlayer& MakePlayer(const std::string& file) {
        auto& p = engine::GameObject::Create("video", scene_).AddComponent<VideoPlayer>();
        // Playback must wait for the test's own Prepare or Play call, otherwise the step counts
        // would not hold.
        p.SetPlayOnAwake(false);
        // A plain name is looked up in the suite's folder, a path starting with '/' is used as it
        // is, and an empty name stays an empty URL.
        p.SetUrl(file.empty() ? "" : (file[0] == '/' ? file : (dir_ / file).string()));
        p.prepareCompleted += {this, [this](VideoPlayer&) { ++prepared_; }};
        p.loopPointReached += {this, [this](VideoPlayer&) { ++ended_; }};
        p.errorReceived += {this, [this](VideoPlayer&, const std::string& m) { errors_.push_back(m); }};
        return p;
    }
    static std::string Bytes(const std::string& file) {
        std::ifstream f(dir_ / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static void Write(const std::string& file, const std::string& bytes) {
        std::ofstream f(dir_ / file, std::ios::binary);
        f << bytes;
    }
    // Reads the red byte of the centre pixel, at (24 * 64 + 32) * 4 = 6272. Encoding is lossy, so
    // callers compare it with a tolerance. The player must already hold a picture.
    static int Grey(const VideoPlayer& p) { return p.frame().rgba[(kH / 2 * kW + kW / 2) * 4]; }

    static inline std::filesystem::path dir_;
    static inline std::string clipError_;
    int prepared_ = 0, ended_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(VideoPlayerTest, PreparePlayAndFinish) {
    VideoPlayer& p = MakePlayer("clip.mp4");
    p.Prepare();
    EXPECT_EQ(prepared_, 0);  // raised on a later frame, so a listener added now still hears it
    Step(1);
    EXPECT_EQ(prepared_, 1);
    EXPECT_TRUE(p.isPrepared());
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.width(), kW);
    EXPECT_EQ(p.height(), kH);
    EXPECT_NEAR(p.length(), 1.0, 0.05);
    EXPECT_EQ(p.frame().index, 0);
    EXPECT_NEAR(Grey(p), 0, 4);

    p.Play();
    Step(25);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.5, 1e-4);
    // The picture of 0.5 s is picture 12 or 13 (grey 96..104).
    EXPECT_NEAR(Grey(p), 100, 8);
    EXPECT_GE(p.frame().index, 12);

    // 25 + 30 steps make 1.1 s, just past the end of the one-second clip.
    Step(30);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.IsFinished());
    EXPECT_FALSE(p.HasError());
    EXPECT_EQ(ended_, 1);
    EXPECT_NEAR(p.time(), p.length(), 1e-6);
    EXPECT_EQ(p.frame().index, kFps - 1);  // every picture was shown, the last one stays
    EXPECT_NEAR(Grey(p), 8 * 24, 12);
    EXPECT_EQ(prepared_, 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, PlayPreparesFirstAndPauseHoldsTime) {
    VideoPlayer& p = MakePlayer("silent.mkv");
    p.Play();
    Step(1);
    EXPECT_EQ(prepared_, 1);
    EXPECT_TRUE(p.isPlaying());
    Step(10);
    EXPECT_NEAR(p.time(), 0.2, 1e-4);
    p.Pause();
    Step(10);
    EXPECT_NEAR(p.time(), 0.2, 1e-4);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isPaused());
    p.Play();
    Step(5);
    EXPECT_NEAR(p.time(), 0.3, 1e-4);
    p.Stop();
    EXPECT_FALSE(p.isPrepared());
    // Stop drops the preparation and rewinds, unlike Pause, and does not count as reaching the
    // end.
    EXPECT_EQ(p.time(), 0.0);
    EXPECT_EQ(ended_, 0);
    // Played again after finishing, it starts over.
    p.Play();
    // One step prepares again, and the other 59 make 1.18 s, past the end.
    Step(60);
    EXPECT_EQ(ended_, 1);
    p.Play();
    // The clip is still prepared but finished: the first step puts it back at 0 and the second
    // moves it to 0.02 s.
    Step(2);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.02, 1e-4);
}

TEST_F(VideoPlayerTest, LoopingStartsOverAtTheEnd) {
    VideoPlayer& p = MakePlayer("clip.mp4");
    p.SetLooping(true);
    p.Play();
    // After the preparing step, 60 steps make 1.2 s: one pass over the end and 0.2 s into the
    // second round. That is picture 5, grey 40, hence the limit of 50.
    Step(1 + 60);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(ended_, 1);
    EXPECT_NEAR(p.time(), 0.2, 0.05);
    EXPECT_LT(Grey(p), 50);
}

TEST_F(VideoPlayerTest, SoundTrackGoesThroughTheMusicGroup) {
    auto& mixer = engine::audio::AudioMixer::Default();
    auto& engineAudio = engine::audio::AudioEngine::Get();
    VideoPlayer& p = MakePlayer("clip.mp4");
    p.Play();
    Step(5);
    // The id is kept so that the voice can still be looked up after Stop.
    engine::audio::VoiceId voice = p.soundVoice();
    ASSERT_NE(voice, 0u);
    // Handed over by its time, just ahead of the picture (0.08 s): not all that was decoded.
    EXPECT_NEAR(p.time(), 0.08, 1e-4);
    EXPECT_NEAR(engineAudio.QueuedSeconds(voice), 0.13, 0.03);
    EXPECT_FLOAT_EQ(engineAudio.MixGain(voice), 1.0f);
    // Decibels to gain: 10^(-6.0206 / 20) is 0.5.
    mixer.SetFloat("volume_music", -6.0206f);
    EXPECT_NEAR(engineAudio.MixGain(voice), 0.5f, 1e-4f);
    mixer.SetFloat("volume_sfx", -80.0f);  // not its group
    EXPECT_NEAR(engineAudio.MixGain(voice), 0.5f, 1e-4f);
    p.Stop();
    EXPECT_FALSE(engineAudio.Exists(voice));
    EXPECT_EQ(MakePlayer("silent.mkv").soundVoice(), 0u);
}

TEST_F(VideoPlayerTest, TextureFollowsThePicture) {
    // A software renderer drawing into a small surface needs no window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    VideoPlayer& p = MakePlayer("clip.mp4");
    EXPECT_EQ(p.Texture(renderer), nullptr);  // no picture yet
    p.Play();
    Step(1);
    SDL_Texture* t = p.Texture(renderer);
    ASSERT_NE(t, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    Step(10);
    // Five pictures later the same texture object must still be in use, so a new picture updates
    // it and does not replace it.
    EXPECT_EQ(p.Texture(renderer), t);
    p.Stop();
    engine::GameObject* go = &p.gameObject();
    // The player goes before the renderer, because SDL_DestroyRenderer also frees the renderer's
    // textures and the player would be left with a dead pointer. The surface goes last, as the
    // renderer draws into it.
    engine::DestroyImmediate(go);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Every broken clip ends cleanly: an error naming the file, then counted as finished.
TEST_F(VideoPlayerTest, BrokenFilesRaiseAnErrorAndCountAsFinished) {
    // The broken variants are written under other names, so the clip shared with the other tests
    // stays whole.
    std::string good = Bytes("clip.mp4");
    ASSERT_GT(good.size(), 1000u);
    struct Case {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"empty.mp4", ""},
        {"text.mp4", "no video in here, only words"},
        {"half.mp4", good.substr(0, good.size() / 2)},
        {"noise.mkv", std::string(4096, '\x5a')},
        {"missing.mp4", "(not written)"},
    };
    for (auto& c : cases) {
        if (std::string(c.file) != "missing.mp4") Write(c.file, c.bytes);
        engine::LogCapture log;
        // The players of all cases report into the same counters, so each case starts from zero.
        prepared_ = ended_ = 0;
        errors_.clear();
        VideoPlayer& p = MakePlayer(c.file);
        p.Play();
        Step(3);
        ASSERT_EQ(errors_.size(), 1u) << c.file;
        EXPECT_NE(errors_[0].find(c.file), std::string::npos) << errors_[0];
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.file));
        EXPECT_EQ(prepared_, 0) << c.file;
        EXPECT_EQ(ended_, 1) << c.file;
        EXPECT_TRUE(p.IsFinished()) << c.file;
        EXPECT_FALSE(p.isPlaying()) << c.file;
        EXPECT_EQ(p.soundVoice(), 0u);
    }
    prepared_ = ended_ = 0;
    errors_.clear();
    // An empty URL must take the same path: one error, then finished.
    VideoPlayer& none = MakePlayer("");
    none.Play();
    Step(1);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(none.IsFinished());
}

// Damage inside the data: decoding goes on or stops with an error, but always ends.
TEST_F(VideoPlayerTest, DamagedDataStillEnds) {
    std::string bytes = Bytes("silent.mkv");
    // Changes every seventh byte in the middle third. XOR with a nonzero value always alters the
    // byte, and the file keeps its length.
    for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; i += 7) bytes[i] = static_cast<char>(bytes[i] ^ 0x5b);
    Write("damaged.mkv", bytes);
    Write("cut.mkv", Bytes("silent.mkv").substr(0, bytes.size() * 2 / 3));
    for (const char* file : {"damaged.mkv", "cut.mkv"}) {
        ended_ = 0;
        VideoPlayer& p = MakePlayer(file);
        p.Play();
        // 79 steps after the preparing one make 1.58 s, well past one second. Errors are not
        // counted, since a clip may play on over the damage.
        Step(80);
        EXPECT_EQ(ended_, 1) << file;
        EXPECT_TRUE(p.IsFinished()) << file;
    }
}

}  // namespace

namespace {

// The game's own clips (made by tools/clipgen) play through to their end.
class ContentVideoTest : public enginetest::EngineFixture {};

TEST_F(ContentVideoTest, IntroAndOutroPlayToTheEnd) {
    struct Case {
        const char* url;
        double length;
    } cases[] = {{"Video/Intro.mp4", 4.5}, {"Video/Outro.mp4", 6.0}};
    for (auto c : cases) {
        auto& p = engine::GameObject::Create("video", scene_).AddComponent<VideoPlayer>();
        p.SetPlayOnAwake(false);
        p.SetUrl(std::string(WOODHEW_CONTENT_DIR) + "/" + c.url);
        int ended = 0;
        p.loopPointReached += {this, [&ended](VideoPlayer&) { ++ended; }};
        p.Play();
        Step(1);
        ASSERT_TRUE(p.isPlaying()) << c.url << ": " << p.lastError();
        EXPECT_NEAR(p.length(), c.length, 0.05) << c.url;
        EXPECT_EQ(p.width(), 640);
        EXPECT_EQ(p.height(), 360);
        EXPECT_NE(p.soundVoice(), 0u) << c.url;
        // For 4.5 s this is 225 + 2 steps. The two extra ones make up for the cast, which cuts off
        // any fraction.
        Step(static_cast<int>(c.length / 0.02) + 2);
        EXPECT_EQ(ended, 1) << c.url;
        EXPECT_FALSE(p.isPlaying()) << c.url;
        // At 30 pictures a second, 4.5 s must reach at least index 134 and 6 s index 179.
        EXPECT_GE(p.frame().index, static_cast<int64_t>(c.length * 30) - 1) << c.url;
    }
}

}  // namespace

namespace {

class VideoUrlTest : public enginetest::EngineFixture {};

TEST_F(VideoUrlTest, RelativeUrlsAreTakenFromTheContentFolder) {
    std::filesystem::create_directories(dataDir_ / "Video");
    std::filesystem::copy_file(std::string(WOODHEW_CONTENT_DIR) + "/Video/Intro.mp4", dataDir_ / "Video/Intro.mp4");
    std::ofstream(dataDir_ / "build.json") << R"({"scenes": []})";
    std::string error;
    // The folder has to be filled before Initialize is called on it.
    ASSERT_TRUE(engine::Content::Initialize(dataDir_.string(), error)) << error;
    auto& p = engine::GameObject::Create("video", scene_).AddComponent<VideoPlayer>();
    p.SetUrl("Video/Intro.mp4");  // plays at Start
    Step(2);
    EXPECT_TRUE(p.isPlaying()) << p.lastError();
    // The content folder is set through static calls and outlives the fixture, so it is reset for
    // the tests that follow.
    engine::Content::Reset();
}

}  // namespace

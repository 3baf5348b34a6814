/*
 * Tests the sound layer: mixer volumes kept in a settings file, music chosen by id, a pool of
 * effect sources, and small components that start, pick or fade a clip. A typical test makes an
 * inactive object, adds components, fills their fields from JSON, activates the object and then
 * advances frames with Step. Twenty frames bring a track to about 0.4 s, so a frame is 0.02 s, and
 * the frame counts are chosen against clip and fade lengths on that basis. Volume settings are
 * checked in the controller, in the mixer and in the file on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tween.h"
#include "foundation/audio/AudioFalloff.h"
#include "foundation/audio/AudioMixerController.h"
#include "foundation/audio/AudioSourceRandomClip.h"
#include "foundation/audio/MusicController.h"
#include "foundation/audio/PlayAudioClipAndDestroy.h"
#include "foundation/audio/PlaySfxClip.h"
#include "foundation/audio/PlaySfxOnAwakeAndDestroy.h"
#include "foundation/audio/SfxAudioSourcesPool.h"
#include "foundation/persistent/ConfigSystem.h"

namespace {

using namespace Core::Audio;
using Core::Persistent::ConfigSystem;
using engine::audio::AudioClip;
using engine::audio::AudioSource;
using enginetest::SetFields;

// Base fixture, also extended by Music below. The mixer and the settings component stay null until
// Controller() is called, so Db() must not be used before it.
class AudioGame : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::audio::Install(engine::Engine::Get());
        engine::tween::Install(engine::Engine::Get());
        // A fixed seed makes the random clip picks the same on each run, so tests that expect each
        // clip to turn up cannot fail by chance.
        engine::Random::Default().InitState(3);
    }

    // The length is set by the sample count: 1 s becomes 48000 mono samples at 48000 Hz. The
    // samples are constant because the tests look at timing and state, not at the sound.
    static AudioClip* Clip(const std::string& name, float seconds) {
        return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.2f), 1, 48000);
    }
    // Components added while the object is inactive can be given their fields before
    // SetActive(true) brings them to life. Callers must activate the object themselves.
    engine::GameObject& Inactive(const std::string& name) {
        auto& go = engine::GameObject::Create(name);
        go.SetActive(false);
        return go;
    }

    // The settings component, loaded, and a mixer controller injected with it.
    AudioMixerController& Controller(bool load = true) {
        config_ = &engine::GameObject::Create("Config").AddComponent<ConfigSystem>();
        // Without loading, the component exists but holds no record, which is how the tests reach
        // the late and missing settings cases.
        if (load) config_->Load();
        mixer_ = engine::audio::AudioMixer::CreateStandard("Test mixer");
        auto& go = Inactive("Mixer");
        auto& controller = go.AddComponent<AudioMixerController>();
        // "#mixer" is looked up by name in the map passed along with the JSON; the other SetFields
        // calls pass object references the same way.
        SetFields(controller, R"({"_audioMixer": "#mixer"})", {{"mixer", mixer_.get()}});
        engine::di::Container container;
        // Binding the existing instance makes the controller work on the same settings component
        // that the test holds in config_.
        container.Bind<ConfigSystem>().FromInstance(config_);
        engine::di::Injector in(container, "test");
        // Injection comes before activation, so the controller already has its settings source
        // when it wakes.
        controller.InjectDependencies(in);
        go.SetActive(true);
        return controller;
    }
    float Db(const char* parameter) const {
        // Starts at 1, above the 0 dB that full volume gives, so a failed read cannot pass for a
        // real level.
        float db = 1;
        EXPECT_TRUE(mixer_->GetFloat(parameter, db)) << parameter;
        return db;
    }
    // Reads the file rather than config_, so it shows whether a change was really saved and not
    // just made in memory.
    ConfigSystem::ConfigData Stored() const {
        std::ifstream in(dataDir_ / "game.cfg");
        std::stringstream text;
        text << in.rdbuf();
        ConfigSystem::ConfigData data;
        std::string error;
        EXPECT_TRUE(ConfigSystem::FromJson(text.str(), data, error)) << error;
        return data;
    }

    ConfigSystem* config_ = nullptr;
    // The controller is handed a plain pointer; the fixture owns the mixer and keeps it alive for
    // the whole test.
    std::unique_ptr<engine::audio::AudioMixer> mixer_;
};

// --- mixer volumes ---

TEST_F(AudioGame, LinearVolumesBecomeNaturalLogDecibels) {
    struct Row {
        float linear;
        bool muted;
        float db;
    };
    // The level is 20 * ln(volume): 0.5 gives 20 * -0.6931 = -13.863, where a base 10 logarithm
    // would give -6.02. Volumes below 0.001 are held at 20 * ln(0.001) = -138.155, which keeps 0
    // from becoming minus infinity, and muting gives that same floor whatever the volume.
    const Row rows[] = {{1, false, 0},       {0.5f, false, -13.862944f}, {0.001f, false, -138.1551f},
                        {0.0001f, false, -138.1551f}, {0, false, -138.1551f}, {1, true, -138.1551f}};
    for (const Row& r : rows) EXPECT_NEAR(AudioMixerController::ToMixerDb(r.linear, r.muted), r.db, 1e-4f) << r.linear;
}

TEST_F(AudioGame, VolumesAreClampedStoredAppliedAndSaved) {
    auto& controller = Controller();
    struct Row {
        float set;
        float stored;
        float db;
    };
    // Values outside 0 to 1 are clamped before they are stored: 1.7 is kept as 1 and -0.2 as 0, so
    // the file never receives the raw input. No frame is stepped, because a setter must reach the
    // mixer and the file at once.
    for (const Row& r : {Row{1.7f, 1, 0}, Row{-0.2f, 0, -138.1551f}, Row{0.5f, 0.5f, -13.862944f}}) {
        controller.SetVolumeMusicLinear(r.set);
        EXPECT_FLOAT_EQ(controller.VolumeMusicLinear(), r.stored) << r.set;
        EXPECT_NEAR(Db("volume_music"), r.db, 1e-4f) << r.set;
        EXPECT_FLOAT_EQ(Stored().VolumeMusicLinear, r.stored) << "the settings file follows each change";
    }
    controller.SetVolumeMasterLinear(0.25f);
    controller.SetVolumeSfxLinear(0.75f);
    // std::log is the natural logarithm, matching the controller's formula: about -27.73 dB for
    // 0.25 and -5.75 dB for 0.75.
    EXPECT_NEAR(Db("volume_master"), 20 * std::log(0.25f), 1e-4f);
    EXPECT_NEAR(Db("volume_sfx"), 20 * std::log(0.75f), 1e-4f);
    EXPECT_FLOAT_EQ(config_->Config()->VolumeSfxLinear, 0.75f) << "no copy: the record itself changes";
}

TEST_F(AudioGame, MutesSilenceTheirChannelAndRewriteTheFile) {
    auto& controller = Controller();
    controller.SetMuteSfx(true);
    EXPECT_FLOAT_EQ(Db("volume_sfx"), AudioMixerController::kMutedDb);
    EXPECT_TRUE(Stored().MuteSfx);
    EXPECT_FLOAT_EQ(Db("volume_music"), 0) << "other channels untouched";
    controller.SetMuteSfx(false);
    // Back to 0 dB because muting leaves the stored volume of 1 alone; the mute flag only
    // overrides it.
    EXPECT_FLOAT_EQ(Db("volume_sfx"), 0);
    EXPECT_FALSE(Stored().MuteSfx);
    controller.SetMuteMaster(true);
    controller.SetMuteMusic(true);
    EXPECT_TRUE(controller.MuteMaster());
    EXPECT_TRUE(controller.MuteMusic());
    EXPECT_FLOAT_EQ(Db("volume_master"), AudioMixerController::kMutedDb);
    ConfigSystem::ConfigData stored = Stored();
    EXPECT_TRUE(stored.MuteMaster && stored.MuteMusic);
    // Saving writes the whole record, so members that the controller does not deal with must
    // survive its changes.
    EXPECT_EQ(stored.Language, "English");
}

TEST_F(AudioGame, StoredSettingsReachTheMixerAtStart) {
    // The file has to be there before Controller(), which loads it. The temporary stream closes at
    // the end of the statement, so the text is complete by then.
    std::ofstream(dataDir_ / "game.cfg") << R"({"VolumeMasterLinear": 0.5, "MuteMusic": true})";
    Controller();
    Step();
    EXPECT_NEAR(Db("volume_master"), -13.862944f, 1e-4f);
    EXPECT_FLOAT_EQ(Db("volume_music"), AudioMixerController::kMutedDb);
    // The file does not mention this channel, so it keeps the default volume of 1, which is 0 dB.
    EXPECT_FLOAT_EQ(Db("volume_sfx"), 0);
}

TEST_F(AudioGame, SettingsLoadedAfterTheControllerStartsStillReachTheMixer) {
    std::ofstream(dataDir_ / "game.cfg") << R"({"MuteSfx": true})";
    // Capturing begins before the controller exists, so an error logged while it wakes or starts
    // would be caught too.
    engine::LogCapture log;
    Controller(false);
    Step();
    EXPECT_FLOAT_EQ(Db("volume_sfx"), 0);
    config_->Load();  // the game engine's start may come after the controller's
    // Gives the controller a frame in which to notice the record that has just been loaded.
    Step();
    EXPECT_FLOAT_EQ(Db("volume_sfx"), AudioMixerController::kMutedDb);
    EXPECT_FALSE(log.Contains("Config System config is null")) << "waiting for the settings is no error";
}

TEST_F(AudioGame, MissingSettingsAreLoggedAndReadAsDefaults) {
    // The controller has a settings component here, but that component holds no record. Getters
    // then log an error and answer with the defaults, unmuted and volume 1.
    auto& controller = Controller(false);
    {
        engine::LogCapture log;
        EXPECT_FALSE(controller.MuteMusic());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Config System config is null"));
        EXPECT_FLOAT_EQ(controller.VolumeSfxLinear(), 1);
        controller.SetMuteSfx(true);  // nothing to store into: no file is written
        EXPECT_FALSE(std::filesystem::exists(dataDir_ / "game.cfg"));
    }
    // This one is never injected, so the settings component itself is missing. That is a different
    // case from a missing record and has its own message.
    auto& orphan = engine::GameObject::Create("Orphan").AddComponent<AudioMixerController>();
    engine::LogCapture log;
    EXPECT_FALSE(orphan.MuteSfx());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Config System is null"));
}

TEST_F(AudioGame, SemicolonTogglesTheMixerOverlay) {
    engine::input::InputSystem::Settings settings;
    settings.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
    engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(settings));
    auto& controller = Controller();
    auto press = [&] {
        // The key goes down in one frame and up in the next, so the second press() starts from a
        // released key and counts as a new press.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = SDL_SCANCODE_SEMICOLON;
            e.key.keysym.sym = SDL_GetKeyFromScancode(SDL_SCANCODE_SEMICOLON);
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
            Step();
        }
    };
    // Lets the controller start before any key arrives, so the first press is not lost.
    Step();
    EXPECT_FALSE(controller.DrawDebug());
    press();
    EXPECT_TRUE(controller.DrawDebug());
    press();
    EXPECT_FALSE(controller.DrawDebug());
}

// --- music ---

class Music : public AudioGame {
protected:
    void SetUp() override {
        AudioGame::SetUp();
        menu_ = {Clip("menu a", 1), Clip("menu b", 1), Clip("menu c", 1)};
        boss_ = Clip("boss", 1);
        auto& go = Inactive("Music");
        source_ = &go.AddComponent<AudioSource>();
        // Nothing may sound before a test asks for it; the tests read isPlaying() to judge what
        // MusicController did.
        source_->SetPlayOnAwake(false);
        source_->SetLoop(true);
        music_ = &go.AddComponent<MusicController>();
        // Three entries share m_menu_1, and the boss entry stands between them. A lookup that
        // stopped at the first match, or expected equal ids side by side, would miss clips.
        SetFields(*music_, R"({"_audioSource": "#src", "_musics": [
            {"MusicId": "m_menu_1", "Clip": "#a"}, {"MusicId": "m_boss_bulldozer", "Clip": "#boss"},
            {"MusicId": "m_menu_1", "Clip": "#b"}, {"MusicId": "m_menu_1", "Clip": "#c"}]})",
                  {{"src", source_}, {"a", menu_[0]}, {"b", menu_[1]}, {"c", menu_[2]}, {"boss", boss_}});
        go.SetActive(true);
    }

    std::vector<AudioClip*> menu_;
    AudioClip* boss_ = nullptr;
    AudioSource* source_ = nullptr;
    MusicController* music_ = nullptr;
};

TEST_F(Music, AnIdSharedByEntriesPlaysOneOfThemAtRandom) {
    ASSERT_EQ(music_->Musics().size(), 4u);
    std::set<AudioClip*> played;
    // With three clips and an even pick, the chance that 40 picks leave one out is about 3 in 10
    // million.
    for (int i = 0; i < 40; ++i) {
        music_->PlayMusic("m_menu_1");
        ASSERT_TRUE(source_->isPlaying());
        played.insert(source_->clip());
    }
    EXPECT_EQ(played, (std::set<AudioClip*>(menu_.begin(), menu_.end())));
    music_->PlayMusic("M_MENU_1");  // ids are case-sensitive
    music_->PlayMusic("m_unknown");
    music_->PlayMusic("");
    EXPECT_TRUE(played.count(source_->clip()));
    EXPECT_TRUE(source_->isPlaying()) << "an unknown id leaves the current music playing";
}

TEST_F(Music, PlayingTheSameTrackRestartsItAtFullVolume) {
    music_->PlayMusic("m_boss_bulldozer");
    // 20 frames of 0.02 s are 0.4 s; the tolerance allows for about one frame of difference.
    Step(20);
    EXPECT_NEAR(source_->time(), 0.4f, 0.03f);
    // Lowered by hand so that the check below proves PlayMusic itself sets the volume back to 1.
    source_->SetVolume(0.3f);
    music_->PlayMusic("m_boss_bulldozer");
    EXPECT_FLOAT_EQ(source_->volume(), 1);
    EXPECT_NEAR(source_->time(), 0, 1e-4f);
}

TEST_F(Music, PauseFadesOutOnRealTimeThenPausesAndResumeFadesBackIn) {
    music_->PlayMusic("m_boss_bulldozer");
    // With game time stopped, a fade that ran on scaled time would never move.
    engine::Time::SetTimeScale(0);  // the pause screen stops game time
    music_->PauseMusic();
    // 5 frames are 0.1 s, inside the fade; the 7 after them make 0.24 s, past its end. The source
    // must go on playing until the volume reaches 0, or the music would cut off sharply.
    Step(5);
    EXPECT_TRUE(source_->isPlaying()) << "still fading";
    EXPECT_GT(source_->volume(), 0);
    Step(7);
    EXPECT_FLOAT_EQ(source_->volume(), 0);
    EXPECT_FALSE(source_->isPlaying()) << "paused once faded";

    music_->ResumeMusic();
    EXPECT_TRUE(source_->isPlaying()) << "unpaused at once";
    // Resuming unpauses first and raises the volume afterwards; 0.24 s is again enough for the
    // whole fade.
    Step(12);
    EXPECT_FLOAT_EQ(source_->volume(), 1);
    // The time scale is global state, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

TEST_F(Music, PauseWithNothingPlayingDoesNothingAndResumeStillFadesIn) {
    // An unusual start value shows that pausing a silent source leaves its volume alone, while
    // resuming brings it to 1 from wherever it stood.
    source_->SetVolume(0.2f);
    music_->PauseMusic();
    Step(12);
    EXPECT_FLOAT_EQ(source_->volume(), 0.2f);
    music_->ResumeMusic();
    Step(12);
    EXPECT_FLOAT_EQ(source_->volume(), 1);
}

TEST_F(Music, ANewTrackDuringThePauseFadeKeepsPlaying) {
    music_->PlayMusic("m_menu_1");
    music_->PauseMusic();
    // 3 frames are 0.06 s, so the new track begins in the middle of the fade. PlayMusic has to
    // cancel that fade: if it ran on, the 15 frames below would take the new track down to 0 and
    // pause it.
    Step(3);
    music_->PlayMusic("m_boss_bulldozer");
    Step(15);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->volume(), 1);
    music_->Stop();
    EXPECT_FALSE(source_->isPlaying());
}

// --- effects pool ---

TEST_F(AudioGame, PoolPlays64EffectsAtOnceAndDropsThe65th) {
    auto group = engine::audio::AudioMixer::CreateStandard("Sfx mixer");
    auto& go = Inactive("Pool");
    auto& pool = go.AddComponent<SfxAudioSourcesPool>();
    SetFields(pool, R"({"_sfxGroup": "#sfx"})", {{"sfx", group->FindGroup("Sfx")}});
    go.SetActive(true);
    auto* hit = Clip("hit", 0.2f);
    pool.Play(hit);  // before the pool's Start: made on demand rather than lost
    // Runs the pool's Start after its sources were already made by the early Play. Start must not
    // add another 64, which the component count below checks.
    Step();
    ASSERT_EQ(pool.Sources().size(), 64u);
    for (auto& source : pool.Sources()) {
        EXPECT_FALSE(source->loop());
        EXPECT_FALSE(source->playOnAwake());
        EXPECT_EQ(source->outputAudioMixerGroup(), group->FindGroup("Sfx"));
    }
    EXPECT_EQ(go.GetComponents<AudioSource>().size(), 64u) << "made once";

    // Starts at 1 because the Play before the Step already holds one source: 1 + 63 = 64, and the
    // pool is full.
    for (int i = 1; i < 64; ++i) pool.Play(hit);
    engine::LogCapture log;
    // A different clip, so that the count below, which looks for hit alone, would drop if this
    // sound had taken over a busy source.
    pool.Play(Clip("late", 0.2f));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no free audio source"));
    int playing = 0;
    for (auto& source : pool.Sources()) playing += source->isPlaying() && source->clip() == hit;
    EXPECT_EQ(playing, 64) << "no playing sound is cut";

    // 12 frames are 0.24 s, longer than the 0.2 s clip.
    Step(12);  // every effect has ended: all are free again
    // Without clearing, the error from the full pool would still be found by the next check.
    log.Clear();
    pool.Play(hit);
    EXPECT_FALSE(log.Contains("no free audio source"));
    EXPECT_TRUE(pool.Sources().front()->isPlaying());
    group.reset();
}

TEST_F(AudioGame, ObjectsPlayEffectsThroughThePool) {
    auto* chop = Clip("chop", 0.5f);
    auto& once = Inactive("Splinters");
    SetFields(once.AddComponent<PlaySfxOnAwakeAndDestroy>(), R"({"_clip": "#c"})", {{"c", chop}});
    // A Ref turns false once its object is destroyed, so it can still be asked after the Step,
    // when the plain reference may no longer be used.
    engine::Ref<engine::GameObject> onceRef(&once);
    once.SetActive(true);
    auto* pool = SfxAudioSourcesPool::Instance();
    Step();
    EXPECT_FALSE(onceRef) << "the object goes";
    // The sound runs on one of the pool's own sources, so destroying the object that asked for it
    // does not stop it.
    EXPECT_TRUE(pool->Sources().front()->isPlaying()) << "its sound plays on";

    auto& button = Inactive("Button");
    auto& sfx = button.AddComponent<PlaySfxClip>();
    SetFields(sfx, R"({"_clip": "#c", "_playOnAwake": true})", {{"c", chop}});
    button.SetActive(true);
    // The 0.5 s clip on the first source is still playing, so this effect takes the second and the
    // next call the third. The fourth stays silent, which shows that one request uses one source.
    EXPECT_TRUE(pool->Sources()[1]->isPlaying()) << "played when created";
    sfx.Play();
    EXPECT_TRUE(pool->Sources()[2]->isPlaying());
    EXPECT_FALSE(pool->Sources()[3]->isPlaying());
}

// --- sources on objects ---

TEST_F(AudioGame, PlayAudioClipAndDestroyPlaysOnceThenRemovesItsObject) {
    auto& go = Inactive("Jingle");
    auto& source = go.AddComponent<AudioSource>();
    source.SetClip(Clip("jingle", 0.1f));
    // Set on purpose: a looping clip never ends, so the component must turn looping off or the
    // object would stay forever.
    source.SetLoop(true);
    source.SetPlayOnAwake(false);
    go.AddComponent<PlayAudioClipAndDestroy>();  // finds the source on its object
    engine::Ref<engine::GameObject> ref(&go);
    go.SetActive(true);
    Step(2);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FALSE(source.loop()) << "looping is turned off";
    // 12 frames in all are 0.24 s, past the 0.1 s clip. The source goes with its object, so only
    // the Ref is read from here on.
    Step(10);
    EXPECT_FALSE(ref);
}

TEST_F(AudioGame, RandomClipSourcePicksFromItsListOrPlaysItsOwnClip) {
    auto* own = Clip("own", 1);
    auto& go = Inactive("Hero voice");
    auto& source = go.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(own);
    auto& voice = go.AddComponent<AudioSourceRandomClip>();
    go.SetActive(true);
    voice.Play();
    EXPECT_EQ(source.clip(), own) << "an empty list keeps the source's clip";
    EXPECT_TRUE(voice.IsPlaying());
    voice.SetLoop(true);
    EXPECT_TRUE(source.loop() && voice.Loop());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.AudioSource(), &source);

    auto* a = Clip("a", 1);
    auto* b = Clip("b", 1);
    // Fills the list on a component that is already active; the next Play must pick from it.
    SetFields(voice, R"({"_audioSource": "#s", "_audioClips": ["#a", "#b"]})", {{"s", &source}, {"a", a}, {"b", b}});
    std::set<AudioClip*> played;
    for (int i = 0; i < 30; ++i) {
        voice.Play();
        played.insert(source.clip());
    }
    // The sets must be equal, so the source's former clip may not turn up among the picks once the
    // list has entries.
    EXPECT_EQ(played, (std::set<AudioClip*>{a, b}));
}

TEST_F(AudioGame, FalloffScalesTheVolumeByPlanarDistanceToTheListener) {
    auto& listener = engine::GameObject::Create("Camera");
    listener.AddComponent<engine::audio::AudioListener>();
    struct Row {
        engine::Vec3 at;
        float volume;
    };
    // The volume is 0.8 * (1 - distance / 3), never below 0. At x = 1.5 that is 0.8 * 0.5 = 0.4.
    // Height z is ignored: (0, 1.5, 7) also counts as 1.5 away and (0, 0, 9) as 0. At 4, beyond
    // the range, it is 0.
    const Row rows[] = {{{0, 0, 0}, 0.8f}, {{1.5f, 0, 0}, 0.4f}, {{0, 1.5f, 7}, 0.4f}, {{0, 0, 9}, 0.8f}, {{4, 0, 0}, 0}};
    for (const Row& r : rows) {
        auto& go = Inactive("Waterfall");
        go.transform().SetPosition(r.at);
        auto& source = go.AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(Clip("water", 1));
        // The volume set before activation is the base that the falloff scales, not a value it
        // replaces.
        source.SetVolume(0.8f);
        SetFields(go.AddComponent<AudioFalloff>(), R"({"_maxDistance": 3, "_playOnStart": true})");
        go.SetActive(true);
        Step();
        EXPECT_NEAR(source.volume(), r.volume, 1e-5f) << r.at.x << "," << r.at.y << "," << r.at.z;
        // Holds for the row beyond the range too: the source is silent there but keeps playing.
        EXPECT_TRUE(source.isPlaying());
        engine::Destroy(&go);
    }
    EXPECT_FLOAT_EQ(AudioFalloff::VolumeAt(1, 2, 1), 0.5f);
}

TEST_F(AudioGame, FalloffWithoutADistanceGetsATenthOfAUnit) {
    auto& go = Inactive("Tiny");
    // With the range raised from 0 to 0.1, a distance of 0.05 gives 1 - 0.05 / 0.1 = 0.5. Dividing
    // by the given 0 would have no usable result.
    go.transform().SetPosition({0.05f, 0, 0});
    engine::GameObject::Create("Ears").AddComponent<engine::audio::AudioListener>();
    auto& source = go.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    SetFields(go.AddComponent<AudioFalloff>(), R"({"_maxDistance": 0})");
    go.SetActive(true);
    Step();
    EXPECT_NEAR(source.volume(), 0.5f, 1e-5f);
}

// --- content ---

TEST_F(AudioGame, AudioTemplateNamesEveryMusicIdTheCodeUses) {
    std::string error;
    ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    const engine::GameObject* audio = engine::Content::LoadTemplate("Audio/Audio.template.json");
    ASSERT_NE(audio, nullptr);
    // Works on a copy, since the loaded template is const and shared.
    auto& copy = engine::Instantiate(*audio);
    auto* music = copy.GetComponentInChildren<MusicController>();
    ASSERT_NE(music, nullptr);
    std::set<std::string> ids;
    for (const MusicInfo& m : music->Musics()) {
        ids.insert(m.MusicId);
        EXPECT_NE(m.Clip.get(), nullptr) << m.MusicId;
    }
    EXPECT_TRUE(ids.count("m_menu_1") && ids.count("m_boss_bulldozer"));
    music->PlayMusic("m_menu_1");
    EXPECT_TRUE(music->Source()->isPlaying());
    float db = 1;
    // Only the return value matters: it shows that the template's mixer has the parameter the
    // controller writes to.
    EXPECT_TRUE(copy.GetComponent<AudioMixerController>()->Mixer().GetFloat("volume_sfx", db));
    // Loaded content is global, so it is dropped before another test sets up its own.
    engine::Content::Reset();
}

}  // namespace

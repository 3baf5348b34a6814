/*
 * Loads mixers from JSON files written for each test and checks the group tree, the exposed
 * parameters and the fault messages. The last test goes through the content system instead: it
 * loads a clip and a mixer group by reference, gives both to a source and reads the gain that
 * results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AudioFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"

using namespace engine::audio;

namespace {

class MixerFileTest : public audiotest::AudioFixture {
protected:
    // Makes the folders on the way, so a name may contain a path. The stream is a temporary that
    // closes at the end of its statement, so the file is complete when its path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        auto path = dataDir_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    void TearDown() override {
        // The content system is global and may still point at this test's data folder, so it is
        // reset before the base fixture is torn down. This also runs after tests that never
        // initialized it.
        engine::Content::Reset();
        AudioFixture::TearDown();
    }
};

TEST_F(MixerFileTest, GroupsFormATreeUnderMaster) {
    std::string error;
    auto mixer = AudioMixer::LoadFile(Write("Main.mixer.json", R"({
        "groups": [{"name": "Music"}, {"name": "Sfx", "parent": "Master"}, {"name": "Steps", "parent": "Sfx"}],
        "exposedParameters": [{"name": "volume_sfx", "group": "Sfx"}, {"name": "volume_steps", "group": "Steps"}]})"),
                                      error);
    ASSERT_TRUE(mixer) << error;
    AudioMixerGroup* steps = mixer->FindGroup("Steps");
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->parent(), mixer->FindGroup("Sfx"));
    // A group that names no parent hangs directly under the master, just as one that names Master
    // does.
    EXPECT_EQ(mixer->FindGroup("Music")->parent(), &mixer->master());
    ASSERT_TRUE(mixer->SetFloat("volume_sfx", -6.0206f));
    ASSERT_TRUE(mixer->SetFloat("volume_steps", -6.0206f));
    // Gains multiply down the tree: -6.0206 dB is about 0.5, so Steps gets 0.5 of its own times
    // 0.5 from Sfx. Music lies on another branch and keeps 1.
    EXPECT_NEAR(steps->EffectiveGain(), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), 1.0f, 1e-6f);
}

// A fault of structure is placed by the path of the JSON element, with array positions counted
// from 0; text that doesn't parse is placed by its line. Each case overwrites the same file, and
// the load must return nothing.
TEST_F(MixerFileTest, FaultsNameTheFileAndPlace) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {R"({"groups": [{"name": "Sfx", "parent": "Effects"}]})", "/groups/0/parent"},
        {R"({"groups": [{"name": "B", "parent": "A"}, {"name": "A"}]})", "/groups/0/parent"},  // parents come first
        {R"({"groups": [{"parent": "Master"}]})", "/groups/0"},
        {R"({"groups": {"name": "Sfx"}})", "/groups"},
        {R"({"exposedParameters": [{"name": "volume_sfx"}]})", "/exposedParameters/0/group"},
        {R"({"exposedParameters": [{"name": "volume_sfx", "group": "Sfx"}]})", "/exposedParameters/0/group"},
        {R"([1, 2])", "/"},
        {R"({"groups": [)", "line 1"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioMixer::LoadFile(Write("Bad.mixer.json", c.text), error)) << c.text;
        EXPECT_NE(error.find("Bad.mixer.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

// Designer fields name clips and groups through content references.
TEST_F(MixerFileTest, ContentReferencesNameClipsAndGroups) {
    Write("build.json", R"({"scenes": []})");
    Write("Audio/Main.mixer.json", R"({"groups": [{"name": "Sfx"}], "exposedParameters": [{"name": "volume_sfx", "group": "Sfx"}]})");
    // Copying a file doesn't create its folder, so that is made first.
    std::filesystem::create_directories(dataDir_ / "Audio/Sfx");
    std::filesystem::copy_file(std::string(WOODHEW_CONTENT_DIR) + "/Audio/Sfx/jump.wav", dataDir_ / "Audio/Sfx/jump.wav");
    std::string error;
    ASSERT_TRUE(engine::Content::Initialize(dataDir_.string(), error)) << error;
    auto* clip = engine::Content::Load<AudioClip>("Audio/Sfx/jump.wav");
    // The part after the # picks one group out of the mixer file; a name the file doesn't hold
    // gives null, as Voices does below.
    auto* sfx = engine::Content::Load<AudioMixerGroup>("Audio/Main.mixer.json#Sfx");
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(sfx, nullptr);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
    EXPECT_EQ(engine::Content::Load<AudioMixerGroup>("Audio/Main.mixer.json#Voices"), nullptr);

    auto& source = engine::GameObject::Create("jump", scene_).AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetOutputAudioMixerGroup(sfx);
    // The group leads back to the mixer that owns it, so a parameter set there reaches the source:
    // -20 dB is a gain of 0.1.
    sfx->audioMixer().SetFloat("volume_sfx", -20);
    EXPECT_NEAR(source.EffectiveGain(), 0.1f, 1e-4f);
}

}  // namespace
